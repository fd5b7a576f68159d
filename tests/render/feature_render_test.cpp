#include "e2e/drawing_cases.h"
#include "support/picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

// The drawings of tests/render/features (written by make_features.py there), converted as a user
// converts them and rendered by the real POV-Ray, looked at in known places: a surface that is
// missing, misplaced or wrongly coloured shows there as the background or as another colour.
namespace vellomar::testing {
namespace {

// The background of the full output's own view, rgb <0.26, 0.29, 0.34>.
constexpr Rgb kBackground{66, 74, 87};

bool isBackground(const Rgb& c) {
    return std::abs(c.r - kBackground.r) <= 2 && std::abs(c.g - kBackground.g) <= 2 && std::abs(c.b - kBackground.b) <= 2;
}

// What a pixel shows: a colour name, or "background" for nothing.
std::string shownAs(const Rgb& c) { return isBackground(c) ? "background" : colourName(c); }

std::string describe(const Rgb& c) {
    std::ostringstream text;
    text << shownAs(c) << " (" << c.r << ", " << c.g << ", " << c.b << ")";
    return text.str();
}

// An orthographic view of a rectangle of the drawing, from above (x right, y up) or from the
// south (x right, z up), eight pixels to a drawing unit.
struct View {
    enum Side { Top, Front } side;
    double left, bottom, right, top;

    static constexpr int kPixelsPerUnit = 8;
    int width() const { return static_cast<int>(std::lround((right - left) * kPixelsPerUnit)); }
    int height() const { return static_cast<int>(std::lround((top - bottom) * kPixelsPerUnit)); }

    // A scene that shows the converted scene through this view's camera: POV-Ray uses the last one.
    std::string scene(const std::string& converted) const {
        const double cx = (left + right) / 2, cy = (bottom + top) / 2, w = right - left, h = top - bottom;
        std::ostringstream text;
        text << "#include \"" << converted << "\"\n";
        if (side == Top)
            text << "camera { orthographic location <" << cx << ", 1000, " << cy << "> right x*" << w << " up y*" << h
                 << " sky <0, 0, 1> look_at <" << cx << ", 0, " << cy << "> }\n";
        else
            text << "camera { orthographic location <" << cx << ", " << cy << ", -1000> right x*" << w << " up y*" << h
                 << " look_at <" << cx << ", " << cy << ", 0> }\n";
        return text.str();
    }
    // The pixel that shows the drawing's point (a, b): x and y from above, x and z from the south.
    int pixelX(double a) const { return static_cast<int>(std::floor((a - left) * kPixelsPerUnit)); }
    int pixelY(double b) const { return static_cast<int>(std::floor((top - b) * kPixelsPerUnit)); }
};

// A point of the view and what it must show: a colour name, or "background" for nothing.
struct Spot {
    double a, b;
    const char* shows;
    const char* what;
};

struct FeatureCase {
    const char* drawing; // in tests/render/features
    View view;
    std::vector<Spot> spots;
    std::vector<std::string> options = {}; // of the command line

