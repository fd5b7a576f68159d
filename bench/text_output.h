// Text written to a file through one large buffer; a failed write ends the program.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

class TextOutput {
public:
    explicit TextOutput(std::FILE* file) : file_(file) { text_.reserve(kFlushAt + 4096); }
    // Writes what is still buffered, so the file must stay open until this object is gone.
    ~TextOutput() { flush(); }
    // A copy would hold the same pending text and write it a second time.
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;

    void append(std::string_view s) {
        // The text is added whole before the size test, so one append is never split between two
        // flushes.
        text_ += s;
        if (text_.size() >= kFlushAt) flush();
    }

    void flush() {
        if (!text_.empty() && std::fwrite(text_.data(), 1, text_.size(), file_) != text_.size()) {
            std::perror("write failed");
            std::exit(1);
        }
        text_.clear();
    }

private:
    static constexpr size_t kFlushAt = 8 << 20;

    std::FILE* file_;
    std::string text_;
};
