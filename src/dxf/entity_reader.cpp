/*
 * Builds each entity record in one reused buffer and reports status and progress to the host. The
 * input must stand just past a "  0" line, which readEntity writes into the record itself.
 */
#include "dxf/entity_reader.h"

#include "shell/host.h"

#include <cstring>

namespace vellomar {
namespace {
constexpr std::string_view kSpinner[] = {"Parsing Entity -", "Parsing Entity \\", "Parsing Entity |",
                                         "Parsing Entity /"};
} // namespace

EntityReader::EntityReader(DxfInput& input, Host& host, int& spinnerPhase)
    : input_(input), host_(host), spinnerPhase_(spinnerPhase) {
    record_.resize(4096);
}

std::string_view EntityReader::readEntity() {
    spinnerPhase_ += 1;
    // From phase 0, four calls show entries 0 to 3 before the phase returns to 0.
    host_.showStatus(kSpinner[(spinnerPhase_ - 1) & 3]);
    if (spinnerPhase_ >= 4) spinnerPhase_ = 0;
    if ((++recordsRead_ & 255) == 0) host_.showProgress(input_.bytesRead(), input_.totalBytes());

    // record_ is a raw buffer that only grows; the record is the part in use.
    std::memcpy(record_.data(), "  0", 3);
    record_[3] = kSeparator;
    recordLine_ = input_.lineNumber() + 1;
    size_t used = input_.readItemLines(record_, 4, kSeparator);
    return std::string_view(record_.data(), used);
}

} // namespace vellomar
