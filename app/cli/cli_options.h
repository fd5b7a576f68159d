#pragma once

#include "cli_cluster.h"
#include "cli_host.h"
#include "cli_render.h"
#include "cli_view.h"
#include "usage_error.h"

#include <string>
#include <string_view>
#include <vector>

namespace vellomar {

// Everything the command line asks for.
struct CommandLine {
    bool help = false;
    bool version = false;
    CliOptions options;
    bool sceneGiven = false;
    bool fontGiven = false;
    RenderChoice render;
    ClusterChoice cluster;
    ViewChoice view;
    std::string clusterOption; // the first option given that only --slurm takes
};

// Reads the arguments (without the program's name) in the usual forms: "--output x.pov",
// "--output=x.pov", "-o x.pov", "-ox.pov", flags alone, and "--" before drawings whose names
// begin with "-". Checks that the options go together; a wrong one is a UsageError, with the
// nearest option named for one mistyped.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

// The checks that look at this machine, made before anything is converted: the scene's folder is
// there, and a font named for a render here can be opened by POV-Ray. A UsageError otherwise.
void checkCommandLineHere(const CommandLine& command);

// The long option nearest to a mistyped one ("ouput" -> "output"): the one it begins, or one a
// letter or two away; empty when none is near enough to be meant.
std::string nearestOption(std::string_view typed);

} // namespace vellomar
