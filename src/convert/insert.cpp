#include "convert/insert.h"

#include "convert/group_numbers.h"
#include "convert/layer_surface.h"
#include "convert/ocs.h"
#include "convert/pov_identifier.h"
#include "dxf/code_slots.h"
#include "foundation/conversion_options.h"
#include "foundation/errors.h"
#include "foundation/indent.h"
#include "foundation/numbers.h"

#include <algorithm>

namespace vellomar {
namespace {

enum Group {
    kLayer, kBlock, kRotation, kScaleX, kScaleZ, kScaleY, kX, kZ, kY, kColumns, kRows, kColumnSpacing, kRowSpacing,
    kNormalX, kNormalY, kNormalZ, kGroupCount
};
constexpr std::array<int, kGroupCount> kCodes = {8, 2, 50, 41, 43, 42, 10, 30, 20, 70, 71, 44, 45, 210, 220, 230};
constexpr CodeSlots<kGroupCount> kSlots(kCodes);
using Values = std::string_view[kGroupCount];

// AutoCAD leaves out scale factors of 1, insertion coordinates and spacings of 0.
constexpr std::string_view kDefaultScale = "1.0";
constexpr std::string_view kDefaultCoordinate = "0";

// The identifiers of a MINSERT's copy loops; a name that an escape never gives ("_r" is no hex pair).
constexpr std::string_view kColumnIndex = "V_Minsert_column";
constexpr std::string_view kRowIndex = "V_Minsert_row";

std::string_view copied(const Values& values, Group group, std::string_view fallback) {
    std::string_view value = values[group];
    if (value.empty()) return fallback;
    if (!isNumeric(value))
        throw ConversionError(ErrorKind::TypeMismatch, "group " + std::to_string(kCodes[group]) + ": \"" +
                                                           std::string(value) + "\" is not a number");
    return value;
}

double number(const Values& values, Group group, double fallback) {
    std::string_view value = values[group];
    return value.empty() ? fallback : toDouble(copied(values, group, ""));
}

void appendVector(std::string& out, const Values& values, Group first, std::string_view fallback) {
    out += '<';
    out += copied(values, first, fallback);
    out += ", ";
    out += copied(values, static_cast<Group>(first + 1), fallback);
    out += ", ";
    out += copied(values, static_cast<Group>(first + 2), fallback);
    out += ">\n";
}

// A count of 16 bits; DXF's default 1, and no fewer than one copy.
int copyCount(const Values& values, Group group) {
    if (values[group].empty()) return 1;
    return std::max<int>(1, groupInt16(kCodes[group], values[group]));
}

struct Placement {
    Vec3 scale;       // x, y, z
    double rotation;  // degrees about the extrusion axis
    Vec3 insertion;   // in the object coordinate system
    int columns, rows;
    double columnSpacing, rowSpacing;
    Ocs ocs;
};

Placement readPlacement(const Values& values) {
    Placement p;
    p.scale = {number(values, kScaleX, 1), number(values, kScaleY, 1), number(values, kScaleZ, 1)};
    p.rotation = values[kRotation].empty() ? 0 : readLenient(values[kRotation]);
    p.insertion = {number(values, kX, 0), number(values, kY, 0), number(values, kZ, 0)};
    p.columns = copyCount(values, kColumns);
    p.rows = copyCount(values, kRows);
    p.columnSpacing = number(values, kColumnSpacing, 0);
    p.rowSpacing = number(values, kRowSpacing, 0);
    // The extrusion direction's default is the drawing's z axis.
    const double normalZ = isMissingGroup(values[kNormalZ]) ? 1.0 : coordinateDouble(230, values[kNormalZ]);
    p.ocs = ocsOf({coordinateDouble(210, values[kNormalX]), coordinateDouble(220, values[kNormalY]), normalZ});
    return p;
}

void readValues(const Record& record, Values& values) {
    kSlots.find(record, values);
    if (values[kBlock].empty()) throw ConversionError(ErrorKind::BadInput, "the block reference names no block");
}

bool hasScale(const Values& values) {
    return !values[kScaleX].empty() || !values[kScaleZ].empty() || !values[kScaleY].empty();
}

void appendLine(std::string& out, int level, std::string_view text) {
    appendIndent(out, level);
    out += text;
    out += '\n';
}

void appendScale(std::string& out, int level, const Values& values) {
    appendIndent(out, level);
    out += "scale ";
    appendVector(out, values, kScaleX, kDefaultScale);
}

void appendRotation(std::string& out, int level, const Values& values) {
    // A turn about the drawing's up axis is a turn the other way about POV-Ray's y axis.
    appendIndent(out, level);
    out += "rotate y*";
    appendDouble(out, 0 - readLenient(values[kRotation]));
    out += '\n';
}

// POV-Ray's matrix takes the images of its x, y, z axes: the drawing's x, z, y (each written x, z, y).
void appendMatrix(std::string& out, int level, const Ocs& ocs) {
    appendIndent(out, level);
    out += "matrix <";
    for (const Vec3* axis : {&ocs.x, &ocs.z, &ocs.y}) {
        for (int i : {0, 2, 1}) {
            appendDouble(out, (*axis)[static_cast<size_t>(i)]);
            out += ", ";
        }
    }
    out += "0, 0, 0>\n";
}

// The copies of a MINSERT, each scaled and moved along the rows and columns of the unturned array.
void appendArray(std::string& out, const Values& values, std::string_view blockIdentifier, const Placement& p) {
    appendLine(out, 2, "union {");
    appendLine(out, 3, "#for (" + std::string(kRowIndex) + ", 0, " + std::to_string(p.rows - 1) + ")");
    appendLine(out, 3, "#for (" + std::string(kColumnIndex) + ", 0, " + std::to_string(p.columns - 1) + ")");
    appendIndent(out, 3);
    out += "object { ";
    out += blockIdentifier;
    if (hasScale(values)) {
        out += " scale ";
        appendVector(out, values, kScaleX, kDefaultScale);
        out.pop_back();
    }
    out += " translate <";
    out += kColumnIndex;
    out += " * (";
    out += copied(values, kColumnSpacing, kDefaultCoordinate);
    out += "), 0, ";
    out += kRowIndex;
    out += " * (";
    out += copied(values, kRowSpacing, kDefaultCoordinate);
    out += ")> }\n";
    appendLine(out, 3, "#end");
    appendLine(out, 3, "#end");
    appendLine(out, 2, "}");
}

} // namespace

std::string convertInsert(const Record& record, const ConversionOptions& options) {
    std::string surface = layerSurfaceLine(record.value(8), 2, options);
    return convertInsert(record, povIdentifier(record.value(2)), surface);
}

std::string convertInsert(const Record& record, std::string_view blockIdentifier, std::string_view surfaceLine) {
    Values values;
    readValues(record, values);
    const Placement placement = readPlacement(values);
    const bool hasRotation = !values[kRotation].empty();

    std::string text;
    appendLine(text, 1, "object {");
    if (placement.columns > 1 || placement.rows > 1) {
        appendArray(text, values, blockIdentifier, placement);
        if (hasRotation) appendRotation(text, 2, values);
    } else {
        appendLine(text, 2, blockIdentifier);
        const bool uniform = placement.scale[0] == placement.scale[1] && placement.scale[1] == placement.scale[2];
        if (hasRotation && uniform) appendRotation(text, 2, values);
        if (hasScale(values)) appendScale(text, 2, values);
        if (hasRotation && !uniform) appendRotation(text, 2, values);
    }
    appendIndent(text, 2);
    text += "translate ";
    appendVector(text, values, kX, kDefaultCoordinate);
    if (!placement.ocs.isWorld) appendMatrix(text, 2, placement.ocs);
    text += surfaceLine;
    appendLine(text, 1, "}");
    return text;
}

std::vector<Affine> placementMaps(const Record& record, size_t most) {
    Values values;
    readValues(record, values);
    const Placement p = readPlacement(values);
    const Affine place =
        p.ocs.toWorld().after(Affine::translation(p.insertion).after(Affine::turnAboutZ(p.rotation)));
    std::vector<Affine> maps;
    for (int row = 0; row < p.rows; ++row)
        for (int column = 0; column < p.columns && maps.size() < most; ++column)
            maps.push_back(place.after(Affine::translation({column * p.columnSpacing, row * p.rowSpacing, 0}))
                               .after(Affine::scaling(p.scale)));
    return maps;
}

Extents placedExtents(const Record& record, const Extents& block) {
    Values values;
    readValues(record, values);
    const Placement p = readPlacement(values);
    Extents scaled;
    scaled.add(block, Affine::scaling(p.scale));
    // Every copy lies between the first and the last of the array.
    Extents copies = scaled;
    copies.add(scaled, Affine::translation({(p.columns - 1) * p.columnSpacing, (p.rows - 1) * p.rowSpacing, 0}));
    const Affine place =
        p.ocs.toWorld().after(Affine::translation(p.insertion).after(Affine::turnAboutZ(p.rotation)));
    Extents placed;
    placed.add(copies, place);
    return placed;
}

} // namespace vellomar
