#include "foundation/output_lock.h"

#include "foundation/errors.h"
#include "foundation/paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vellomar {
namespace {

constexpr std::chrono::milliseconds kPoll{25};

// Whether the open lock file is still the one its name gives: a run that lets its lock go removes
// the file, and a lock taken on the removed file guards nothing.
bool stillNamed(int fd, const std::string& path) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// The text of the lock file a run left, as far as it goes; the descriptor then stands at its end,
// where the new journal goes on.
std::string readAll(int fd) {
    std::string text;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    return text;
}

// "house.pov in /plans/": the scene of a lock file and its folder, as a person knows them.
std::string sceneAndFolder(const std::string& lockPath) {
    std::string scene = getFilePart(lockPath);
    scene.resize(scene.size() - std::string_view(".lock").size());
    std::string folder = getFolderPart(lockPath);
    return scene + " in " + (folder.empty() ? std::string("the current folder") : folder);
}

// Why the scene's files cannot be written, naming the folder rather than the lock file: "the
// folder out does not exist", "cannot write into the folder /srv/plans: Permission denied".
[[noreturn]] void throwFolderError(const std::string& lockPath, int error) {
    std::string folder = getFolderPart(lockPath);
    if (folder.size() > 1) folder.pop_back();
    std::string named = folder.empty() ? std::string("the current folder") : "the folder " + folder;
    if (error == ENOENT) throw ConversionError(ErrorKind::FileError, named + " does not exist");
    if (error == ENOTDIR) throw ConversionError(ErrorKind::FileError, folder + " is not a folder");
    throw ConversionError(ErrorKind::FileError, "cannot write into " + named + ": " + std::strerror(error));
}

} // namespace

std::string lockPathFor(const std::string& scenePath) { return scenePath + ".lock"; }

OutputLock::OutputLock(std::string path, std::chrono::milliseconds patience) : path_(std::move(path)) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == ELOOP) {
            // A symbolic link at the lock's name: no run's lock, and never written through.
            if (::unlink(path_.c_str()) == 0 || errno == ENOENT) continue;
        }
        if (fd < 0) throwFolderError(path_, errno);
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            throw ConversionError(ErrorKind::FileError, "cannot lock the scene's files: " + path_ + " is not a file");
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (stillNamed(fd, path_)) {
                fd_ = fd;
                leftover_ = readAll(fd);
                return;
            }
            ::close(fd);
            continue;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK && error != EINTR) throwFileError("lock", path_, error);
        if (std::chrono::steady_clock::now() >= deadline)
            throw ConversionError(ErrorKind::FileError, "another conversion is writing the same scene files (" +
                                                            sceneAndFolder(path_) + "); try again when it has finished");
        std::this_thread::sleep_for(kPoll);
    }
}

void OutputLock::note(std::string_view lines) {
    while (!lines.empty()) {
        ssize_t n = ::write(fd_, lines.data(), lines.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throwFileError("write", path_, errno);
        lines.remove_prefix(static_cast<size_t>(n));
    }
}

void OutputLock::clear() {
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) < 0) throwFileError("write", path_, errno);
    leftover_.clear();
}

FolderLock::FolderLock(const std::string& folder) {
    fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened cannot be written either: the commit says so.
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

OutputLock::~OutputLock() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str()); // while still locked, so that a waiting run sees a fresh file
    ::close(fd_);
}

} // namespace vellomar
