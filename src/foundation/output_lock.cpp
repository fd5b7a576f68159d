#include "foundation/output_lock.h"

#include "foundation/errors.h"

#include <cerrno>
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

} // namespace

std::string lockPathFor(const std::string& scenePath) { return scenePath + ".lock"; }

OutputLock::OutputLock(std::string path, std::chrono::milliseconds patience) : path_(std::move(path)) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) throwFileError("create", path_, errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (stillNamed(fd, path_)) {
                fd_ = fd;
                return;
            }
            ::close(fd);
            continue;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK && error != EINTR) throwFileError("lock", path_, error);
        if (std::chrono::steady_clock::now() >= deadline)
            throw ConversionError(ErrorKind::FileError,
                                  "another conversion is writing the same scene files (it holds " + path_ +
                                      "); try again when it has finished");
        std::this_thread::sleep_for(kPoll);
    }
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
