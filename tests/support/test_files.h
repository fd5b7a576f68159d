#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace vellomar::testing {

// A fresh folder under the system's temporary folder, removed with its content at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

std::string readFile(const std::string& path);
// Every entry of a folder (not of its subfolders) by name, with the file's content, or "-> target"
// for a symbolic link and "<folder>" for a folder.
std::map<std::string, std::string> folderContent(const std::filesystem::path& folder);
void writeFile(const std::string& path, std::string_view content);

// DXF text from lines joined with CR LF: dxfText({"  0", "SECTION", ...}).
std::string dxfText(std::initializer_list<std::string_view> lines);

// The folder of the test sources (fixtures, golden files, the examples).
std::string sourcePath(std::string_view relative);

} // namespace vellomar::testing
