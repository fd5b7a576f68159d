/*
 * Writes the scene in the order POV-Ray parses it, since a name must be declared before the line
 * that uses it: charset and tube radius, texture library, fallback layers, block files, object
 * include, then the object itself. SceneFiles supplies the paths, and SceneState decides which
 * optional lines appear. Layer and block names are compared before the output is opened, so a
 * clash throws with no scene begun.
 */
#include "output/scene_file.h"

#include "foundation/numbers.h"
#include "foundation/output_file.h"
#include "foundation/paths.h"
#include "output/block_file_name.h"
#include "output/pov_identifier.h"
#include "output/pov_string.h"
#include "output/scene_files.h"
#include "output/scene_state.h"
#include "output/texture_library.h"
#include "output/wire_text.h"

#include <algorithm>

namespace vellomar {
namespace {

constexpr std::string_view kPhotonSettings =
    "global_settings { photons { gather 20, 100 radius 0.2, 2, 0.2 autostop 45 } }";

std::string includeLine(std::string_view file) { return "#include " + povIncludeName(file); }

// The #ifndef lets a declaration from the library win over the fallback. GLASS has its own branch
// because it is declared as a material with an interior, which a texture cannot hold.
void writeFallback(OutputFile& scene, const std::string& layer) {
    std::string id = povIdentifier(layer);
    if (layer == "GLASS") {
        scene.print("#ifndef (" + id + ")");
        scene.write(glassMaterial(id));
        scene.print("#end");
    } else {
        scene.print("#ifndef (" + id + ") #declare " + id + " = texture { pigment { color rgb 1 } } #end");
    }
}

} // namespace

void writeSceneFile(OutputSet& outputs, const SceneFiles& files, std::string_view objectName,
                    const SceneState& state, const std::vector<std::string>& fallbackLayers,
                    const std::vector<std::string>& viewLines) {
    for (const std::string& layer : fallbackLayers)
        if (std::find(state.blockNames.begin(), state.blockNames.end(), layer) != state.blockNames.end())
            throwBlockLayerClash(layer);
    OutputFile scene(outputs, files.scene());
    // Before the strings are read: POV-Ray 3.7 takes them as ASCII otherwise.
    if (state.utf8Strings) scene.print("global_settings { charset utf8 }");
    // The tubes of the lines, which the include and block files draw only where it is declared.
    if (state.wireRadius > 0) scene.print("#declare " + std::string(kWireRadius) + " = " + formatDouble(state.wireRadius) + ";");
    scene.print(includeLine(getFilePart(files.library())));
    // These follow the library because each #ifndef sees only what has been parsed so far; placed
    // earlier, the fallbacks would be declared even for layers the library has.
    for (const std::string& layer : fallbackLayers) writeFallback(scene, layer);
    for (const std::string& name : state.blockNames)
        scene.print(includeLine(files.blockInclude(blockFileName(name, files))));
    scene.print(includeLine(getFilePart(files.include())));
    if (state.photonsUsed) scene.print(kPhotonSettings);
    scene.print("object { " + povIdentifier(objectName) + " }\n");
    if (state.cameraDeclared && !state.cameraChosen) scene.print("camera { RayXCam }");
    for (const std::string& line : viewLines) scene.print(line);
    scene.close();
}

} // namespace vellomar
