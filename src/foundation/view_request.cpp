/*
 * Converts standard views to names and back through one table, so both directions agree.
 */
#include "foundation/view_request.h"

namespace vellomar {
namespace {

// Indexed by the enumerator's value, so the order must match StandardView.
constexpr std::array<std::string_view, 7> kNames = {"top", "front", "side", "iso-se", "iso-sw", "iso-ne", "iso-nw"};

} // namespace

std::string_view standardViewName(StandardView view) { return kNames[static_cast<size_t>(view)]; }

std::optional<StandardView> standardViewNamed(std::string_view name) {
    for (StandardView view : kStandardViews)
        if (standardViewName(view) == name) return view;
    return std::nullopt;
}

} // namespace vellomar
