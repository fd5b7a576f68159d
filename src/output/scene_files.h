#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vellomar {

// The names of a scene's files, all made here from the scene file's path. The side files are named
// from the base path (the scene path without its last four characters) followed by a suffix:
// SCENE.inc, SCENET.inc, SCENEc.path, SCENE.ini.
//
// POV-Ray opens no file whose name holds other than printable ASCII (povrayOpensFileName). In the
// full output a scene whose name it could not open has its side files named after the escaped
// form of the name instead ("Küche.pov": "V_K_C3_BCche.inc", "V_K_C3_BCcheT.inc", ...), so
// that the scene's includes and path files open; the scene file keeps its name, which the renderer
// hands to POV-Ray as an open descriptor. The basic output keeps the names from the scene's name.
//
// Block files are the scene's own: the full output keeps them in a folder of the scene's own,
// the base path followed by "-blocks" (house-blocks/DOOR.inc), so that two scenes in one folder
// never share one; the basic output writes them beside the scene, as its rules say.
class SceneFiles {
public:
    SceneFiles(std::string_view scenePath, bool basicOutput);

    const std::string& scene() const { return scene_; }
    const std::string& folder() const { return folder_; } // with its "/", or empty
    std::string sceneName() const;                        // the scene file's name in its folder
    const std::string& base() const { return base_; }
    std::string baseName() const; // the base's name in the folder

    std::string include() const { return base_ + ".inc"; }
    std::string library() const { return base_ + "T.inc"; }
    std::string settings() const { return base_ + ".ini"; }
    // kind: 'c', 't' or 's'.
    std::string pathFile(char kind) const { return base_ + kind + ".path"; }

    // The folder of the block files (with its "/", or empty), and a block file's path and its name
    // as the scene includes it, relative to the scene's folder, from the file name blockFileName
    // gives.
    const std::string& blockFolder() const { return blockFolder_; }
    std::string blockFile(std::string_view fileName) const { return blockFolder_ + std::string(fileName); }
    std::string blockInclude(std::string_view fileName) const;

    // Whether POV-Ray can open every file of the scene by its name: false for the basic output of
    // a scene whose name it cannot open.
    bool povrayOpensSideFiles() const;

    // The files an earlier result of this scene may hold that a run need not write again: its path
    // files and animation settings, and with `blockFolder` in the full output the block files of
    // its block folder (a real folder: a link at its name is never followed).
    std::vector<std::string> earlierSideFiles(bool blockFolder) const;

private:
    std::string scene_;
    std::string folder_;
    std::string base_;
    std::string blockFolder_;
};

} // namespace vellomar
