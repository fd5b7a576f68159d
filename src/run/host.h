#pragma once

#include "foundation/reporter.h"
#include "output/scene_state.h"

#include <optional>
#include <string>
#include <string_view>

namespace vellomar {
class ViewSceneBuilder;

// Everything the conversion run asks of its front end (the window or the command line): what it
// reports while it runs, and the two questions it asks before it touches any file.
class Host : public Reporter {
public:
    // The scene file to write, proposed from the drawing's name; nullopt when the user cancels.
    virtual std::optional<std::string> askOutputPath(std::string_view proposedName) = 0;
    // The object name, with a default answer; empty text (or a cancel) ends the run.
    virtual std::string askObjectName(std::string_view defaultName) = 0;
    // Where the 3D view's input goes while the run converts; none for a front end without a view.
    virtual ViewSceneBuilder* viewScene() { return nullptr; }
    // The whole drawing is read and nothing is in place yet: a front end that finds the scene
    // cannot give what it was asked for (frames the drawing does not have) throws here, and no
    // file is written.
    virtual void checkBeforeWriting(const SceneState& /*state*/) {}
};

} // namespace vellomar
