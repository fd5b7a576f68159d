/*
 * Keeps a count per kind: first() raises it, and reportRepeats() reads it without resetting.
 */
#include "foundation/repeated_warnings.h"

#include "foundation/reporter.h"

namespace vellomar {

bool RepeatedWarnings::first(std::string_view kind) {
    auto found = counts_.find(kind);
    if (found == counts_.end()) {
        counts_.emplace(kind, 1);
        return true;
    }
    ++found->second;
    return false;
}

void RepeatedWarnings::reportRepeats(Reporter& reporter) const {
    // The first was already given, so a count of 5 is told as 4 more.
    for (const auto& [kind, count] : counts_)
        if (count > 1) reporter.warn(kind + ": " + std::to_string(count - 1) + " more like the first, not shown");
}

} // namespace vellomar
