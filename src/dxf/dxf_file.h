#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vellomar {

// The bytes of a drawing, read forward in chunks: a file, or a text held in memory (for tests and
// tools). The file is closed however its reader ends, also when an error leaves a constructor.
class DxfFile {
public:
    explicit DxfFile(std::string path);
    // A drawing held in memory, named `name` in messages.
    DxfFile(std::string name, std::string text);
    // The same drawing opened anew, read from byte `offset` on (a second reader for a section
    // further on); only for a drawing that can be read at any place (seekable()).
    DxfFile(const DxfFile& source, uint64_t offset);
    ~DxfFile();
    DxfFile(const DxfFile&) = delete;
    DxfFile& operator=(const DxfFile&) = delete;

    // Reads up to `room` bytes into `to`; 0 at the end.
    size_t read(char* to, size_t room);

    // Reads up to `room` bytes from `offset` on, leaving the reading position as it is; 0 past the
    // end.
    size_t readAt(uint64_t offset, char* to, size_t room) const;
    // A regular file or a text in memory, which can be read at any place (a pipe cannot).
    bool seekable() const { return seekable_; }

    const std::string& path() const { return path_; }
    uint64_t size() const { return size_; }

private:
    std::string path_;
    int fd_ = -1;
    std::string text_; // a drawing held in memory
    size_t textPos_ = 0;
    uint64_t size_ = 0;
    bool seekable_ = true;
};

} // namespace vellomar
