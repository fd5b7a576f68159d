/*
 * Keeps used and declared layers apart and compares them only in undeclared(), so they may be
 * noted in any order.
 */
#include "output/layer_use.h"

namespace vellomar {

void LayerUse::noteUsed(std::string_view layer) {
    if (layer.empty() || layer == last_) return;
    // Set for known layers too, so a repeat skips the set lookup.
    last_.assign(layer);
    if (usedSet_.contains(layer)) return;
    usedSet_.insert(last_);
    used_.push_back(last_);
}

void LayerUse::noteDeclared(std::string_view layer) { declared_.emplace(layer); }

std::vector<std::string> LayerUse::undeclared() const {
    std::vector<std::string> out;
    for (const std::string& layer : used_)
        if (!libraryWritten_ || !declared_.contains(layer)) out.push_back(layer);
    return out;
}

} // namespace vellomar
