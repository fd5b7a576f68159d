#pragma once

#include <cstddef>
#include <string>

namespace vellomar {
class OutputFile;

// Hands text that a converter builds piece by piece to its output file as it grows, so that one
// object of any size (groups nested deep, long outlines) takes bounded memory: spill() writes the
// text built so far and empties it once it has passed a threshold, finish() writes the rest.
class TextSink {
public:
    static constexpr size_t kThreshold = 1 << 16;

    explicit TextSink(OutputFile& file) : file_(file) {}

    void spill(std::string& text) {
        if (text.size() >= kThreshold) write(text);
    }
    void finish(std::string& text) { write(text); }
    // How much text has reached the file.
    size_t written() const { return written_; }

private:
    void write(std::string& text);

    OutputFile& file_;
    size_t written_ = 0;
};

} // namespace vellomar
