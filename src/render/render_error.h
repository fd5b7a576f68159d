#pragma once

#include <stdexcept>
#include <string>

namespace vellomar::render {

enum class RenderErrorKind {
    ProgramMissing, // POV-Ray is not installed (or the program named is not there)
    ParseError,     // POV-Ray refused the scene: file and line are known
    Failed,         // POV-Ray failed otherwise, or its picture could not be kept
};

// The one exception type of rendering: what went wrong, and for a parse error where.
class RenderError : public std::runtime_error {
public:
    RenderError(RenderErrorKind kind, const std::string& message, std::string file = {}, long line = 0)
        : std::runtime_error(message), kind_(kind), file_(std::move(file)), line_(line) {}

    RenderErrorKind kind() const { return kind_; }
    const std::string& file() const { return file_; }
    long line() const { return line_; }

private:
    RenderErrorKind kind_;
    std::string file_;
    long line_;
};

} // namespace vellomar::render
