/*
 * Turns the values of --view, --camera and --look-at into one view request for the conversion.
 * readViewOption stores each value in a ViewChoice as it is read, and settleView must run after
 * the last of them, because its checks compare options that may come in any order. Mind the two
 * meanings of nullopt: from parsePoint it is a failure, from readViewOption and settleView it
 * means that nothing is wrong.
 */
#include "cli_view.h"

#include "foundation/numbers.h"

#include <cmath>

namespace vellomar {
namespace {

constexpr std::string_view kViewNames = "top, front, side, iso-se, iso-sw, iso-ne or iso-nw";
constexpr std::string_view kPointForm = "three numbers X,Y,Z in the drawing's coordinates, such as 10,-20,5";

std::optional<double> parseCoordinate(std::string_view text) {
    if (!isNumeric(text)) return std::nullopt;
    try {
        double value = toDouble(text);
        if (std::isfinite(value)) return value;
    } catch (...) {
        // beyond the double range
    }
    return std::nullopt;
}

} // namespace

std::optional<ViewRequest::Point> parsePoint(std::string_view text) {
    ViewRequest::Point point{};
    for (int axis = 0; axis < 3; ++axis) {
        // The third number takes all the text that is left, so "1,2,3,4" ends with the piece
        // "3,4", which isNumeric has to refuse. A missing comma, as in "1,2", ends the loop at
        // once.
        size_t comma = axis < 2 ? text.find(',') : text.size();
        if (comma == std::string_view::npos) return std::nullopt;
        std::optional<double> value = parseCoordinate(text.substr(0, comma));
        if (!value) return std::nullopt;
        point[static_cast<size_t>(axis)] = *value;
        text.remove_prefix(axis < 2 ? comma + 1 : comma);
    }
    return point;
}

std::optional<std::string> readViewOption(std::string_view option, const std::string& value, ViewChoice& choice) {
    const std::string name(option);
    if (option == "--view") {
        choice.view = standardViewNamed(value);
        if (!choice.view) return "--view " + value + ": choose " + std::string(kViewNames);
        return std::nullopt;
    }
    // Whatever is not --view is read as a point, and whatever is not --camera goes to lookAt. A
    // repeated option replaces its earlier value.
    std::optional<ViewRequest::Point> point = parsePoint(value);
    if (!point) return name + " " + value + ": give the point as " + std::string(kPointForm);
    (option == "--camera" ? choice.camera : choice.lookAt) = point;
    return std::nullopt;
}

std::optional<std::string> settleView(const ViewChoice& choice, ConversionOptions& options) {
    if (!choice.view && !choice.camera && !choice.lookAt) return std::nullopt;
    const std::string given = choice.view ? "--view" : "--camera";
    if (choice.view && (choice.camera || choice.lookAt))
        return "--view and --camera with --look-at both choose the camera: give one of them";
    if (choice.camera && !choice.lookAt) return "--camera needs --look-at, the point the camera looks at";
    if (choice.lookAt && !choice.camera) return "--look-at needs --camera, the point the camera stands at";
    if (options.basicOutput) return given + " sets the full output's camera, which --basic-output leaves out";
    if (options.blockFileOnly) return given + " sets the scene file's camera, which --blocks-only leaves out";
    if (choice.view) {
        options.view = ViewRequest::of(*choice.view);
        return std::nullopt;
    }
    // The comparison is exact: 1,2,3 and 1.0,2,3 are the same point, while the smallest difference
    // passes.
    if (*choice.camera == *choice.lookAt)
        return "--camera and --look-at name the same point: the camera must look away from where it stands";
    options.view = ViewRequest::aimed(*choice.camera, *choice.lookAt);
    return std::nullopt;
}

} // namespace vellomar
