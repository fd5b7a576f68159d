#include "output/scene_neighbours.h"

#include "foundation/errors.h"
#include "foundation/paths.h"
#include "output/scene_files.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomar {
namespace {

// A scene the converter wrote is small: its includes, fallback textures and the view.
constexpr size_t kLargestScene = 64u << 20;

// The text of a regular file, at most `limit` bytes; empty for anything else (a FIFO, a device, a
// folder), which is never waited on.
std::string readRegularFile(const std::string& path, size_t limit) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        char buffer[65536];
        ssize_t n;
        while (text.size() < limit && (n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

// One string literal at the start of `text`, which it leaves after the literal; `escapes`: read
// every escape, as a string expression does, or only "\"", as a plain #include name.
bool readLiteral(std::string_view& text, bool escapes, std::string& out) {
    if (text.empty() || text.front() != '"') return false;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            text.remove_prefix(i + 1);
            return true;
        }
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || (escapes && text[i + 1] == '\\'))) c = text[++i];
        out += c;
    }
    return false;
}

std::string_view skipBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

// The name an #include line names, or nullopt for another line.
std::optional<std::string> includedFile(std::string_view line) {
    constexpr std::string_view kInclude = "#include";
    if (!line.starts_with(kInclude)) return std::nullopt;
    std::string_view rest = skipBlanks(line.substr(kInclude.size()));
    std::string name;
    if (readLiteral(rest, false, name)) return name;
    if (!rest.starts_with("concat(")) return std::nullopt;
    rest.remove_prefix(7);
    for (;;) {
        rest = skipBlanks(rest);
        if (!readLiteral(rest, true, name)) return std::nullopt;
        rest = skipBlanks(rest);
        if (rest.starts_with(")")) return name;
        if (!rest.starts_with(",")) return std::nullopt;
        rest.remove_prefix(1);
    }
}

std::string firstLine(std::string_view text) {
    std::string_view line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return std::string(line);
}

// Whether the scene of this path and text is one the converter wrote: it begins by including its
// own library, named in either output's way.
bool convertedScene(const std::string& path, std::string_view text) {
    std::optional<std::string> first = includedFile(firstLine(text));
    if (!first) return false;
    for (bool basic : {false, true})
        if (*first == getFilePart(SceneFiles(path, basic).library())) return true;
    return false;
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

} // namespace

std::vector<std::string> includedFiles(std::string_view sceneText) {
    std::vector<std::string> names;
    while (!sceneText.empty()) {
        size_t end = sceneText.find('\n');
        std::string_view line = sceneText.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (std::optional<std::string> name = includedFile(line)) names.push_back(std::move(*name));
        if (end == sceneText.npos) break;
        sceneText.remove_prefix(end + 1);
    }
    return names;
}

void refuseFilesOfOtherScenes(const SceneFiles& files, const std::vector<std::string>& outputs) {
    const std::string& folder = files.folder();
    std::set<std::string> ours; // by their names in the folder
    for (const std::string& output : outputs)
        if (output.starts_with(folder)) ours.insert(output.substr(folder.size()));
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.empty() ? "." : folder.c_str()));
    if (!dir) return; // the run has written into it: a folder it cannot list holds no scene it can read
    struct stat own {};
    const bool sceneThere = ::stat(files.scene().c_str(), &own) == 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string name = entry->d_name;
        if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".pov") != 0 || name == files.sceneName()) continue;
        const std::string path = folder + name;
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (sceneThere && info.st_dev == own.st_dev && info.st_ino == own.st_ino) continue; // the scene by another name
        std::string text = readRegularFile(path, kLargestScene);
        if (!convertedScene(path, text)) continue;
        for (const std::string& included : includedFiles(text)) {
            if (!ours.contains(included)) continue;
            throw ConversionError(ErrorKind::BadInput,
                                  included + " in " + (folder.empty() ? std::string("this folder") : folder) +
                                      " belongs to the scene " + name + ", which includes it: converting into " +
                                      files.sceneName() + " would change that scene; choose another scene name or folder");
        }
    }
}

} // namespace vellomar
