/*
 * Collects text in a string and hands it to the system in large pieces. The constructor takes its
 * descriptor from the output set; close() flushes, closes and only then calls written(), without
 * which the set's commit() throws.
 */
#include "foundation/output_file.h"

#include "foundation/errors.h"
#include "foundation/output_set.h"

#include <cerrno>
#include <unistd.h>

namespace vellomar {
namespace {
constexpr size_t kBufferSize = 1 << 18;
}

OutputFile::OutputFile(OutputSet& set, std::string path) : set_(set), path_(std::move(path)) {
    fd_ = set_.create(path_);
    buffer_.reserve(kBufferSize);
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_); // an error is on its way: the set removes the unfinished file
}

void OutputFile::print(std::string_view text) {
    write(text);
    write("\r\n");
}

void OutputFile::write(std::string_view text) {
    if (buffer_.size() + text.size() > kBufferSize) {
        flush();
        // A piece larger than the whole buffer goes out at once, behind the text flushed before
        // it.
        if (text.size() > kBufferSize) {
            buffer_.assign(text);
            flush();
            return;
        }
    }
    buffer_.append(text);
}

void OutputFile::flush() {
    const char* data = buffer_.data();
    size_t left = buffer_.size();
    while (left > 0) {
        ssize_t n = ::write(fd_, data, left);
        if (n < 0) {
            // Interrupted before any byte was taken, so the same piece is tried again.
            if (errno == EINTR) continue;
            throwFileError("write", path_, errno);
        }
        data += n;
        left -= static_cast<size_t>(n);
        flushed_ += static_cast<size_t>(n);
    }
    buffer_.clear();
}

void OutputFile::truncate(size_t size) {
    if (size >= flushed_) {
        // The cut lies in the buffer: with 100 bytes flushed and 50 buffered, truncate(120) keeps
        // 20 of them.
        if (size < this->size()) buffer_.resize(size - flushed_);
        return;
    }
    buffer_.clear();
    // ftruncate leaves the file position alone; without the seek the next write would leave a gap
    // of zeros.
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0 || ::lseek(fd_, static_cast<off_t>(size), SEEK_SET) < 0)
        throwFileError("write", path_, errno);
    flushed_ = size;
}

void OutputFile::close() {
    if (fd_ < 0) return;
    flush();
    int fd = fd_;
    // Cleared first, so that the destructor does not close the descriptor again when close fails.
    fd_ = -1;
    if (::close(fd) != 0) throwFileError("close", path_, errno);
    set_.written(path_);
}

} // namespace vellomar
