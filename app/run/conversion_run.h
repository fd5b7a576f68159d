#pragma once

#include <string>

namespace vellomar {

class Host;
struct ConversionOptions;
struct ConversionState;

struct RunResult {
    bool completed = false;  // false when the user cancelled at the save dialog or the name prompt
    std::string outputPath;  // the scene file's path, once chosen
    std::string status;      // "Converted 12 3DObject(s)."
};

// Converts one drawing with the settings taken when it starts: asks the front end for the scene
// path and the object name (both before any file is touched), runs the texture and block passes,
// the entity loop, and writes the side files. Errors are thrown as ConversionError; files already
// written stay as they are.
RunResult runConversion(const std::string& inputPath, const ConversionOptions& options, ConversionState& state,
                        Host& host);

} // namespace vellomar
