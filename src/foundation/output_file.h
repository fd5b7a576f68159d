#pragma once

#include <string>
#include <string_view>

namespace vellomar {
class OutputSet;

// An output text file of a run's output set, written from scratch through a large buffer under a
// temporary name; the set puts it in place when the run has succeeded. Every failure to create,
// write or close it (a full disk, a missing folder) is a FileError naming the file and the
// system's reason.
class OutputFile {
public:
    OutputFile(OutputSet& set, std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // One print: the text followed by CR LF.
    void print(std::string_view text);
    // Raw text without any line end.
    void write(std::string_view text);
    void close();

    // The bytes written so far, and taking back what was written after the first `size` of them
    // (text streamed before it turned out not to be wanted).
    size_t size() const { return flushed_ + buffer_.size(); }
    void truncate(size_t size);

    const std::string& path() const { return path_; }

private:
    void flush();

    OutputSet& set_;
    std::string path_;
    int fd_ = -1;
    std::string buffer_;
    size_t flushed_ = 0; // bytes already handed to the system
};

} // namespace vellomar
