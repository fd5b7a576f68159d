#pragma once

#include "render/render_request.h"
#include "run/conversion_run.h"

#include <optional>
#include <string>
#include <vector>

namespace vellomar {

// What --render, --size and --frames ask for.
struct RenderChoice {
    bool render = false;
    std::string picture; // empty: beside the scene
    render::RenderSettings settings;
    bool frames = false;
    std::optional<render::FrameRange> range;
    int jobs = 0; // POV-Rays side by side for the frames; 0: the default
};

// An integer in decimal digits, with a minus sign or without, and nothing else.
std::optional<int> parseNumber(std::string_view text);
// "800x600": the size; nullopt for anything else or a side outside 1..16384.
std::optional<render::RenderSettings> parseRenderSize(std::string_view text);

// True when the program that renders can be found; otherwise says so on standard error.
bool checkRendererPresent();

// The animation settings file of a scene just converted; nullopt, said on standard error, when
// the drawing has no camera path.
std::optional<std::string> findAnimationSettings(const RunResult& converted);

// "Rendered 24 frames: fly01.png ... fly24.png" on standard output.
void reportFrames(const std::vector<std::string>& pictures);

// Renders the scene just converted, or with --frames every frame of its animation, showing
// POV-Ray's progress on standard error when that is a terminal. The exit status: 0, 1 on
// failure, 130 when interrupted.
int renderConverted(const RunResult& converted, const RenderChoice& choice, bool progressOnTerminal);

} // namespace vellomar
