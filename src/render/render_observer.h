#pragma once

#include <string_view>

namespace vellomar::render {

// What a render tells its caller while it runs, and how the caller stops it. Called from the
// thread that runs the render.
class RenderObserver {
public:
    virtual ~RenderObserver() = default;

    // The share of the whole render done (0 to 1) and what POV-Ray does now ("Parsing",
    // "Rendering", "Frame 3 of 24").
    virtual void renderProgress(double fraction, std::string_view phase) = 0;
    // Asked several times a second; true stops POV-Ray and ends the render as cancelled.
    virtual bool cancelRequested() { return false; }
};

} // namespace vellomar::render
