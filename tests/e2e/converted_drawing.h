#pragma once

#include "e2e/drawing_cases.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vellomar::testing {

// A drawing (its bytes, in either form) converted with the command line in a folder of its own,
// as <stem>.dxf into <stem>.pov, under the case's object name.
class ConvertedDrawing {
public:
    static constexpr std::string_view kFolderMark = "@SCENE_FOLDER@";

    ConvertedDrawing(const DrawingCase& c, const std::string& drawing, const std::vector<std::string>& options = {})
        : stem_(std::filesystem::path(c.drawing).stem().string()) {
        writeFile(dir_.file(stem_ + ".dxf"), drawing);
        std::vector<std::string> args{stem_ + ".dxf", "-o", stem_ + ".pov", "--name", c.objectName};
        args.insert(args.end(), options.begin(), options.end());
        ProcessResult cli = runCli(args, dir_.path().string());
        files_["cli-output.txt"] = markFolder("exit " + std::to_string(cli.exitCode) + "\n" + cli.out + cli.err);
        // The files in the folder and in its folders (the full output's block folder), by their
        // paths in it.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
            if (entry.is_directory()) continue;
            const std::string name = std::filesystem::relative(entry.path(), dir_.path()).string();
            if (name != stem_ + ".dxf") files_[name] = markFolder(readFile(entry.path().string()));
        }
    }

    // What it wrote and its output ("cli-output.txt"), the folder's path in them replaced by the mark.
    const std::map<std::string, std::string>& files() const { return files_; }
    std::vector<std::string> names() const {
        std::vector<std::string> names;
        for (const auto& [name, content] : files_) names.push_back(name);
        return names;
    }
    const TempDir& dir() const { return dir_; }
    std::string scene() const { return stem_ + ".pov"; }

private:
    std::string markFolder(std::string text) const {
        for (const std::string& folder : {std::filesystem::canonical(dir_.path()).string(), dir_.path().string()})
            for (size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
                text.replace(at, folder.size(), kFolderMark);
        return text;
    }

    TempDir dir_;
    std::string stem_;
    std::map<std::string, std::string> files_;
};

} // namespace vellomar::testing
