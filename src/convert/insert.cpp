/*
 * Reads an INSERT record into a BlockReference and works out where the copies of the block stand.
 * Values copied into the scene are kept both as checked text and as numbers; the texts are views,
 * so the record must outlive the reference. placement() leaves the scale out, so placementMaps and
 * placedExtents add it themselves in the same order: scale, array offset, then placement. A change
 * to that order in one has to be made in the other.
 */
#include "convert/insert.h"

#include "convert/group_numbers.h"
#include "dxf/code_slots.h"
#include "dxf/record.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"

#include <algorithm>

namespace vellomar {
namespace {

// The enumerators index kCodes, so both lists must keep the same order. The x, y and z entries of
// a vector must stay next to each other, because readVector counts up from the first.
enum Group {
    kBlock, kRotation, kScaleX, kScaleY, kScaleZ, kX, kY, kZ, kColumns, kRows, kColumnSpacing, kRowSpacing,
    kNormalX, kNormalY, kNormalZ, kGroupCount
};
constexpr std::array<int, kGroupCount> kCodes = {2, 50, 41, 42, 43, 10, 20, 30, 70, 71, 44, 45, 210, 220, 230};
constexpr CodeSlots<kGroupCount> kSlots(kCodes);
using Values = std::string_view[kGroupCount];

// The value's text, checked to be a number; empty where the drawing leaves it out.
std::string_view numberText(const Values& values, Group group) {
    std::string_view value = values[group];
    if (!value.empty() && !isNumeric(value))
        throw ConversionError(ErrorKind::TypeMismatch, "group " + std::to_string(kCodes[group]) + ": \"" +
                                                           std::string(value) + "\" is not a number");
    return value;
}

double number(std::string_view text, double fallback) { return text.empty() ? fallback : toDouble(text); }

// A count of 16 bits; DXF's default 1, and no fewer than one copy.
int copyCount(const Values& values, Group group) {
    if (values[group].empty()) return 1;
    // A written count of 0 or -3 becomes 1, so the first copy is there whatever the drawing says.
    return std::max<int>(1, groupInt16(kCodes[group], values[group]));
}

// The three texts of groups first to first + 2 and their values.
void readVector(const Values& values, Group first, std::array<std::string_view, 3>& texts, Vec3& vector,
                double fallback) {
    for (size_t i = 0; i < 3; ++i) {
        texts[i] = numberText(values, static_cast<Group>(first + static_cast<int>(i)));
        vector[i] = number(texts[i], fallback);
    }
}

} // namespace

Affine BlockReference::placement() const {
    // The innermost map acts first: with rotation 90 and insertion (10, 0, 0), the block's point
    // (1, 0, 0) turns to (0, 1, 0) and moves to (10, 1, 0) before the object coordinate system is
    // applied.
    return ocs.toWorld().after(Affine::translation(insertion).after(Affine::turnAboutZ(rotation)));
}

BlockReference readBlockReference(const Record& record) {
    BlockReference reference;
    reference.surface = readSurface(record);
    Values values;
    kSlots.find(record, values);
    if (values[kBlock].empty()) throw ConversionError(ErrorKind::BadInput, "the block reference names no block");
    reference.block = values[kBlock];
    readVector(values, kScaleX, reference.scaleText, reference.scale, 1);
    // Set by the group's presence, so a written rotation of 0 counts as turned too.
    reference.turned = !values[kRotation].empty();
    reference.rotation = reference.turned ? readLenient(values[kRotation]) : 0;
    readVector(values, kX, reference.insertionText, reference.insertion, 0);
    reference.columns = copyCount(values, kColumns);
    reference.rows = copyCount(values, kRows);
    reference.spacingText = {numberText(values, kColumnSpacing), numberText(values, kRowSpacing)};
    reference.columnSpacing = number(reference.spacingText[0], 0);
    reference.rowSpacing = number(reference.spacingText[1], 0);
    // The extrusion direction's default is the drawing's z axis.
    const double normalZ = isMissingGroup(values[kNormalZ]) ? 1.0 : coordinateDouble(230, values[kNormalZ]);
    reference.ocs =
        ocsOf({coordinateDouble(210, values[kNormalX]), coordinateDouble(220, values[kNormalY]), normalZ});
    return reference;
}

std::vector<Affine> placementMaps(const BlockReference& reference, size_t most) {
    const Affine place = reference.placement();
    std::vector<Affine> maps;
    // Row by row: 3 columns, 2 rows and a limit of 4 give the whole first row and one copy of the
    // second.
    for (int row = 0; row < reference.rows; ++row)
        for (int column = 0; column < reference.columns && maps.size() < most; ++column)
            maps.push_back(
                place.after(Affine::translation({column * reference.columnSpacing, row * reference.rowSpacing, 0}))
                    .after(Affine::scaling(reference.scale)));
    return maps;
}

Extents placedExtents(const BlockReference& reference, const Extents& block) {
    Extents scaled;
    scaled.add(block, Affine::scaling(reference.scale));
    // Every copy lies between the first and the last of the array.
    Extents copies = scaled;
    // Four columns 5 apart put the last copy 15 along x, whatever the scale. For a single copy the
    // offset is zero and the box stays as it was.
    copies.add(scaled, Affine::translation({(reference.columns - 1) * reference.columnSpacing,
                                            (reference.rows - 1) * reference.rowSpacing, 0}));
    Extents placed;
    placed.add(copies, reference.placement());
    return placed;
}

} // namespace vellomar
