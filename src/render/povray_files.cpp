/*
 * Writes the scene and file names of a run in the form POV-Ray's options take. povrayQuoted
 * chooses the bare or a quoted form, and fileOption turns its refusal into a RenderError.
 * sceneInputOption and shownFileName share one spelling of the descriptor, so what the first hands
 * over the second can recognise in messages.
 */
#include "render/povray_files.h"

#include "render/render_error.h"

#include <algorithm>

namespace vellomar::render {
namespace {

// Bytes from 0x80 up fail either way: as negative values where char is signed, as values above
// 0x7F where it is not.
bool printableAscii(char c) { return c >= 0x20 && c < 0x7F; }

bool plain(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._-+/").find(c) != std::string_view::npos;
}

} // namespace

std::string sceneInputOption() { return "+I/dev/fd/" + std::to_string(kSceneDescriptor); }

std::optional<std::string> povrayQuoted(std::string_view fileName) {
    if (!std::all_of(fileName.begin(), fileName.end(), printableAscii)) return std::nullopt;
    // A name that begins with a sign would read as an option of its own in a settings file.
    if (!fileName.empty() && std::all_of(fileName.begin(), fileName.end(), plain) && fileName.front() != '+' &&
        fileName.front() != '-')
        return std::string(fileName);
    bool doubleQuote = fileName.find('"') != fileName.npos, singleQuote = fileName.find('\'') != fileName.npos;
    if (doubleQuote && singleQuote) return std::nullopt;
    // A name such as a"b.png goes into single quotes; a blank or an empty name goes into double
    // ones.
    const char quote = doubleQuote ? '\'' : '"';
    return quote + std::string(fileName) + quote;
}

std::string fileOption(std::string_view option, std::string_view fileName) {
    std::optional<std::string> quoted = povrayQuoted(fileName);
    if (!quoted)
        throw RenderError(RenderErrorKind::Failed, "POV-Ray cannot be handed the file name " + std::string(fileName) +
                                                       ": it holds both quote characters or bytes outside ASCII");
    return std::string(option) + *quoted;
}

std::string shownFileName(std::string_view reported, std::string_view sceneFile) {
    // Dropping the two characters "+I" leaves the bare name "/dev/fd/3" to compare with.
    const std::string descriptor = sceneInputOption().substr(2);
    return std::string(reported == descriptor ? sceneFile : reported);
}

} // namespace vellomar::render
