/*
 * Helpers for tests that work on real files: a temporary folder that lives as long as its object,
 * whole-file reading and writing, a folder's content as a map, and DXF text. Files are read and
 * written in binary mode, so CR LF line ends stay as they are.
 */
#include "support/test_files.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace vellomar::testing {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("vellomar-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A process that ended early may have left a folder under the same process id and number.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing, which must not happen in a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The map is sorted by name, so two results compare equal whatever order the folder is listed in.
std::map<std::string, std::string> folderContent(const std::filesystem::path& folder) {
    std::map<std::string, std::string> content;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // Links are tested first because is_directory follows them, and a link to a folder would
        // be shown as a folder.
        if (entry.is_symlink()) content[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
        else if (entry.is_directory()) content[name] = "<folder>";
        else content[name] = readFile(entry.path().string());
    }
    return content;
}

// Replaces earlier content; the parent folder must exist.
void writeFile(const std::string& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// The last line gets its CR LF too, so texts can be joined directly.
std::string dxfText(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text.append(line);
        text += "\r\n";
    }
    return text;
}

std::string sourcePath(std::string_view relative) { return std::string(VELLOMAR_SOURCE_DIR) + "/" + std::string(relative); }

} // namespace vellomar::testing
