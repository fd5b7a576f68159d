#include "e2e/converted_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

// Converts drawings with the command line, in the full output (the default) and in the basic one,
// and compares every file it writes, byte for byte, with the copies kept in
// tests/e2e/golden/<case>/full/ and .../basic/. After a deliberate change of the output, run the
// tests with VELLOMAR_UPDATE_GOLDEN=1 to write the copies anew, and look at the difference
// (git diff tests/e2e/golden) before committing it.
namespace vellomar::testing {
namespace {

namespace fs = std::filesystem;

bool updating() {
    const char* update = std::getenv("VELLOMAR_UPDATE_GOLDEN");
    return update && std::string_view(update) == "1";
}

std::map<std::string, std::string> goldenFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code missing;
    for (const auto& entry : fs::recursive_directory_iterator(folder, missing))
        if (!entry.is_directory()) files[fs::relative(entry.path(), folder).string()] = readFile(entry.path().string());
    return files;
}

// What differs between the written and the golden text, as a unified diff of their lines.
std::string unifiedDiff(const std::string& name, const std::string& written, const std::string& golden) {
    TempDir dir;
    writeFile(dir.file("golden"), golden);
    writeFile(dir.file("written"), written);
    ProcessResult diff = runProcess({"diff", "-u", "--label", "golden/" + name, "--label", "written/" + name,
                                     dir.file("golden"), dir.file("written")});
    return diff.out.empty() ? "(no line differs: the texts differ in bytes no line shows)" : diff.out;
}

// A drawing in one of the two outputs; its golden copies are in tests/e2e/golden/<drawing>/<output>/.
struct GoldenCase {
    DrawingCase drawing;
    std::string output; // "full", "basic", or a full output with a chosen camera ("view_top")
    std::vector<std::string> viewOptions = {};

    std::vector<std::string> options() const {
        return output == "basic" ? std::vector<std::string>{"--basic-output"} : viewOptions;
    }
    friend void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.drawing.drawing << ", " << c.output; }
};

// The examples (blocks, parametric objects, camera and paths), the awkward names, real drawings
// whose output stays small (no TABLES section, R12 to 2018 from ezdxf, BricsCAD's nested blocks,
// netDxf's many entity types and anonymous blocks), and the drawings of the feature render tests
// (colours, the mesh kinds, thickness, placement, a missing z, the default view, unreadable
// surfaces), each in both outputs.
std::vector<GoldenCase> goldenCases() {
    std::vector<DrawingCase> drawings = exampleAndTestDrawings();
    for (const char* name : {"assimp__wuson.dxf", "ezdxf_R12_AC1009.dxf", "ezdxf_R2000_AC1015.dxf",
                             "ezdxf_R2018_AC1032.dxf", "ezdxf__insert_bricscad_level_1.dxf", "netdxf__sample.dxf"})
        drawings.push_back(corpusCase(name));
    for (const auto& path : drawingsIn("tests/render/features"))
        drawings.push_back({"feature_" + caseName(path.stem().string()),
                            "tests/render/features/" + path.filename().string(), path.stem().string()});
    std::vector<GoldenCase> cases;
    for (const DrawingCase& drawing : drawings)
        for (const char* output : {"full", "basic"}) cases.push_back({drawing, output});
    // Chosen cameras: standard views of the default view's drawing, an aimed camera, and a view in
    // place of the camera the example house has of its own.
    auto named = [&](const std::string& name) {
        return *std::find_if(drawings.begin(), drawings.end(), [&](const DrawingCase& d) { return d.name == name; });
    };
    cases.push_back({named("feature_view"), "view_top", {"--view", "top"}});
    cases.push_back({named("feature_view"), "view_iso_nw", {"--view", "iso-nw"}});
    cases.push_back({named("feature_view"), "view_camera", {"--camera", "200,-100,80", "--look-at", "110,55,4"}});
    cases.push_back({named("example_house"), "view_front", {"--view", "front"}});
    return cases;
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, EveryOutputFileMatchesItsGoldenCopy) {
    const GoldenCase& c = GetParam();
    const ConvertedDrawing converted(c.drawing, readFile(sourcePath(c.drawing.drawing)), c.options());
    const std::map<std::string, std::string>& written = converted.files();
    fs::path golden = sourcePath("tests/e2e/golden/" + c.drawing.name + "/" + c.output);

    if (updating()) {
        fs::remove_all(golden);
        fs::create_directories(golden);
        for (const auto& [name, content] : written) {
            fs::create_directories((golden / name).parent_path());
            writeFile((golden / name).string(), content);
        }
        return;
    }
    std::map<std::string, std::string> expected = goldenFiles(golden);
    ASSERT_FALSE(expected.empty()) << "no golden files in " << golden << "; write them with VELLOMAR_UPDATE_GOLDEN=1";
    std::vector<std::string> expectedNames;
    for (const auto& entry : expected) expectedNames.push_back(entry.first);
    EXPECT_EQ(converted.names(), expectedNames);
    for (const auto& [name, content] : written) {
        auto it = expected.find(name);
        if (it == expected.end()) continue;
        EXPECT_TRUE(content == it->second) << name << " differs from its golden copy:\n"
                                           << unifiedDiff(name, content, it->second);
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, Golden, ::testing::ValuesIn(goldenCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return info.param.drawing.name + "_" + info.param.output;
                         });

} // namespace
} // namespace vellomar::testing
