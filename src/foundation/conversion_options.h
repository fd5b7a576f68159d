#pragma once

#include "foundation/view_request.h"

#include <optional>
#include <string>
#include <string_view>

namespace vellomar {

// The font file of text objects unless the user names another.
inline constexpr std::string_view kDefaultFontFile = "c:\\windows\\fonts\\arial.ttf";

// The crease angle of smooth shading unless the user names another, in degrees: the angle CAD
// programs and mesh tools take by default.
inline constexpr double kDefaultCreaseAngle = 30;

// The settings of one conversion, taken when it starts and passed down unchanged: what the window's
// check boxes and the command line's options say.
struct ConversionOptions {
    bool layerTextures = true;   // "Indicate textures by layers": objects carry their layer's surface line
    bool newTextureFile = true;  // "Create new texture file": the texture library is written
    bool newBlockFiles = true;   // "Create new block files": the block files are written anew
    bool blockFileOnly = false;  // "Create block file only": no scene file is written
    std::string fontFile{kDefaultFontFile};
    // The basic output: only what the drawing's 3DFACEs, polygon meshes, block references and the
    // program's own objects give, written as the basic rules say (mends of wrong results included),
    // without what the full output adds for drawings as CAD programs write them.
    bool basicOutput = false;
    // The full output shades meshes smooth across edges whose faces meet at less than this angle
    // (degrees); 0 shades them flat.
    double creaseAngle = kDefaultCreaseAngle;
    // Lines (LINE, ARC, CIRCLE, polylines, SPLINE) are drawn as thin tubes in the full output when
    // the drawing has no surface at all, and always when asked; their radius, 0 for one from the
    // size of what is drawn.
    bool wires = false;
    double wireRadius = 0;
    // The camera of the full output's scene, when the user chose one: it replaces the default view
    // and the drawing's own camera.
    std::optional<ViewRequest> view;
};

} // namespace vellomar
