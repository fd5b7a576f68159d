#pragma once

#include "render/render_observer.h"
#include "render/render_request.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vellomar::render {

// Renders one picture of a scene with POV-Ray (povrayProgram()), run in the scene's folder. POV-Ray
// writes into a temporary file there, which replaces the picture only once it is complete: a
// failed or cancelled render leaves an earlier picture as it was. Throws RenderError.
RenderResult renderPicture(const PictureRequest& request, RenderObserver& observer);

// Renders frames of an animation through its settings file, each frame as renderPicture does.
// Frames finished before a failure or a cancel stay. Throws RenderError.
RenderResult renderFrames(const FramesRequest& request, RenderObserver& observer);

// POV-Ray's options for the picture's size and quality, the same for every way of rendering so
// that a frame comes out alike wherever it is rendered: "+W800" "+H600" "-D" "+FN" "+A0.3".
std::vector<std::string> qualityOptions(const RenderSettings& settings);

// The processors this program may run on: those the system grants it (sched_getaffinity), as a
// batch system or taskset limits them.
int processorCount();

// How many single-threaded POV-Rays render the frames of a scene side by side unless told: three
// for each processor, as long as the memory that the system has available holds as many. A
// POV-Ray spends a third of a short frame starting and ending with little to compute, which the
// others on the same processor fill. `frameMemory` is what one POV-Ray may take
// (frameMemoryBound); 0 leaves memory out.
int defaultFrameJobs(uint64_t frameMemory = 0);

// The most memory one POV-Ray takes for a frame of the scene: 32 MiB and four bytes for each byte
// of the scene's files (.pov and .inc in its folder); POV-Ray holds about three for each.
uint64_t frameMemoryBound(const std::string& scene);

// POV-Ray's threads for one picture: one for each processor (POV-Ray's own default counts every
// processor of the machine, granted or not).
int pictureThreads();

} // namespace vellomar::render
