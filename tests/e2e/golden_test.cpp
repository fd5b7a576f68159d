#include "e2e/drawing_cases.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

// Converts drawings with the command line in its basic output and compares every file it writes,
// byte for byte, with the copies kept in tests/e2e/golden/<case>/. After a deliberate change of the output, run the
// tests with VELLOMAR_UPDATE_GOLDEN=1 to write the copies anew, and look at the difference.
namespace vellomar::testing {
namespace {

namespace fs = std::filesystem;

// The absolute path of the scene's folder (in the block files' include lines) varies with the
// temporary folder; the golden files hold this mark in its place.
constexpr std::string_view kFolderMark = "@SCENE_FOLDER@";

bool updating() {
    const char* update = std::getenv("VELLOMAR_UPDATE_GOLDEN");
    return update && std::string_view(update) == "1";
}

void replaceAll(std::string& text, const std::string& what, std::string_view with) {
    if (what.empty()) return;
    for (size_t at = text.find(what); at != text.npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The files a conversion wrote (and the command line's output), the folder's path replaced by the mark.
std::map<std::string, std::string> writtenFiles(const TempDir& dir, const std::string& drawing,
                                                const ProcessResult& cli) {
    std::map<std::string, std::string> files;
    std::string folder = dir.path().string() + "/";
    std::string canonical = fs::canonical(dir.path()).string() + "/";
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        std::string name = entry.path().filename().string();
        if (name == drawing) continue;
        std::string content = readFile(entry.path().string());
        replaceAll(content, canonical, std::string(kFolderMark) + "/");
        replaceAll(content, folder, std::string(kFolderMark) + "/");
        files[name] = content;
    }
    files["cli-output.txt"] = "exit " + std::to_string(cli.exitCode) + "\n" + cli.out + cli.err;
    return files;
}

std::map<std::string, std::string> goldenFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(folder, missing))
        files[entry.path().filename().string()] = readFile(entry.path().string());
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

std::vector<DrawingCase> goldenCases() {
    std::vector<DrawingCase> cases = exampleAndTestDrawings();
    // Real drawings whose output stays small: no TABLES section, R12 to 2018 from ezdxf, BricsCAD's
    // nested blocks, netDxf's many entity types and anonymous blocks.
    for (const char* name : {"assimp__wuson.dxf", "ezdxf_R12_AC1009.dxf", "ezdxf_R2000_AC1015.dxf",
                             "ezdxf_R2018_AC1032.dxf", "ezdxf__insert_bricscad_level_1.dxf", "netdxf__sample.dxf"})
        cases.push_back(corpusCase(name));
    return cases;
}

class Golden : public ::testing::TestWithParam<DrawingCase> {};

TEST_P(Golden, EveryOutputFileMatchesItsGoldenCopy) {
    const DrawingCase& c = GetParam();
    TempDir dir;
    ProcessResult cli = convertInFolder(c, dir, {"--basic-output"});
    std::map<std::string, std::string> written =
        writtenFiles(dir, fs::path(c.drawing).stem().string() + ".dxf", cli);
    fs::path golden = sourcePath("tests/e2e/golden/" + c.name);

    if (updating()) {
        fs::remove_all(golden);
        fs::create_directories(golden);
        for (const auto& [name, content] : written) writeFile((golden / name).string(), content);
        return;
    }
    std::map<std::string, std::string> expected = goldenFiles(golden);
    ASSERT_FALSE(expected.empty()) << "no golden files in " << golden << "; write them with VELLOMAR_UPDATE_GOLDEN=1";
    std::vector<std::string> writtenNames, expectedNames;
    for (const auto& entry : written) writtenNames.push_back(entry.first);
    for (const auto& entry : expected) expectedNames.push_back(entry.first);
    EXPECT_EQ(writtenNames, expectedNames);
    for (const auto& [name, content] : written) {
        auto it = expected.find(name);
        if (it == expected.end()) continue;
        EXPECT_TRUE(content == it->second) << name << " differs from its golden copy:\n"
                                           << unifiedDiff(name, content, it->second);
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, Golden, ::testing::ValuesIn(goldenCases()),
                         [](const ::testing::TestParamInfo<DrawingCase>& info) { return info.param.name; });

} // namespace
} // namespace vellomar::testing
