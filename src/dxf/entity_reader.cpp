#include "dxf/entity_reader.h"

#include "shell/host.h"

namespace vellomar {
namespace {
constexpr std::string_view kSpinner[] = {"Parsing Entity -", "Parsing Entity \\", "Parsing Entity |",
                                         "Parsing Entity /"};
}

EntityReader::EntityReader(DxfInput& input, Host& host, int& spinnerPhase)
    : input_(input), host_(host), spinnerPhase_(spinnerPhase) {
    record_.reserve(4096);
}

std::string_view EntityReader::readEntity() {
    spinnerPhase_ += 1;
    host_.showStatus(kSpinner[(spinnerPhase_ - 1) & 3]);
    if (spinnerPhase_ >= 4) spinnerPhase_ = 0;
    if ((++recordsRead_ & 255) == 0) host_.showProgress(input_.bytesRead(), input_.totalBytes());

    record_.assign("  0");
    record_ += kSeparator;
    recordLine_ = input_.lineNumber() + 1;
    for (;;) {
        std::string_view line = input_.readLine();
        record_.append(line);
        record_ += kSeparator;
        if (line == "  0") return record_;
    }
}

} // namespace vellomar
