#pragma once

#include "convert/object_state.h"
#include "convert/surface.h"
#include "foundation/conversion_options.h"
#include "foundation/reporter.h"

namespace vellomar {

// What a converter works with besides the entity itself: the run's settings, the front end's
// reporter, the objects' shared state, and where the entity stands and its own colour.
struct ConvertContext {
    const ConversionOptions& options;
    Reporter& reporter;
    ObjectState& state;
    EntityScope scope = EntityScope::Drawing;
    EntityColour colour = {};
};

} // namespace vellomar
