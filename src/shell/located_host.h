#pragma once

#include "shell/host.h"

#include <string>
#include <string_view>

namespace vellomar {

// The front end as a converter sees it while it converts one entity: its warnings end with the
// entity's type and DXF line, which only the run knows ("... (3DSOLID at DXF line 12)").
class LocatedHost : public Host {
public:
    LocatedHost(Host& host, std::string_view entity, long dxfLine) : host_(host), entity_(entity), dxfLine_(dxfLine) {}

    void warn(std::string_view message) override {
        host_.warn(std::string(message) + " (" + std::string(entity_) + " at DXF line " + std::to_string(dxfLine_) +
                   ")");
    }

    void showStatus(std::string_view message) override { host_.showStatus(message); }
    void processEvents() override { host_.processEvents(); }
    void showProgress(uint64_t bytesRead, uint64_t totalBytes) override { host_.showProgress(bytesRead, totalBytes); }
    bool runSetting(RunSetting setting) override { return host_.runSetting(setting); }
    std::string fontFile() override { return host_.fontFile(); }
    std::optional<std::string> askOutputPath(std::string_view proposedName) override {
        return host_.askOutputPath(proposedName);
    }
    std::string askObjectName(std::string_view defaultName) override { return host_.askObjectName(defaultName); }

private:
    Host& host_;
    std::string_view entity_;
    long dxfLine_;
};

} // namespace vellomar
