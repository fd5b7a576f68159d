#pragma once

#include "foundation/conversion_options.h"
#include "output/read_path_macro.h"
#include "run/conversion_run.h"
#include "run/conversion_state.h"
#include "support/recording_host.h"
#include "support/test_files.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace vellomar::testing {

// One conversion after another into a scene file in a fresh folder, the way the program runs them:
// one state for the program's life, the macro text built at its start.
struct RunFixture {
    TempDir dir;
    RecordingHost host;
    ConversionState state;
    ConversionOptions options;

    explicit RunFixture(std::string_view scene = "house.pov") {
        state.readPathMacro = buildReadPathMacro();
        host.outputPath = dir.file(scene);
        host.keepStatuses = false;
    }
    // Writes the drawing beside the scene (as house.dxf) and converts it.
    RunResult convert(std::string_view dxf) {
        writeFile(dir.file("house.dxf"), dxf);
        return runConversion(dir.file("house.dxf"), options, state, host);
    }
    std::string file(std::string_view name) const { return readFile(dir.file(name)); }
    bool exists(std::string_view name) const { return std::filesystem::exists(dir.file(name)); }
    // Every file under the folder (the block folder's too) by its path there, the drawing left out.
    std::map<std::string, std::string> everything() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
            if (!entry.is_directory() && entry.path().filename() != "house.dxf")
                files[std::filesystem::relative(entry.path(), dir.path()).string()] = readFile(entry.path().string());
        return files;
    }
};

} // namespace vellomar::testing
