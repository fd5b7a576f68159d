// read_drawing: the floor under every conversion figure. Reads a drawing with the converter's own
// reader and nothing else, and prints how fast that went.
//
//   lines    the records, with their lines counted (two per group)
//   records  the records and each one's type, as the entity loop reads them
//   faces    records, plus the thirteen group values of every 3DFACE and their strict readings
#include "dxf/code_slots.h"
#include "dxf/record_reader.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage = "usage: read_drawing [lines|records|faces] DRAWING.dxf\n"
                               "Reads DRAWING.dxf with the converter's reader and prints lines, records,\n"
                               "seconds and MB/s (1 MB = 10^6 bytes) on one line.\n";

constexpr std::array<int, 13> kFaceCodes = {8, 10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33};
constexpr vellomar::CodeSlots<13> kFaceSlots(kFaceCodes);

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
        vellomar::RecordReader reader(path);
        try {
            for (;;) {
                const vellomar::Record& record = reader.next();
                ++records;
                lines += 2 * record.size();
                if (mode == "faces" && record.type() == "3DFACE") {
                    std::string_view values[13];
                    kFaceSlots.find(record, values);
                    checksum += static_cast<double>(values[0].size());
                    for (size_t c = 1; c < 13; ++c) checksum += vellomar::toDouble(values[c]);
                }
            }
        } catch (const vellomar::ConversionError& error) {
            if (error.kind() != vellomar::ErrorKind::InputPastEnd) throw;
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double megabytes = static_cast<double>(reader.bytesRead()) / 1e6;
        std::printf("%s: %.1f MB, %lu lines, %lu records, %.3f s, %.0f MB/s%s\n", std::string(mode).c_str(),
                    megabytes, lines, records, seconds, megabytes / seconds, checksum == 0.5 ? " " : "");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "read_drawing: %s\n", error.what());
        return 1;
    }
    return 0;
}
