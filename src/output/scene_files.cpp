/*
 * Derives the side file names once, in the constructor, from the scene path; the accessors then
 * only append suffixes to the stored base or block folder.
 */
#include "output/scene_files.h"

#include "foundation/paths.h"
#include "output/pov_identifier.h"
#include "output/pov_string.h"

#include <filesystem>

namespace vellomar {
namespace {

// Longer names are refused by the file systems of Linux, Windows and macOS alike; the longest side
// file, with its backup, adds "T.inc.bak" to the base.
constexpr size_t kMaxFileName = 255;
constexpr size_t kLongestSuffix = 9;

} // namespace

// Only the name is escaped, never the folder in front of it. The block folder is set last because
// it is built from the base, which the line before may replace.
SceneFiles::SceneFiles(std::string_view scenePath, bool basicOutput)
    : scene_(scenePath), folder_(getFolderPart(scenePath)), base_(withoutExtension(scenePath)) {
    std::string name = getFilePart(base_);
    if (!basicOutput && !povrayOpensFileName(name)) base_ = folder_ + escapedPovName(name, kMaxFileName - kLongestSuffix);
    blockFolder_ = basicOutput ? folder_ : base_ + "-blocks/";
}

// The block folder begins with the scene's folder in both outputs, so cutting that prefix leaves a
// relative name: "out/house-blocks/DOOR.inc" becomes "house-blocks/DOOR.inc".
std::string SceneFiles::blockInclude(std::string_view fileName) const {
    return blockFile(fileName).substr(folder_.size());
}

std::vector<std::string> SceneFiles::earlierSideFiles(bool blockFolder) const {
    std::vector<std::string> files{settings(), pathFile('c'), pathFile('t'), pathFile('s')};
    std::error_code error;
    if (!blockFolder || blockFolder_ == folder_) return files;
    // The final "/" must go before symlink_status looks at the path, because with it a link would
    // be resolved to the folder it points to.
    std::string folder = blockFolder_.substr(0, blockFolder_.size() - 1);
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, error))) return files;
    for (const auto& entry : std::filesystem::directory_iterator(blockFolder_, error)) {
        std::string name = entry.path().filename().string();
        if (name.ends_with(".inc")) files.push_back(blockFolder_ + name);
    }
    return files;
}

std::string SceneFiles::sceneName() const { return getFilePart(scene_); }

std::string SceneFiles::baseName() const { return getFilePart(base_); }

bool SceneFiles::povrayOpensSideFiles() const { return povrayOpensFileName(baseName()); }

} // namespace vellomar
