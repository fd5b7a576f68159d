#pragma once

#include "foundation/conversion_options.h"

namespace vellomar::testing {

// The settings of the basic output: for the tests that check the basic rules word for word (the
// full output adds surfaces, colours and a view of its own, checked by tests of their own).
inline ConversionOptions basicOutputOptions() {
    ConversionOptions options;
    options.basicOutput = true;
    return options;
}

} // namespace vellomar::testing
