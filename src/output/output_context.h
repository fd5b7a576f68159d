#pragma once

#include "convert/convert_context.h"
#include "dxf/acds_data.h"
#include "dxf/record_source.h"
#include "foundation/conversion_options.h"
#include "foundation/output_set.h"
#include "foundation/reporter.h"
#include "output/scene_files.h"
#include "output/scene_state.h"

#include <string>

namespace vellomar {
class ViewSceneBuilder;

// What the writers of one run share: the run's state and settings, the front end's reporter, the
// drawing being read, the names of the scene's files and the run's output set, through which every file is
// written.
struct OutputContext {
    SceneState& state;
    const ConversionOptions& options;
    Reporter& reporter;
    RecordSource& records;
    SceneFiles files;
    OutputSet& outputs;
    AcdsData* acdsData = nullptr; // the drawing's ACDSDATA section, where R2013 on keeps the ACIS data
    ViewSceneBuilder* view = nullptr; // the 3D view's input, when the front end has a view
};

} // namespace vellomar
