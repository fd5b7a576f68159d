#pragma once

#include "support/processes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vellomar::testing {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A picture POV-Ray rendered, read from its PPM file; empty when there is none.
class Picture {
public:
    static Picture readPpm(const std::string& path);

    bool empty() const { return width_ == 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const;
    // Row by row from the top, three bytes (red, green, blue) a pixel.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

// Renders a scene with the real POV-Ray from its folder into <scene>.ppm, without antialiasing and
// without gamma correction (each channel as the scene computes it), and reads the picture;
// `render` (when given) gets POV-Ray's result.
Picture renderPicture(const std::string& folder, const std::string& sceneFile, int width, int height,
                      ProcessResult* render = nullptr);

// A rendered colour in words, for checks and their messages: "red", "green", "blue", "yellow",
// "magenta", "cyan", "orange", "white", "black", or "other". The shading of lit surfaces changes
// how bright a colour is, not which of these it is.
std::string colourName(const Rgb& colour);

} // namespace vellomar::testing
