#pragma once

#include "support/processes.h"
#include "support/test_files.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vellomar::testing {

// A drawing that a test converts as a user would: with the command line, in a folder of its own.
struct DrawingCase {
    std::string name;    // of the test and of the golden folder; letters, digits and "_"
    std::string drawing; // path below the source folder
    std::string objectName;

    friend void PrintTo(const DrawingCase& c, std::ostream* out) { *out << c.drawing; }
};

inline std::string caseName(std::string text) {
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return text;
}

// The .dxf files of a folder below the source folder, by name.
inline std::vector<std::filesystem::path> drawingsIn(const std::string& folder) {
    std::vector<std::filesystem::path> found;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(sourcePath(folder), missing))
        if (entry.path().extension() == ".dxf") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

inline bool isBinaryDxf(const std::filesystem::path& path) {
    return readFile(path.string()).rfind("AutoCAD Binary DXF", 0) == 0;
}

// Every example drawing and every drawing kept for the end-to-end tests; the drawing of awkward
// names is declared under an awkward object name too.
inline std::vector<DrawingCase> exampleAndTestDrawings() {
    std::vector<DrawingCase> cases;
    for (const auto& path : drawingsIn("examples"))
        cases.push_back({"example_" + caseName(path.stem().string()), "examples/" + path.filename().string(),
                         path.stem().string()});
    for (const auto& path : drawingsIn("tests/e2e/drawings"))
        cases.push_back({caseName(path.stem().string()), "tests/e2e/drawings/" + path.filename().string(),
                         path.stem() == "awkward_names" ? "my house" : path.stem().string()});
    return cases;
}

inline DrawingCase corpusCase(const std::filesystem::path& path) {
    return {"corpus_" + caseName(path.stem().string()), "tests/corpus/" + path.filename().string(), "drawing"};
}

// Converts the drawing in `dir` as <stem>.dxf into <stem>.pov, with further options; the command
// line's output.
inline ProcessResult convertInFolder(const DrawingCase& c, const TempDir& dir,
                                     const std::vector<std::string>& options = {}) {
    std::filesystem::path source(c.drawing);
    std::string stem = source.stem().string();
    writeFile(dir.file(stem + ".dxf"), readFile(sourcePath(c.drawing)));
    std::vector<std::string> args{stem + ".dxf", "-o", stem + ".pov", "--name", c.objectName};
    args.insert(args.end(), options.begin(), options.end());
    return runCli(args, dir.path().string());
}

inline std::string scenePath(const DrawingCase& c) {
    return std::filesystem::path(c.drawing).stem().string() + ".pov";
}

} // namespace vellomar::testing
