/*
 * Serves a drawing's bytes from a file descriptor or, when fd_ is negative, from text_; both read
 * calls branch on that. read moves a position, the kernel's or textPos_, while readAt takes its
 * own offset and moves neither. A file read may fall short of room before the end.
 */
#include "dxf/dxf_file.h"

#include "foundation/errors.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomar {

DxfFile::DxfFile(std::string path) : path_(std::move(path)) {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throwFileError("open", path_, errno);
    struct stat info {};
    if (::fstat(fd_, &info) == 0) {
        // Opening a directory read-only succeeds, so it is refused here; the destructor does not
        // run after a throw, hence the close by hand.
        if (S_ISDIR(info.st_mode)) {
            ::close(fd_);
            fd_ = -1;
            throwFileError("read", path_, EISDIR);
        }
        size_ = static_cast<uint64_t>(info.st_size);
        seekable_ = S_ISREG(info.st_mode);
    }
}

DxfFile::DxfFile(const DxfFile& source, uint64_t offset) : path_(source.path_), size_(source.size_) {
    if (source.fd_ < 0) {
        // Clamped because substr throws past the end; a larger offset leaves an empty text.
        text_ = source.text_.substr(std::min<uint64_t>(offset, source.text_.size()));
        return;
    }
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throwFileError("open", path_, errno);
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
        // Saved first, as close may change errno.
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        throwFileError("read", path_, error);
    }
}

size_t DxfFile::readAt(uint64_t offset, char* to, size_t room) const {
    if (fd_ < 0) {
        if (offset >= text_.size()) return 0;
        // With 10 bytes, offset 8 and room 4, this gives 2.
        size_t n = std::min<uint64_t>(room, text_.size() - offset);
        std::memcpy(to, text_.data() + offset, n);
        return n;
    }
    for (;;) {
        ssize_t n = ::pread(fd_, to, room, static_cast<off_t>(offset));
        if (n >= 0) return static_cast<size_t>(n);
        if (errno != EINTR) throwFileError("read", path_, errno);
    }
}

DxfFile::DxfFile(std::string name, std::string text)
    : path_(std::move(name)), text_(std::move(text)), size_(text_.size()) {}

DxfFile::~DxfFile() {
    if (fd_ >= 0) ::close(fd_);
}

size_t DxfFile::read(char* to, size_t room) {
    if (fd_ < 0) {
        size_t n = std::min(room, text_.size() - textPos_);
        std::memcpy(to, text_.data() + textPos_, n);
        textPos_ += n;
        return n;
    }
    for (;;) {
        ssize_t n = ::read(fd_, to, room);
        if (n >= 0) return static_cast<size_t>(n);
        // An interrupted call has read nothing, so it is simply repeated.
        if (errno != EINTR) throwFileError("read", path_, errno);
    }
}

} // namespace vellomar
