#pragma once

#include <string>

namespace vellomar {

class Host;
struct ConversionOptions;
struct ConversionState;

struct RunResult {
    bool completed = false;  // false when the user cancelled at the save dialog or the name prompt
    std::string outputPath;  // the scene file's path, once chosen
    std::string animationSettings; // the animation settings file written, or empty
    std::string status;      // "Converted 12 3DObject(s)."
};

// Converts one drawing with the settings taken when it starts: asks the front end for the scene
// path and the object name (both before any file is touched), runs the texture and block passes,
// the entity loop, and writes the side files. Every file goes through one output set and takes its
// place (the earlier one its backup) only when the whole run has succeeded, under a lock on the
// scene's files (OutputLock); no file may replace the drawing. Errors are thrown as
// ConversionError, and a failed run leaves every file as it was.
RunResult runConversion(const std::string& inputPath, const ConversionOptions& options, ConversionState& state,
                        Host& host);

} // namespace vellomar
