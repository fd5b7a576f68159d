// The full output's mesh2 objects in the real POV-Ray: gathered faces and polygon meshes parse,
// and they render the picture that the basic output's mesh objects give.
#include "support/picture.h"
#include "support/processes.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vellomar::testing {
namespace {

void appendGroup(std::string& dxf, int code, const std::string& value) {
    std::string codeText = std::to_string(code);
    dxf += std::string(3 - std::min<size_t>(3, codeText.size()), ' ') + codeText + "\r\n" + value + "\r\n";
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// A drawing of `faces` small faces in rows on the layers WALL and ROOF (every fifth a DXF
// triangle), and a polygon mesh of size x size vertices, a wave, on layer ROOF.
std::string drawing(int faces, int size) {
    std::string dxf;
    for (auto [code, value] : {std::pair{0, "SECTION"}, {2, "ENTITIES"}}) appendGroup(dxf, code, value);
    const int perRow = faces < 10000 ? 60 : 300;
    const int rows = (faces + perRow - 1) / perRow;
    for (int i = 0; i < faces; ++i) {
        const double x = -4 + 8.0 * (i % perRow) / perRow, y = -4 + 8.0 * (i / perRow) / rows;
        const double d = 7.0 / perRow, z = 0.3 * std::sin(3 * x) * std::cos(2 * y);
        appendGroup(dxf, 0, "3DFACE");
        appendGroup(dxf, 8, i % 3 == 0 ? "ROOF" : "WALL");
        const double corners[4][2] = {{0, 0}, {d, 0}, {d, d}, {i % 5 == 0 ? d : 0, d}};
        for (int c = 0; c < 4; ++c) {
            appendGroup(dxf, 10 + c, number(x + corners[c][0]));
            appendGroup(dxf, 20 + c, number(y + corners[c][1]));
            appendGroup(dxf, 30 + c, number(z));
        }
    }
    appendGroup(dxf, 0, "POLYLINE");
    appendGroup(dxf, 8, "ROOF");
    appendGroup(dxf, 70, "16");
    appendGroup(dxf, 71, std::to_string(size));
    appendGroup(dxf, 72, std::to_string(size));
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c) {
            appendGroup(dxf, 0, "VERTEX");
            const double x = -3 + 6.0 * c / (size - 1), y = -3 + 6.0 * r / (size - 1);
            appendGroup(dxf, 10, number(x));
            appendGroup(dxf, 20, number(y));
            appendGroup(dxf, 30, number(-1 + 0.4 * std::sin(x) * std::sin(y)));
        }
    appendGroup(dxf, 0, "SEQEND");
    for (auto [code, value] : {std::pair{0, "ENDSEC"}, {0, "EOF"}}) appendGroup(dxf, code, value);
    return dxf;
}

constexpr const char* kScene = "#declare WALL = texture { pigment { color rgb <0.9, 0.8, 0.6> } }\n"
                               "#declare ROOF = texture { pigment { color rgb <0.7, 0.2, 0.1> } }\n"
                               "#include \"drawing.inc\"\n"
                               "camera { location <0, 6, -7> look_at <0, 0, 0> }\n"
                               "light_source { <10, 20, -15> color rgb 1 }\n"
                               "object { defaultobject }\n";

size_t count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != text.npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// Converts the drawing in the full or the basic output and renders it to a PPM picture.
struct Rendered {
    TempDir dir;
    std::string include;
    Picture picture;

    Rendered(const std::string& dxf, bool basic) {
        writeFile(dir.file("drawing.dxf"), dxf);
        std::vector<std::string> args{"drawing.dxf", "-o", "drawing.pov"};
        if (basic) args.push_back("--basic-output");
        ProcessResult cli = runCli(args, dir.path().string());
        EXPECT_EQ(cli.exitCode, 0) << cli.err;
        include = readFile(dir.file("drawing.inc"));
        writeFile(dir.file("render.pov"), kScene);
        ProcessResult render = renderWithPovray(dir.path().string(), "render.pov", {"+FP", "+Orender.ppm"});
        EXPECT_TRUE(renderedCleanly(render)) << render.err;
        picture = Picture::readPpm(dir.file("render.ppm"));
    }
};

TEST(Mesh2Render, GatheredFacesAndAPolygonMeshLookAsInTheBasicOutput) {
    const std::string dxf = drawing(3000, 40);
    Rendered full(dxf, false), basic(dxf, true);
    EXPECT_EQ(count(full.include, "mesh2 {"), 3u); // WALL, ROOF, and the polygon mesh
    EXPECT_EQ(count(basic.include, "mesh2 {"), 0u);
    const std::vector<uint8_t>& fullPixels = full.picture.pixels();
    const std::vector<uint8_t>& basicPixels = basic.picture.pixels();
    ASSERT_EQ(fullPixels.size(), 64u * 48 * 3);
    ASSERT_EQ(basicPixels.size(), fullPixels.size());
    size_t differing = 0, lit = 0; // pixels
    for (size_t i = 0; i < fullPixels.size(); i += 3) {
        bool differs = false, shows = false;
        for (size_t channel = i; channel < i + 3; ++channel) {
            differs |= std::abs(fullPixels[channel] - basicPixels[channel]) > 8;
            shows |= fullPixels[channel] != 0;
        }
        differing += differs;
        lit += shows;
    }
    EXPECT_GT(lit, 64u * 48 / 3); // the drawing fills much of the picture
    EXPECT_LT(differing, 64u * 48 / 100) << "pixels that differ between mesh2 and mesh";
}

// More faces on one layer than a mesh2 object holds: several objects, which POV-Ray reads.
TEST(Mesh2Render, ManyFacesGatherIntoSeveralObjects) {
    Rendered full(drawing(100000, 300), false);
    EXPECT_GE(count(full.include, "     texture { WALL }\n}"), 2u);
    EXPECT_NE(full.include.find("vertex_vectors {\n          90000,\n"), std::string::npos);
}

} // namespace
} // namespace vellomar::testing
