#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vellomar::render {

struct RenderSettings {
    int width = 800;
    int height = 600;
    bool antialias = true;
};

// One picture of a scene, rendered with POV-Ray's own threads.
struct PictureRequest {
    std::string scene;   // the .pov file; POV-Ray runs in its folder
    std::string picture; // the PNG to write; empty: beside the scene, with ".png"
    RenderSettings settings;
    int threads = 0; // POV-Ray's threads; 0: pictureThreads()
};

// Frames first to last, both included, as POV-Ray numbers them (+SF/+EF).
struct FrameRange {
    int first = 1;
    int last = 1;
};

// Frames of an animation through its settings file, one single-threaded POV-Ray per frame and
// several at once: POV-Ray parses every frame anew on one thread, so whole frames side by side
// keep all cores busy where its own threads wait for the parser.
struct FramesRequest {
    std::string settingsFile; // the .ini; POV-Ray runs in its folder
    std::string pictureBase;  // "out/fly.png" gives out/fly01.png ...; empty: its scene's path with ".png"
    RenderSettings settings;
    std::optional<FrameRange> frames; // a part of the animation; all of its frames when absent
    int jobs = 0;                     // POV-Ray processes at once; 0: defaultFrameJobs() for the scene
};

struct RenderResult {
    bool cancelled = false;
    std::vector<std::string> pictures; // the files written, in frame order
};

} // namespace vellomar::render
