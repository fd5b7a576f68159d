#pragma once

#include "dxf/record_reader.h"
#include "support/basic_output.h"
#include "foundation/conversion_options.h"
#include "output/output_context.h"
#include "run/conversion_state.h"
#include "support/recording_host.h"
#include "support/test_files.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vellomar::testing {

// One pass (texture library, block files) over a drawing, with the context a run would give it:
// the drawing in a fresh folder, the scene file house.pov beside it. What the pass writes is in
// place once commit() has run.
struct PassFixture {
    TempDir dir;
    OutputSet outputs;
    RecordingHost host;
    ConversionState state;
    ConversionOptions options = basicOutputOptions();
    std::unique_ptr<RecordReader> reader;
    std::unique_ptr<OutputContext> ctx;

    PassFixture() { host.keepStatuses = false; }

    OutputContext& open(std::string_view dxf, std::string_view scene = "house.pov") {
        writeFile(dir.file("house.dxf"), dxf);
        reader = std::make_unique<RecordReader>(dir.file("house.dxf"));
        ctx = std::make_unique<OutputContext>(OutputContext{state, options, host, *reader, SceneFiles(dir.file(scene), options.basicOutput), outputs});
        return *ctx;
    }
    void commit() { outputs.commit(); }
    std::string file(std::string_view name) const { return readFile(dir.file(name)); }
    bool exists(std::string_view name) const { return std::filesystem::exists(dir.file(name)); }
    // The files of the folder (or of a folder in it), the drawing left out, sorted.
    std::vector<std::string> files(std::string_view folder = "") const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path() / folder))
            if (entry.path().filename() != "house.dxf") names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace vellomar::testing