    friend void PrintTo(const FeatureCase& c, std::ostream* out) { *out << c.drawing; }
};

// Converts the drawing in a folder of its own with the command line, as it comes out of the box
// (but for the options given).
ProcessResult convertFeature(const std::string& drawing, const TempDir& dir, std::vector<std::string> options = {}) {
    writeFile(dir.file(drawing + ".dxf"), readFile(sourcePath("tests/render/features/" + drawing + ".dxf")));
    options.insert(options.begin(), drawing + ".dxf");
    return runCli(options, dir.path().string());
}

std::vector<FeatureCase> featureCases() {
    using V = View;
    return {
        {"colours",
         {V::Top, -0.5, -0.5, 11.5, 5.5},
         {
             {1, 1, "orange", "layer colour 30, from the palette"},
             {4, 1, "white", "layer 0 among the drawing's own entities"},
             {7, 1, "blue", "the entity's colour over its layer's"},
             {10, 1, "green", "a true colour"},
             {1, 4, "magenta", "BYBLOCK in a block: the reference's colour"},
             {4, 4, "blue", "layer 0 in a block: the reference's layer"},
             {7, 4, "red", "BYLAYER"},
             {10, 4, "white", "layer 0 in a block placed on layer 0"},
             {2.5, 2.5, "background", "between the squares"},
         }},
        {"surfaces",
         {V::Top, -0.5, -0.5, 13.5, 9.5},
         {
             {1, 1, "red", "a polyface mesh"},
             {3.5, 1.8, "green", "a MESH with a five-sided face, near its corner"},
             {4.5, 0.2, "green", "a MESH with a five-sided face, across"},
             {7, 1, "blue", "a polygon mesh in a block"},
             {9.5, 2, "yellow", "the cell that closes a mesh closed in N"},
             {12.5, 2, "yellow", "the other side of that mesh"},
             {11, 2, "background", "the hole of that mesh"},
             {9.5, 7, "magenta", "the cell that closes a mesh closed in M"},
             {11, 7, "background", "the hole of that mesh"},
         }},
        {"thickness",
         {V::Front, -1, -4, 28, 5},
         {
             {1, 1.5, "red", "a LINE"},
             {4, 1.5, "green", "a CIRCLE"},
             {7, 1.5, "blue", "an ARC"},
             {12.5, 1.5, "yellow", "an LWPOLYLINE's bulge"},
             {16, 1.5, "magenta", "a 2D POLYLINE"},
             {19, 1.5, "cyan", "a SOLID"},
             {22, 1.5, "red", "a TRACE"},
             {26, -1.5, "green", "a CIRCLE extruded downwards, in its object coordinate system"},
             {-26, 1.5, "background", "where that circle would stand without its coordinate system"},
             {26, 1.5, "background", "above it"},
             {1, 3.5, "background", "above the walls"},
             {10, 1.5, "background", "between the walls"},
         }},
        {"placement",
         {V::Top, -7, -1, 11, 11},
         {
             {0.5, 6.5, "green", "a block with a base point, at the insertion point"},
             {3.5, 9.5, "background", "where the base point would leave it"},
             {5.5, 3.5, "red", "scaled 4 along x, then turned by 90 degrees"},
             {3, 0.5, "background", "where turning before scaling would take it"},
             {-5.5, 8.5, "red", "a reference extruded downwards"},
             {5.5, 8.5, "background", "where the same without its coordinate system would stand"},
             {-5.5, 0.5, "red", "MINSERT column 1, row 1"},
             {-3.5, 0.5, "red", "MINSERT column 2, row 1"},
             {-1.5, 3.5, "red", "MINSERT column 3, row 2"},
             {-4.5, 0.5, "background", "between the columns"},
             {7.5, 4.5, "red", "a turned MINSERT, first copy"},
             {7.5, 6.5, "red", "a turned MINSERT, its spacing turned too"},
             {9.5, 4.5, "background", "where the spacing unturned would put it"},
         }},
        {"solids",
         {V::Top, -0.5, -0.5, 8.5, 2.5},
         {
             {1, 1, "red", "an ACIS solid (SAB in the ACDSDATA section) in its layer's colour"},
             {4, 1, "blue", "an ACIS solid in its own colour"},
             {7, 1, "magenta", "a BYBLOCK solid in a block: the reference's colour"},
             {2.5, 1, "background", "between the solids"},
             {1, 2.3, "background", "beyond the first solid"},
         }},
        {"solid_faces",
         {V::Top, -0.5, -0.5, 2.5, 2.5},
         {
             {1, 1, "green", "a face with a colour attribute of its own (SAT)"},
             {2.3, 1, "background", "beside the solid"},
         }},
        {"spline_solid",
         {V::Front, -1, -1, 5, 13},
         {
             {2, 6.5, "green", "below the B-spline top where it curves (7 at x 2)"},
             {2, 7.6, "background", "above the curve, below the chord of its ends"},
             {3.7, 10.5, "green", "the top near its high end (11.2 at x 3.7)"},
             {0.5, 0.5, "green", "the flat sides"},
             {4.5, 1, "background", "beside the solid"},
         }},
        {"missing_z",
         {V::Top, -1, -1, 3, 3},
         {
             {1, 1, "green", "a face without z values lies at z 0"},
             {-0.5, -0.5, "background", "beside it"},
         }},
        {"face_colours",
         {V::Top, -0.5, -0.5, 11.5, 2.5},
         {
             {1, 1, "red", "a polyface mesh's face of its own colour"},
             {4, 1, "cyan", "colour 4 as CAD shows it"},
             {7, 1, "green", "a face BYLAYER: its layer's colour"},
             {10, 1, "blue", "a face BYBLOCK: the mesh's colour"},
             {2.5, 1, "background", "between the faces"},
         }},
        {"wires",
         {V::Top, -1, -1, 26, 3},
         {
             {2, 0, "red", "a LINE, as a tube"},
             {9, 1, "green", "a CIRCLE"},
             {8, 1, "background", "inside the circle"},
             {11, 1, "blue", "the side of an LWPOLYLINE"},
             {12, 1, "background", "inside it"},
             {16, 1, "yellow", "a 3D POLYLINE"},
             {20, 1, "magenta", "a SPLINE through its fit points"},
             {24, 1, "cyan", "an ARC"},
         },
         {"--wires", "0.2"}}, // thick enough to be seen at eight pixels a unit
        {"mesh_proxy",
         {V::Top, -1, -1, 5, 3},
         {
             {0.5, 1, "green", "a MESH with proxy graphics in its AcDbEntity part"},
             {3.5, 1, "green", "the same without subclass markers"},
             {2, 1, "background", "between them"},
         }},
    };
}

class FeatureRender : public ::testing::TestWithParam<FeatureCase> {};

TEST_P(FeatureRender, ShowsEverySurfaceWhereAndAsCadDoes) {
    const FeatureCase& c = GetParam();
    TempDir dir;
    ProcessResult cli = convertFeature(c.drawing, dir, c.options);
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    writeFile(dir.file("check.pov"), c.view.scene(std::string(c.drawing) + ".pov"));
    ProcessResult render;
    Picture picture = renderPicture(dir.path().string(), "check.pov", c.view.width(), c.view.height(), &render);
    ASSERT_FALSE(picture.empty()) << render.err;
    for (const Spot& spot : c.spots) {
        Rgb seen = picture.at(c.view.pixelX(spot.a), c.view.pixelY(spot.b));
        EXPECT_EQ(shownAs(seen), spot.shows)
            << spot.what << " at (" << spot.a << ", " << spot.b << "): " << describe(seen);
    }
}

INSTANTIATE_TEST_SUITE_P(Features, FeatureRender, ::testing::ValuesIn(featureCases()),
                         [](const ::testing::TestParamInfo<FeatureCase>& info) { return std::string(info.param.drawing); });

// A sphere of faces that meet at 15 degrees is shaded smooth, as CAD shows it: across the middle
// of the picture the brightness changes a little from pixel to pixel. Shaded flat (a crease angle
// of 0) it jumps at each face's edge.
TEST(FeatureRender, ASphereOfFacesIsShadedSmoothUnlessAskedToBeFlat) {
    auto largestStep = [](const std::vector<std::string>& options) {
        TempDir dir;
        writeFile(dir.file("sphere.dxf"), readFile(sourcePath("tests/render/features/sphere.dxf")));
        std::vector<std::string> args{"sphere.dxf"};
        args.insert(args.end(), options.begin(), options.end());
        ProcessResult cli = runCli(args, dir.path().string());
        EXPECT_EQ(cli.exitCode, 0) << cli.err;
        const View view{View::Top, -6, -6, 6, 6};
        writeFile(dir.file("check.pov"), view.scene("sphere.pov"));
        ProcessResult render;
        Picture picture = renderPicture(dir.path().string(), "check.pov", view.width(), view.height(), &render);
        EXPECT_FALSE(picture.empty()) << render.err;
        if (picture.empty()) return -1;
        int largest = 0;
        for (double x = -3.5; x < 3.5; x += 1.0 / View::kPixelsPerUnit) {
            const Rgb a = picture.at(view.pixelX(x), view.pixelY(0.3)), b = picture.at(view.pixelX(x) + 1, view.pixelY(0.3));
            largest = std::max(largest, std::abs((a.r + a.g + a.b) - (b.r + b.g + b.b)));
        }
        return largest;
    };
    const int smooth = largestStep({}), flat = largestStep({"--crease-angle", "0"});
    EXPECT_GT(flat, 20) << "faceted: each face one brightness";
    EXPECT_LT(smooth, 8) << "smooth: no face's edge to be seen";
}

// A text in the drawing's code page (AutoCAD 2000, ANSI_1252: "Gr\xFCn") shows its "ü": the scene
// reads its strings as UTF-8, and the converter writes them so. Its letter has more ink than the
// "u" of "Grun"; a byte POV-Ray could not read would leave a gap with less.
TEST(FeatureRender, TextInTheDrawingsCodePageShowsItsLetters) {
    auto ink = [](const std::string& text) {
        TempDir dir;
        std::string dxf = dxfText({"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1015", "  9",
                                   "$DWGCODEPAGE", "  3", "ANSI_1252", "  0", "ENDSEC", "  0", "SECTION", "  2",
                                   "ENTITIES", "  0", "3DFACE", "  8", "0", " 10", "-1", " 20", "-1", " 30", "-0.01",
                                   " 11", "5", " 21", "-1", " 31", "-0.01", " 12", "5", " 22", "2", " 32", "-0.01",
                                   " 13", "-1", " 23", "2", " 33", "-0.01", "  0", "TEXT", "  8", "0", "1001",
                                   "RAYXDATA001", "1000", "text", "1002", "{", "1000", text, "1040", "0.1", "1040",
                                   "0", "1040", "0", "1040", "0", "1002", "}", "  0", "ENDSEC", "  0", "EOF"});
        writeFile(dir.file("text.dxf"), dxf);
        ProcessResult cli = runCli({"text.dxf", "--font", "timrom.ttf"}, dir.path().string());
        EXPECT_EQ(cli.exitCode, 0) << cli.err;
        const View view{View::Top, -0.5, -0.5, 3.5, 1.5};
        writeFile(dir.file("check.pov"), view.scene("text.pov"));
        ProcessResult render;
        Picture picture = renderPicture(dir.path().string(), "check.pov", view.width() * 4, view.height() * 4, &render);
        EXPECT_FALSE(picture.empty()) << render.err;
        long dark = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const Rgb c = picture.at(x, y);
                if (c.r + c.g + c.b < 300) ++dark;
            }
        return dark;
    };
    const long umlaut = ink("Gr\xFCn"), plain = ink("Grun"), gap = ink("Gr n");
    EXPECT_GT(umlaut, plain) << "the dots of the u";
    EXPECT_GT(plain, gap);
}

// Out of the box: a drawing without camera and lights, far from the origin, is seen whole and lit.
TEST(FeatureRender, ADrawingWithoutAViewGetsOneFramedOnItsExtents) {
    TempDir dir;
    ProcessResult cli = convertFeature("view", dir);
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    ProcessResult render;
    constexpr int kWidth = 80, kHeight = 60;
    Picture picture = renderPicture(dir.path().string(), "view.pov", kWidth, kHeight, &render);
    ASSERT_FALSE(picture.empty()) << render.err;
    int drawn = 0, bright = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Rgb c = picture.at(x, y);
            const bool border = x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
            if (border) {
                EXPECT_TRUE(isBackground(c)) << "the box reaches the edge at (" << x << ", " << y << ")";
            }
            if (isBackground(c)) continue;
            ++drawn;
            if (colourName(c) == "green" && c.g > 100) ++bright;
        }
    }
    EXPECT_EQ(colourName(picture.at(kWidth / 2, kHeight / 2)), "green") << describe(picture.at(kWidth / 2, kHeight / 2));
    EXPECT_GT(drawn, kWidth * kHeight / 4) << "the box fills too little of the picture";
    EXPECT_GT(bright, drawn / 2) << "the box is not lit";
}

TEST(FeatureRender, SurfacesWithoutReadableGeometryAreNamedInOneWarning) {
    TempDir dir;
    ProcessResult cli = convertFeature("unread", dir);
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    EXPECT_EQ(cli.err, "vellomar-cli: warning: passed over, as the converter cannot turn them into geometry (ACIS "
                       "solids and surfaces, proxy entities): 2 3DSOLID, 1 BODY, 1 REGION\n");
    EXPECT_EQ(cli.out, "Converted 1 3DObject(s).\n");
}

} // namespace
} // namespace vellomar::testing
