#pragma once

#include "run/host.h"
#include "view/view_scene_builder.h"

#include <string>

namespace vellomar::gui {

// A front end that asks nothing and shows nothing: the run writes the scene it is given, declares
// the drawing as "drawing", and fills the 3D view's input, which take() hands on.
class QuietHost : public Host {
public:
    explicit QuietHost(std::string scene) : scene_(std::move(scene)) {}
    void showStatus(std::string_view) override {}
    void showProgress(uint64_t, uint64_t) override {}
    void processEvents() override {}
    void warn(std::string_view) override {}
    std::optional<std::string> askOutputPath(std::string_view) override { return scene_; }
    std::string askObjectName(std::string_view) override { return "drawing"; }
    ViewSceneBuilder* viewScene() override { return &builder_; }
    ViewScene take() { return builder_.take(); }

private:
    std::string scene_;
    ViewSceneBuilder builder_;
};

} // namespace vellomar::gui
