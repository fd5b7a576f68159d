#pragma once

#include <stdexcept>

namespace vellomar {

// A command line that cannot be carried out: the message says what is wrong and what to write
// instead. It ends the program with the usage status, before any file is put in place.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vellomar
