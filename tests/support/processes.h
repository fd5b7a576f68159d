#pragma once

#include <string>
#include <vector>

namespace vellomar::testing {

struct ProcessResult {
    int exitCode = -1;
    std::string out; // standard output
    std::string err; // standard error
};

// Runs a program with arguments (no shell) in a folder, standard input closed. Its standard output
// goes to `standardOutput` when that names a file (such as /dev/full); `out` is then empty.
ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& folder = ".",
                         const std::string& standardOutput = {});

// Runs vellomar-cli with the given arguments.
ProcessResult runCli(const std::vector<std::string>& args, const std::string& folder = ".",
                     const std::string& standardOutput = {});

// Renders a scene with the real POV-Ray from the scene's folder at a small size, one thread.
// The result's exitCode is POV-Ray's; a parse error shows as "Parse Error" in err.
ProcessResult renderWithPovray(const std::string& folder, const std::string& sceneFile,
                               const std::vector<std::string>& extraOptions = {});

// True when POV-Ray rendered without a parse error or a non-zero exit.
bool renderedCleanly(const ProcessResult& render);

} // namespace vellomar::testing
