/*
 * Renders a scene with POV-Ray to a binary PPM file, reads its pixels and puts colours into words.
 * renderPicture runs the program and hands the file to Picture::readPpm; a failed render, or a
 * file that does not have the expected form, gives an empty picture. Tests can then ask for a
 * pixel and compare its colourName.
 */
#include "support/picture.h"

#include "support/test_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace vellomar::testing {
namespace {

// The next number of a PPM header, passing over blanks and "#" comments.
bool headerNumber(const std::string& data, size_t& at, int& value) {
    // Blanks and comments can alternate, so the loop goes round until neither is next. A comment
    // is skipped up to its line end, which the next round passes over as a blank.
    for (;;) {
        while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at]))) ++at;
        if (at < data.size() && data[at] == '#') {
            while (at < data.size() && data[at] != '\n') ++at;
            continue;
        }
        break;
    }
    size_t start = at;
    value = 0;
    while (at < data.size() && std::isdigit(static_cast<unsigned char>(data[at]))) value = value * 10 + (data[at++] - '0');
    // False when no digit was found. Otherwise `at` stands just behind the number's last digit.
    return at > start;
}

} // namespace

// The size is set only after all checks have passed, so a picture given back early still reports
// empty().
Picture Picture::readPpm(const std::string& path) {
    Picture picture;
    // readFile throws for a file it cannot open; a missing picture is to come back empty instead.
    if (!std::filesystem::exists(path)) return picture;
    const std::string data = readFile(path);
    if (data.rfind("P6", 0) != 0) return picture;
    size_t at = 2;
    int width = 0, height = 0, maximum = 0;
    // A maximum of 255 means one byte a channel, which the size below counts on.
    if (!headerNumber(data, at, width) || !headerNumber(data, at, height) || !headerNumber(data, at, maximum) ||
        maximum != 255)
        return picture;
    // Exactly one: a pixel byte may have the value of a blank, so skipping more could eat into the
    // picture.
    ++at; // the one blank after the header
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
    if (data.size() < at + size) return picture;
    picture.width_ = width;
    picture.height_ = height;
    picture.pixels_.assign(data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + size));
    return picture;
}

// Points outside are moved to the nearest edge pixel. The picture must not be empty, as there is
// then no edge to move to. In a picture 64 wide, pixel (2, 1) starts at byte (64 + 2) * 3 = 198.
Rgb Picture::at(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
}

Picture renderPicture(const std::string& folder, const std::string& sceneFile, int width, int height,
                      ProcessResult* render) {
    const std::string output = sceneFile + ".ppm";
    ProcessResult result = renderWithPovray(folder, sceneFile,
                                            {"+W" + std::to_string(width), "+H" + std::to_string(height), "+FP",
                                             "+O" + output, "-A", "File_Gamma=1.0"});
    // Handed over before the check, so that a caller can show POV-Ray's messages when the render
    // failed.
    if (render) *render = result;
    if (!renderedCleanly(result)) return {};
    return Picture::readPpm((std::filesystem::path(folder) / output).string());
}

// Compares channels with the brightest one, not with fixed values, so (200, 40, 40) and (100, 20,
// 20) are both "red". The order counts: dark colours go first, then near-equal channels, so a mid
// grey is "white".
std::string colourName(const Rgb& c) {
    const int high = std::max({c.r, c.g, c.b});
    const int low = std::min({c.r, c.g, c.b});
    if (high < 40) return "black";
    auto strong = [&](int channel) { return channel > 0.7 * high; };
    auto weak = [&](int channel) { return channel < 0.35 * high; };
    if (low > 0.9 * high) return "white";
    if (strong(c.r) && weak(c.g) && weak(c.b)) return "red";
    if (strong(c.g) && weak(c.r) && weak(c.b)) return "green";
    if (strong(c.b) && weak(c.r) && weak(c.g)) return "blue";
    if (strong(c.r) && strong(c.g) && weak(c.b)) return "yellow";
    if (strong(c.r) && strong(c.b) && weak(c.g)) return "magenta";
    // Red need not be weak here: (160, 200, 200) is still "cyan".
    if (strong(c.g) && strong(c.b) && c.r < 0.85 * high) return "cyan";
    // Fills the gap between red and yellow: (200, 100, 0) has its green between 70 and 140.
    if (c.r == high && c.g > 0.35 * high && c.g < 0.7 * high && weak(c.b)) return "orange";
    return "other";
}

} // namespace vellomar::testing
