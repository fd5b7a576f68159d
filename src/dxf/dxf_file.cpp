/*
 * Hands out the bytes of a drawing in forward chunks, either from a descriptor or from a string in
 * memory. A negative fd_ is what makes read copy from the string and move textPos_ on.
 */
#include "dxf/dxf_file.h"

#include "foundation/errors.h"

#include <cerrno>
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
        // A directory can be opened read-only, so it is refused here, and closed by hand since no
        // destructor runs after a constructor throws.
        if (S_ISDIR(info.st_mode)) {
            ::close(fd_);
            fd_ = -1;
            throwFileError("read", path_, EISDIR);
        }
        size_ = static_cast<uint64_t>(info.st_size);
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
        if (errno != EINTR) throwFileError("read", path_, errno);
    }
}

} // namespace vellomar
