#pragma once

#include "foundation/conversion_options.h"
#include "foundation/view_request.h"

#include <optional>
#include <string>
#include <string_view>

namespace vellomar {

// What --view, --camera and --look-at ask for, as they are given.
struct ViewChoice {
    std::optional<StandardView> view;
    std::optional<ViewRequest::Point> camera, lookAt;
};

// What the three options' values are, in words, for the message when one is missing.
inline constexpr std::string_view kViewWords = "a view: top, front, side, iso-se, iso-sw, iso-ne or iso-nw";
inline constexpr std::string_view kPointWords =
    "a point: three numbers X,Y,Z in the drawing's coordinates, such as 10,-20,5";

// Takes the value of one of them; a usage problem in words, or nullopt.
std::optional<std::string> readViewOption(std::string_view option, const std::string& value, ViewChoice& choice);
// "10,-20,5": three numbers, blanks around each allowed; nullopt for anything else.
std::optional<ViewRequest::Point> parsePoint(std::string_view text);
// The view request the choice makes, into the options once all of them are read; a usage problem
// in words, or nullopt.
std::optional<std::string> settleView(const ViewChoice& choice, ConversionOptions& options);

} // namespace vellomar
