// read_drawing: the floor under every conversion figure. Reads a drawing with the converter's own
// reader and nothing else, and prints how fast that went.
//
//   lines    DxfInput::readLine over the whole file
//   records  EntityReader::readEntity and the record's type, as the entity loop does
//   faces    records, plus the thirteen group values of every 3DFACE and their strict readings
#include "dxf/dxf_input.h"
#include "dxf/entity_reader.h"
#include "dxf/group_value.h"
#include "shell/errors.h"
#include "shell/host.h"
#include "shell/numbers.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage = "usage: read_drawing [lines|records|faces] DRAWING.dxf\n"
                               "Reads DRAWING.dxf with the converter's reader and prints lines, records,\n"
                               "seconds and MB/s (1 MB = 10^6 bytes) on one line.\n";

// A front end that wants nothing, like the command line's when its output is not a terminal.
class QuietHost : public vellomar::Host {
public:
    void showStatus(std::string_view) override {}
    void processEvents() override {}
    void warn(std::string_view) override {}
    bool runSetting(vellomar::RunSetting) override { return false; }
    std::optional<std::string> askOutputPath(std::string_view) override { return std::nullopt; }
    std::string askObjectName(std::string_view) override { return {}; }
};

constexpr std::string_view kFaceCodes[] = {"8",  "10", "20", "30", "11", "21", "31",
                                           "12", "22", "32", "13", "23", "33"};

} // namespace

int main(int argc, char** argv) {
    std::string_view mode = "records";
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "lines" || arg == "records" || arg == "faces") mode = arg;
        else path = argv[i];
    }
    if (!path) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    auto start = std::chrono::steady_clock::now();
    unsigned long lines = 0, records = 0;
    double checksum = 0; // keeps the readings from being optimised away
    try {
        vellomar::DxfInput input(path);
        QuietHost host;
        int spinner = 0;
        vellomar::EntityReader reader(input, host, spinner);
        try {
            if (mode == "lines") {
                for (;;) {
                    input.readLine();
                    ++lines;
                }
            }
            for (;;) {
                std::string_view record = reader.readEntity();
                ++records;
                std::string_view type = vellomar::getGroupValue("0", record);
                if (mode == "faces" && type == "3DFACE") {
                    checksum += static_cast<double>(vellomar::getGroupValue(kFaceCodes[0], record).size());
                    for (size_t c = 1; c < std::size(kFaceCodes); ++c)
                        checksum += vellomar::toDouble(vellomar::getGroupValue(kFaceCodes[c], record));
                }
            }
        } catch (const vellomar::ConversionError& error) {
            if (error.kind() != vellomar::ErrorKind::InputPastEnd) throw;
            lines = static_cast<unsigned long>(input.lineNumber());
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double megabytes = static_cast<double>(input.bytesRead()) / 1e6;
        std::printf("%s: %.1f MB, %lu lines, %lu records, %.3f s, %.0f MB/s%s\n", std::string(mode).c_str(),
                    megabytes, lines, records, seconds, megabytes / seconds, checksum == 0.5 ? " " : "");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "read_drawing: %s\n", error.what());
        return 1;
    }
    return 0;
}
