/*
 * Tells whether POV-Ray on this machine would find a font file, and from that picks the default
 * font for a scene. The search tries the scene's folder, then the library folders named in
 * POV-Ray's settings files, which are read again for each search that gets that far.
 */
#include "output/font_file.h"

#include "foundation/conversion_options.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace vellomar {
namespace {

namespace fs = std::filesystem;

// The error_code form makes a missing or unreachable path count as no file instead of throwing.
bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The Library_Path values of a POV-Ray settings file ("Library_Path=/usr/share/povray-3.7/include").
void addLibraryPaths(const fs::path& ini, std::vector<fs::path>& paths) {
    std::ifstream in(ini);
    constexpr std::string_view kKey = "Library_Path=";
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(kKey)) continue;
        std::string value = line.substr(kKey.size());
        // The carriage return goes first; otherwise a closing quote would not be the last
        // character and the quotes would stay.
        if (!value.empty() && value.back() == '\r') value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (!value.empty()) paths.emplace_back(value);
    }
}

std::vector<fs::path> libraryPaths() {
    std::vector<fs::path> paths;
    addLibraryPaths("/etc/povray/3.7/povray.ini", paths);
    if (const char* home = std::getenv("HOME")) addLibraryPaths(fs::path(home) / ".povray/3.7/povray.ini", paths);
    if (paths.empty()) paths.emplace_back("/usr/share/povray-3.7/include");
    return paths;
}

} // namespace

bool povrayFindsFont(std::string_view font, const std::string& sceneFolder) {
    if (font.empty()) return false;
    const fs::path name{std::string(font)};
    // A Windows path ("c:\windows\fonts\arial.ttf") is no path of this machine.
    if (font.find('\\') != font.npos) return false;
    if (name.is_absolute()) return isFile(name);
    const fs::path folder = sceneFolder.empty() ? fs::path(".") : fs::path(sceneFolder);
    if (isFile(folder / name)) return true;
    // Only a bare file name is looked up in the libraries; "fonts/a.ttf" stops here.
    if (font.find('/') != font.npos) return false;
    for (const fs::path& library : libraryPaths())
        if (isFile(library / name)) return true;
    return false;
}

std::string defaultFontHere(const std::string& sceneFolder) {
    // The shipped font is chosen only when it is found and the default is not; with neither found,
    // the default's name is returned.
    if (povrayFindsFont(kDefaultFontFile, sceneFolder) || !povrayFindsFont(kShippedFont, sceneFolder))
        return std::string(kDefaultFontFile);
    return std::string(kShippedFont);
}

} // namespace vellomar
