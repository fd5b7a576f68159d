#pragma once

#include "foundation/input_place.h"
#include "foundation/reporter.h"

#include <string>
#include <string_view>

namespace vellomar {

// The front end as a converter sees it while it converts one entity: its warnings end with the
// entity's type and place, which only the caller knows ("... (3DSOLID at DXF line 12)", or
// "... (3DSOLID at byte 1234)" in a binary drawing).
class LocatedReporter : public Reporter {
public:
    LocatedReporter(Reporter& reporter, std::string_view entity, const InputPlace& place)
        : reporter_(reporter), entity_(entity), place_(place) {}
    LocatedReporter(Reporter& reporter, std::string_view entity, long dxfLine)
        : LocatedReporter(reporter, entity, InputPlace::line(dxfLine)) {}

    void warn(std::string_view message) override {
        reporter_.warn(std::string(message) + " (" + std::string(entity_) + " at " + place_.text() + ")");
    }

    void showStatus(std::string_view message) override { reporter_.showStatus(message); }
    void processEvents() override { reporter_.processEvents(); }
    void showProgress(uint64_t bytesRead, uint64_t totalBytes) override {
        reporter_.showProgress(bytesRead, totalBytes);
    }

private:
    Reporter& reporter_;
    std::string_view entity_;
    InputPlace place_;
};

} // namespace vellomar
