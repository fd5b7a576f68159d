#pragma once

#include "convert/text_encoding.h"
#include "foundation/repeated_warnings.h"

namespace vellomar {

// The part of a run's state that the parametric objects read and write.
struct ObjectState {
    int indentLevel = 0;      // the level the text of an object or the camera is written at
    bool photonsUsed = false; // an object asked for photons: the scene needs the photon settings
    RepeatedWarnings warnings;
    long textObjects = 0;     // text objects written: the scene needs their font file
    bool lightFound = false;  // the drawing has a light source of its own
    TextEncoding textEncoding; // how the drawing's texts are written, from its header
    bool utf8Strings = false;  // strings written in UTF-8: the scene says so (charset utf8)
};

} // namespace vellomar
