/*
 * Reads an animation's scene, frame range and clock range from its settings file, and turns them
 * into POV-Ray command line options. Reading is lenient: lines without "=", unknown keys and
 * unreadable numbers are passed over, and only a file that cannot be opened is an error. The
 * remaining functions check a requested frame range against the animation and build the picture
 * name of a single frame.
 */
#include "render/animation_frames.h"

#include "render/render_error.h"
#include "foundation/paths.h"

#include "foundation/plain_text.h"

#include <cctype>
#include <charconv>
#include <fstream>

namespace vellomar::render {
namespace {

// The casts matter: std::tolower is undefined for a negative char, which a byte above 127 can be.
bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A setting's value: in quotes as written, or up to a comment (";"), without the blanks around it.
// A quoted value runs to the last quote of its kind, so that a name holding both quote characters
// (which the converter writes in single quotes) is read whole.
std::string_view settingValue(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && (text.front() == '"' || text.front() == '\'')) {
        // A lone opening quote finds itself at position 0; the value is then read as unquoted
        // text, with the quote kept.
        size_t end = text.rfind(text.front());
        if (end > 0) return text.substr(1, end - 1);
    }
    return trimmed(text.substr(0, text.find(';')));
}

} // namespace

Animation readAnimation(const std::string& settingsFile) {
    std::ifstream in(settingsFile);
    if (!in) throw RenderError(RenderErrorKind::Failed, "cannot read the animation settings " + settingsFile);
    Animation animation;
    std::string line;
    while (std::getline(in, line)) {
        std::string_view text = line;
        size_t equals = text.find('=');
        if (equals == text.npos) continue;
        std::string_view key = trimmed(text.substr(0, equals));
        std::string_view value = settingValue(text.substr(equals + 1));
        if (sameKey(key, "Input_File_Name")) {
            // The scene is named relative to the settings file, not to the working directory:
            // "anim/house.ini" naming "house.pov" gives "anim/house.pov".
            if (!value.empty()) animation.scene = getFolderPart(settingsFile) + std::string(value);
            continue;
        }
        if (sameKey(key, "Initial_Clock") || sameKey(key, "Final_Clock")) {
            double clock = 0;
            // A value that is no number leaves the field as it was. from_chars ignores the locale,
            // so the decimal point is a dot everywhere, and it takes no leading "+".
            if (std::from_chars(value.data(), value.data() + value.size(), clock).ec != std::errc()) continue;
            (sameKey(key, "Initial_Clock") ? animation.clockStart : animation.clockEnd) = clock;
            continue;
        }
        int number = 0;
        if (std::from_chars(value.data(), value.data() + value.size(), number).ec != std::errc()) continue;
        // When a key occurs more than once, the last readable value stands.
        if (sameKey(key, "Initial_Frame")) animation.frames.first = number;
        if (sameKey(key, "Final_Frame")) animation.frames.last = number;
    }
    return animation;
}

FrameRange readFrameRange(const std::string& settingsFile) { return readAnimation(settingsFile).frames; }

// Frames 1 to 48 with a clock from 0 to 1 give +KFI1, +KFF48, +KI0 and +KF1.
std::vector<std::string> animationOptions(const Animation& animation) {
    auto number = [](double value) {
        char text[32];
        // to_chars writes the shortest text that reads back as the same double, at most 24
        // characters, so the buffer cannot run out.
        auto end = std::to_chars(text, text + sizeof text, value).ptr;
        return std::string(text, end);
    };
    return {"+KFI" + std::to_string(animation.frames.first), "+KFF" + std::to_string(animation.frames.last),
            "+KI" + number(animation.clockStart), "+KF" + number(animation.clockEnd)};
}

// Both ranges include their ends, and a reversed range is refused too. Frames 40 to 50 of an
// animation from 1 to 48 throw, although some of them exist.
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
    // A dot before the last slash belongs to a folder, so "out.d/frame" has no extension to
    // replace and gets the new one appended.
    std::string_view stem = dot == path.npos || (slash != path.npos && dot < slash) ? path : path.substr(0, dot);
    return std::string(stem) + std::string(extension);
}

// Pads the frame number with zeros to the width of the last frame's, so that the names sort in
// frame order: "house.png", frame 7 of 120, becomes "house007.png". A longer number is never cut.
std::string framePictureName(std::string_view base, int frame, int lastFrame) {
    size_t digits = std::to_string(lastFrame).size();
    std::string number = std::to_string(frame);
    if (number.size() < digits) number.insert(0, digits - number.size(), '0');
    std::string stem = withExtension(base, "");
    // The stem is a prefix of the base, so what follows it is the original extension, or nothing
    // when there was none.
    return stem + number + std::string(base.substr(stem.size()));
}

} // namespace vellomar::render
