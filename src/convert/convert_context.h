#pragma once

#include "convert/object_state.h"
#include "convert/surface.h"
#include "foundation/conversion_options.h"
#include "foundation/reporter.h"
#include "foundation/text_sink.h"

#include <string>

namespace vellomar {

// What a converter works with besides the entity itself: the run's settings, the front end's
// reporter, the objects' shared state, where the entity stands and its own colour and, when the
// text goes straight into a file, the sink that takes it there as it grows.
struct ConvertContext {
    const ConversionOptions& options;
    Reporter& reporter;
    ObjectState& state;
    EntityScope scope = EntityScope::Drawing;
    EntityColour colour = {};
    TextSink* sink = nullptr;

    // Where a converter may hand the text built so far on: between the children of a group, the
    // points of an outline, the groups of a modifier run.
    void spill(std::string& text) const {
        if (sink) sink->spill(text);
    }
};

} // namespace vellomar
