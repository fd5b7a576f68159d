#include "output/animation_ini.h"

#include "output/scene_state.h"
#include "foundation/numbers.h"
#include "foundation/output_file.h"
#include "output/scene_files.h"

#include <string>

namespace vellomar {
namespace {

// POV-Ray's settings files end a value at ";" (a comment) and drop blanks around it; such a name is
// quoted so that it still names the scene, in single quotes when it holds a double one.
std::string settingValue(std::string_view fileName) {
    bool plain = fileName.find_first_of(";\"'") == fileName.npos && !fileName.empty() && fileName.front() != ' ' &&
                 fileName.back() != ' ';
    if (plain) return std::string(fileName);
    const char quote = fileName.find('"') == fileName.npos ? '"' : '\'';
    return quote + std::string(fileName) + quote;
}

} // namespace

void writeAnimationIni(OutputSet& outputs, const SceneFiles& files, const SceneState& state) {
    OutputFile file(outputs, files.settings());
    // The scene file's own name, so that the settings name it whatever its extension.
    file.print("Input_File_Name=" + settingValue(files.sceneName()) + "\n");
    std::string frames = "Initial_Frame = 1\nFinal_Frame = ";
    appendInteger(frames, state.frameCount);
    frames += "\nInitial_Clock = 0\nFinal_Clock = 1";
    file.print(frames);
    file.close();
}

} // namespace vellomar
