/*
 * Keeps the blocks declared so far in one map and answers for each reference whether it can be
 * placed, under which identifier and with what content. A block has to be added before its content
 * can be set. Two separate sets hold the names already warned about.
 */
#include "output/block_declarations.h"

#include "foundation/input_place.h"
#include "foundation/quoted_text.h"
#include "foundation/reporter.h"
#include "output/block_file_name.h"
#include "output/pov_identifier.h"

namespace vellomar {

std::string BlockDeclarations::identifier(std::string_view name) const {
    auto found = names_.find(name);
    return found != names_.end() ? found->second.identifier : povIdentifier(name);
}

void BlockDeclarations::setContent(std::string_view name, const BlockContent& content) {
    // Content for a name that was never added is dropped.
    auto found = names_.find(name);
    if (found != names_.end()) found->second.content = content;
}

const BlockContent& BlockDeclarations::content(std::string_view name) const {
    // Static, so that the reference returned for an unknown name stays valid.
    static const BlockContent kNothing;
    auto found = names_.find(name);
    return found != names_.end() ? found->second.content : kNothing;
}

bool BlockDeclarations::admits(std::string_view name, const InputPlace& place, Reporter& reporter) {
    if (name.empty() || contains(name)) return true;
    std::string message = "INSERT at " + place.text() +
                          " passed over: no block file declares " + quotedText(name) + " before it";
    reporter.showStatus(message);
    // The status appears for each refused reference, the warning only when the name is new to the
    // set.
    if (warned_.emplace(name).second) reporter.warn(message);
    return false;
}

void BlockDeclarations::warnIfEmpty(std::string_view name, const InputPlace& place, Reporter& reporter) {
    // Lines are geometry too: the scene draws them as tubes where it has no surface.
    const BlockContent& block = content(name);
    // The name is recorded last, only once the block has proved empty, so a block that draws
    // something never enters the set.
    if (block.drawsSomething || !block.wireExtents.empty() || !warnedEmpty_.emplace(name).second) return;
    reporter.warn("INSERT at " + place.text() + " places block " + quotedText(name) +
                  ", which has no geometry the converter can draw");
}

} // namespace vellomar
