#include "dxf/entity_reader.h"

#include "shell/host.h"

#include <cstring>

namespace vellomar {
namespace {
constexpr std::string_view kSpinner[] = {"Parsing Entity -", "Parsing Entity \\", "Parsing Entity |",
                                         "Parsing Entity /"};

// Copies n characters; lines are mostly shorter than 17, and two overlapping fixed-size moves
// copy those without a library call.
void copyLine(char* to, const char* from, size_t n) {
    if (n > 16) {
        std::memcpy(to, from, n);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}
} // namespace

EntityReader::EntityReader(DxfInput& input, Host& host, int& spinnerPhase)
    : input_(input), host_(host), spinnerPhase_(spinnerPhase) {
    record_.resize(4096);
}

std::string_view EntityReader::readEntity() {
    spinnerPhase_ += 1;
    host_.showStatus(kSpinner[(spinnerPhase_ - 1) & 3]);
    if (spinnerPhase_ >= 4) spinnerPhase_ = 0;
    if ((++recordsRead_ & 255) == 0) host_.showProgress(input_.bytesRead(), input_.totalBytes());

    // record_ is a raw buffer of which the first `used` characters are the record: it only grows.
    std::memcpy(record_.data(), "  0", 3);
    record_[3] = kSeparator;
    size_t used = 4;
    recordLine_ = input_.lineNumber() + 1;
    for (;;) {
        std::string_view line = input_.readLine();
        if (used + line.size() + 1 > record_.size()) record_.resize(2 * (used + line.size() + 1));
        char* at = record_.data() + used;
        copyLine(at, line.data(), line.size());
        at[line.size()] = kSeparator;
        used += line.size() + 1;
        if (line == "  0") return std::string_view(record_.data(), used);
    }
}

} // namespace vellomar
