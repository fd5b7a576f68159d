#pragma once

#include "dxf/entity_reader.h"
#include "shell/conversion_state.h"
#include "shell/host.h"

#include <string>

namespace vellomar {

// What travels together through one conversion run: the shared state, the front end, the
// drawing being read (input file 1) and the scene file's path.
struct RunContext {
    ConversionState& state;
    Host& host;
    EntityReader& reader;
    std::string outputPath;
};

} // namespace vellomar
