/*
 * Checks the numbers behind a block reference in three steps: the axes that ocsOf derives from an
 * extrusion direction, the box that placedExtents puts around a reference's copies, and the
 * refusals of readBlockReference. The box tests read their records with readBlockReference first,
 * so they depend on its defaults for groups left out. Points and boxes here stay in the drawing's
 * coordinates, with no axes swapped.
 */
#include "convert/converter_checks.h"
#include "convert/insert.h"
#include "convert/ocs.h"
#include "foundation/errors.h"

#include <gtest/gtest.h>


// Where DXF puts what a block reference places, as numbers: the object coordinate system of an
// extrusion direction, and the box around a reference's copies; and the values a reference must
// have.
namespace vellomar::testing {
namespace {

// Compares with a tolerance because turning by 90 degrees goes through sines and cosines, which
// give tiny remainders where 0 is expected.
void expectNear(const Vec3& seen, const Vec3& expected, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], expected[i], 1e-12) << what << " axis " << i;
}

// A direction within 1/64 of the pole in both x and y takes its x axis from the world's y, others
// from the world's z. For (0.01, 0, 1), 0.01 is below 0.015625, so x is (0, 1, 0) cross the
// direction, (1, 0, -0.01), divided by its length of about 1.00005. The y axis is then z cross x.
TEST(ObjectCoordinateSystem, FollowsTheArbitraryAxisRule) {
    struct Case {
        const char* name;
        Vec3 normal, x, y, z;
        bool isWorld;
    } cases[] = {
        {"the drawing's z axis", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, true},
        {"no direction at all: DXF's default", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, true},
        {"downwards: x turned over", {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, false},
        {"along x: x from the world's z", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, false},
        {"along y, of any length", {0, -5, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, false},
        {"near the pole: x from the world's y", {0.01, 0, 1}, {0.999950003749688, 0, -0.00999950003749688}, {0, 1, 0},
         {0.00999950003749688, 0, 0.999950003749688}, false},
    };
    for (const Case& c : cases) {
        Ocs ocs = ocsOf(c.normal);
        expectNear(ocs.x, c.x, std::string(c.name) + ": x");
        expectNear(ocs.y, c.y, std::string(c.name) + ": y");
        expectNear(ocs.z, c.z, std::string(c.name) + ": z");
        EXPECT_EQ(ocs.isWorld, c.isWorld) << c.name;
    }
}

TEST(PlacedExtents, TheBoxOfEveryCopyAsTheReferencePlacesIt) {
    Extents unit;
    unit.add(Vec3{0, 0, 0});
    unit.add(Vec3{1, 1, 1});
    // Scaling comes before turning: 4 along x and then 90 degrees gives x from -1 to 0 and y from
    // 0 to 4. The insertion point is itself in the extruded system, so 5 with x turned over lands
    // at -5 and the box reaches to -6. Three columns 2 apart end at 2 * 2 + 1 = 5, and a row
    // spacing of -3 moves the minimum, not the maximum.
    struct Case {
        const char* name;
        TestRecord insert;
        Vec3 min, max;
    } cases[] = {
        {"moved", entityRecord({"INSERT", "  2", "B", " 10", "5", " 20", "6", " 30", "7"}), {5, 6, 7}, {6, 7, 8}},
        {"scaled, then turned", entityRecord({"INSERT", "  2", "B", " 41", "4", " 50", "90"}), {-1, 0, 0}, {0, 4, 1}},
        {"extruded downwards", entityRecord({"INSERT", "  2", "B", " 10", "5", "230", "-1"}), {-6, 0, -1}, {-5, 1, 0}},
        {"an array of 3 columns and 2 rows", entityRecord({"INSERT", "  2", "B", " 70", "3", " 71", "2", " 44", "2", " 45", "-3"}),
         {0, -3, 0}, {5, 1, 1}},
    };
    for (const Case& c : cases) {
        Extents placed = placedExtents(readBlockReference(c.insert), unit);
        expectNear(placed.min, c.min, std::string(c.name) + ": min");
        expectNear(placed.max, c.max, std::string(c.name) + ": max");
    }
    // An empty block must stay empty when moved, or it would add a false point at the insertion
    // point to a larger box.
    EXPECT_TRUE(placedExtents(readBlockReference(entityRecord({"INSERT", "  2", "B", " 10", "5"})), Extents{}).empty());
}

// A number has to fill its whole value, so "3> } sphere {0, 1" is refused in spite of its leading
// 3. A missing block name is BadInput, as there is no value to convert.
TEST(ReadBlockReference, RefusesWhatPovRayCouldNotRead) {
    struct Case {
        TestRecord record;
        ErrorKind kind;
        const char* detail;
    } cases[] = {
        {entityRecord({"INSERT", "  8", "0", "  2", "CHAIR", " 10", "1", " 20", "2", " 30", "3", " 41", "big"}),
         ErrorKind::TypeMismatch, "group 41: \"big\" is not a number"},
        {entityRecord({"INSERT", "  8", "0", "  2", "CHAIR", " 10", "1", " 20", "2", " 30", "3> } sphere {0, 1"}),
         ErrorKind::TypeMismatch, "group 30: \"3> } sphere {0, 1\" is not a number"},
        {entityRecord({"INSERT", "  8", "0", " 10", "1", " 20", "2", " 30", "3"}), ErrorKind::BadInput,
         "the block reference names no block"},
        {entityRecord({"INSERT", "  8", "0", "  2", "CHAIR", " 70", "3", " 44", "wide"}), ErrorKind::TypeMismatch,
         "group 44: \"wide\" is not a number"},
        {entityRecord({"INSERT", "  8", "0", "  2", "CHAIR", "230", "up"}), ErrorKind::TypeMismatch,
         "\"up\" is not a number"},
    };
    for (const Case& c : cases)
        expectFailure([&] { readBlockReference(c.record); }, {c.kind, c.detail}, c.detail);
}

} // namespace
} // namespace vellomar::testing
