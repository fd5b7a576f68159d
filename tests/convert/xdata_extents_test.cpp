#include "convert/converter_checks.h"
#include "convert/xdata_extents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

// The box around what a parametric object draws, as the default view frames it.
namespace vellomar::testing {
namespace {

// A 3DSOLID whose program data is the list given item by item ("sphere", "{", "1", ...).
std::string extentsOf(std::initializer_list<std::string_view> items) {
    std::vector<std::string> lines{"  0", "3DSOLID", "  8", "0", "1001", "RAYXDATA001"};
    for (std::string_view item : items) {
        lines.push_back(item == "{" || item == "}" ? "1002" : "1000");
        lines.emplace_back(item);
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    RecordReader reader("object.dxf", text + "  0\r\nEOF\r\n");
    Extents box = xdataExtents(reader.next());
    if (box.empty()) return "empty";
    std::ostringstream out;
    auto put = [&](double v) { out << std::round(v * 1e9) / 1e9 + 0.0; }; // no -0 or rounding dust
    for (int i = 0; i < 3; ++i) put(box.min[i]), out << " ";
    out << "-";
    for (int i = 0; i < 3; ++i) out << " ", put(box.max[i]);
    return out.str();
}

TEST(XDataExtents, PrimitivesGroupsAndModifiers) {
    EXPECT_EQ(extentsOf({"sphere", "{", "1", "2", "3", "0.5", "}"}), "0.5 1.5 2.5 - 1.5 2.5 3.5");
    // A box's far corner stands at its elevation plus its height.
    EXPECT_EQ(extentsOf({"box", "{", "0", "0", "1", "2", "3", "9", "4", "}"}), "0 0 1 - 2 3 5");
    EXPECT_EQ(extentsOf({"cylinder", "{", "0", "0", "0", "0", "0", "10", "1", "}"}), "-1 -1 -1 - 1 1 11");
    EXPECT_EQ(extentsOf({"torus", "{", "3", "1", "}"}), "-4 -4 -1 - 4 4 1");
    EXPECT_EQ(extentsOf({"sphere", "{", "0", "0", "0", "1", "translate", "{", "0", "0", "0", "5", "0", "0", "}", "scale",
                         "{", "2", "}", "}"}),
              "8 -2 -2 - 12 2 2");
    EXPECT_EQ(extentsOf({"box", "{", "0", "0", "0", "2", "1", "0", "1", "rotate", "{", "z", "90", "}", "}"}),
              "-1 0 0 - 0 2 1");
    EXPECT_EQ(extentsOf({"union", "{", "sphere", "{", "0", "0", "0", "1", "}", "sphere", "{", "5", "0", "0", "1", "}",
                         "translate", "{", "0", "0", "0", "0", "0", "1", "}", "}"}),
              "-1 -1 0 - 6 1 2");
    // What a difference draws lies inside its first child.
    EXPECT_EQ(extentsOf({"difference", "{", "sphere", "{", "0", "0", "0", "1", "}", "sphere", "{", "5", "0", "0", "1",
                         "}", "}"}),
              "-1 -1 -1 - 1 1 1");
    EXPECT_EQ(extentsOf({"light_source", "{", "5", "5", "5", "0", "0", "White", "}"}), "empty");
    EXPECT_EQ(extentsOf({"union", "{", "light_source", "{", "5", "5", "5", "0", "0", "White", "}", "sphere", "{", "0",
                         "0", "0", "1", "}", "}"}),
              "-1 -1 -1 - 1 1 1");
}

} // namespace
} // namespace vellomar::testing
