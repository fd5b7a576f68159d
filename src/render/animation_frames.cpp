#include "render/animation_frames.h"

#include "render/render_error.h"

#include "foundation/plain_text.h"

#include <cctype>
#include <charconv>
#include <fstream>

namespace vellomar::render {
namespace {

bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

FrameRange readFrameRange(const std::string& settingsFile) {
    std::ifstream in(settingsFile);
    if (!in) throw RenderError(RenderErrorKind::Failed, "cannot read the animation settings " + settingsFile);
    FrameRange range;
    std::string line;
    while (std::getline(in, line)) {
        std::string_view text = line;
        text = text.substr(0, text.find(';')); // a comment
        size_t equals = text.find('=');
        if (equals == text.npos) continue;
        std::string_view key = trimmed(text.substr(0, equals));
        std::string_view value = trimmed(text.substr(equals + 1));
        int number = 0;
        if (std::from_chars(value.data(), value.data() + value.size(), number).ec != std::errc()) continue;
        if (sameKey(key, "Initial_Frame")) range.first = number;
        if (sameKey(key, "Final_Frame")) range.last = number;
    }
    return range;
}

void checkFramesInAnimation(FrameRange frames, FrameRange animation) {
    if (frames.first > frames.last || frames.first < animation.first || frames.last > animation.last)
        throw RenderError(RenderErrorKind::Failed, "frames " + std::to_string(frames.first) + " to " +
                                                       std::to_string(frames.last) + " are not all in the animation (frames " +
                                                       std::to_string(animation.first) + " to " +
                                                       std::to_string(animation.last) + ")");
}

std::string withExtension(std::string_view path, std::string_view extension) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    std::string_view stem = dot == path.npos || (slash != path.npos && dot < slash) ? path : path.substr(0, dot);
    return std::string(stem) + std::string(extension);
}

std::string framePictureName(std::string_view base, int frame, int lastFrame) {
    size_t digits = std::to_string(lastFrame).size();
    std::string number = std::to_string(frame);
    if (number.size() < digits) number.insert(0, digits - number.size(), '0');
    std::string stem = withExtension(base, "");
    return stem + number + std::string(base.substr(stem.size()));
}

} // namespace vellomar::render
