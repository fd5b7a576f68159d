#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vellomar {
class Reporter;

// Warnings that one fault can give for every entity of a drawing: the first of each kind is given
// as it comes, with its entity and line; the others are only counted and told as one warning at
// the end of the run, so that 300,000 faulty objects do not bury everything else.
class RepeatedWarnings {
public:
    // True for the first warning of the kind in this run, which the caller then gives.
    bool first(std::string_view kind);
    // For every kind met more than once: "<kind>: 299999 more like the first, not shown".
    void reportRepeats(Reporter& reporter) const;

private:
    std::map<std::string, long, std::less<>> counts_;
};

} // namespace vellomar
