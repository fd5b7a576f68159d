#pragma once

#include <string_view>

namespace vellomar {

// Moves an existing file aside to "<path>.bak" (replacing an older backup) so that a conversion
// never silently destroys an earlier result. Does nothing when the file does not exist.
void backupFile(std::string_view path);

} // namespace vellomar
