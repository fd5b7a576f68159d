#pragma once

#include "convert/object_state.h"
#include "foundation/conversion_options.h"
#include "foundation/reporter.h"

namespace vellomar {

// What a converter works with besides the entity itself: the run's settings, the front end's
// reporter and the objects' shared state.
struct ConvertContext {
    const ConversionOptions& options;
    Reporter& reporter;
    ObjectState& state;
};

} // namespace vellomar
