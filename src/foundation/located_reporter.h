#pragma once

#include "foundation/reporter.h"

#include <string>
#include <string_view>

namespace vellomar {

// The front end as a converter sees it while it converts one entity: its warnings end with the
// entity's type and DXF line, which only the caller knows ("... (3DSOLID at DXF line 12)").
class LocatedReporter : public Reporter {
public:
    LocatedReporter(Reporter& reporter, std::string_view entity, long dxfLine)
        : reporter_(reporter), entity_(entity), dxfLine_(dxfLine) {}

    void warn(std::string_view message) override {
        reporter_.warn(std::string(message) + " (" + std::string(entity_) + " at DXF line " +
                       std::to_string(dxfLine_) + ")");
    }

    void showStatus(std::string_view message) override { reporter_.showStatus(message); }
    void processEvents() override { reporter_.processEvents(); }
    void showProgress(uint64_t bytesRead, uint64_t totalBytes) override {
        reporter_.showProgress(bytesRead, totalBytes);
    }

private:
    Reporter& reporter_;
    std::string_view entity_;
    long dxfLine_;
};

} // namespace vellomar
