#include "convert/insert.h"

#include "convert/layer_surface.h"
#include "convert/pov_identifier.h"
#include "dxf/code_slots.h"
#include "foundation/conversion_options.h"
#include "foundation/errors.h"
#include "foundation/indent.h"
#include "foundation/numbers.h"

namespace vellomar {
namespace {

enum Group { kLayer, kBlock, kRotation, kScaleX, kScaleZ, kScaleY, kX, kZ, kY, kGroupCount };
constexpr std::array<int, kGroupCount> kCodes = {8, 2, 50, 41, 43, 42, 10, 30, 20};
constexpr CodeSlots<kGroupCount> kSlots(kCodes);

// AutoCAD leaves out scale factors of 1 and insertion coordinates of 0.
constexpr std::string_view kDefaultScale = "1.0";
constexpr std::string_view kDefaultCoordinate = "0";

void appendCopied(std::string& out, const std::string_view (&values)[kGroupCount], Group group,
                  std::string_view fallback) {
    std::string_view value = values[group];
    if (value.empty()) {
        out += fallback;
        return;
    }
    if (!isNumeric(value))
        throw ConversionError(ErrorKind::TypeMismatch, "group " + std::to_string(kCodes[group]) + ": \"" +
                                                           std::string(value) + "\" is not a number");
    out += value;
}

void appendVector(std::string& out, const std::string_view (&values)[kGroupCount], Group first,
                  std::string_view fallback) {
    out += '<';
    appendCopied(out, values, first, fallback);
    out += ", ";
    appendCopied(out, values, static_cast<Group>(first + 1), fallback);
    out += ", ";
    appendCopied(out, values, static_cast<Group>(first + 2), fallback);
    out += ">\n";
}

} // namespace

std::string convertInsert(const Record& record, const ConversionOptions& options) {
    return convertInsert(record, options, povIdentifier(record.value(2)));
}

std::string convertInsert(const Record& record, const ConversionOptions& options, std::string_view blockIdentifier) {
    std::string_view values[kGroupCount];
    kSlots.find(record, values);
    if (values[kBlock].empty()) throw ConversionError(ErrorKind::BadInput, "the block reference names no block");

    std::string text;
    appendIndent(text, 1);
    text += "object {\n";
    appendIndent(text, 2);
    text += blockIdentifier;
    text += '\n';
    if (!values[kRotation].empty()) {
        // A turn about the drawing's up axis is a turn the other way about POV-Ray's y axis.
        appendIndent(text, 2);
        text += "rotate y*";
        appendDouble(text, 0 - readLenient(values[kRotation]));
        text += '\n';
    }
    if (!values[kScaleX].empty() || !values[kScaleZ].empty() || !values[kScaleY].empty()) {
        appendIndent(text, 2);
        text += "scale ";
        appendVector(text, values, kScaleX, kDefaultScale);
    }
    appendIndent(text, 2);
    text += "translate ";
    appendVector(text, values, kX, kDefaultCoordinate);
    appendLayerSurfaceLine(text, values[kLayer], 2, options);
    appendIndent(text, 1);
    text += "}\n";
    return text;
}

} // namespace vellomar
