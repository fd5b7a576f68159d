#include "output/animation_ini.h"

#include "output/scene_state.h"
#include "foundation/numbers.h"
#include "foundation/output_file.h"
#include "foundation/paths.h"

#include <string>

namespace vellomar {
namespace {

// POV-Ray's settings files end a value at ";" (a comment) and drop blanks around it; such a name is
// quoted so that it still names the scene.
std::string settingValue(std::string_view fileName) {
    bool plain = fileName.find(';') == fileName.npos && !fileName.empty() && fileName.front() != ' ' &&
                 fileName.back() != ' ';
    if (plain) return std::string(fileName);
    std::string quoted = "\"";
    quoted.append(fileName);
    quoted += '"';
    return quoted;
}

} // namespace

void writeAnimationIni(OutputSet& outputs, std::string_view outputPath, const SceneState& state) {
    std::string path = withoutExtension(outputPath) + ".ini";
    OutputFile file(outputs, path);
    // The scene file's own name, so that the settings name it whatever its extension.
    file.print("Input_File_Name=" + settingValue(getFilePart(outputPath)) + "\n");
    std::string frames = "Initial_Frame = 1\nFinal_Frame = ";
    appendInteger(frames, state.frameCount);
    frames += "\nInitial_Clock = 0\nFinal_Clock = 1";
    file.print(frames);
    file.close();
}

} // namespace vellomar
