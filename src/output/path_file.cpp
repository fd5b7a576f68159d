#include "output/path_file.h"

#include "convert/pov_point.h"
#include "dxf/group_value.h"
#include "dxf/param_list.h"
#include "output/value_checks.h"
#include "shell/errors.h"
#include "shell/host.h"
#include "shell/numbers.h"
#include "shell/output_file.h"
#include "shell/paths.h"
#include "shell/run_context.h"

#include <optional>

namespace vellomar {
namespace {

// The frame number counts as a 16-bit integer, as the frame count does.
constexpr int kMostPoints = 32767;

struct PathKind {
    std::string_view keyword;
    std::string_view name; // for messages
    bool setsFrameCount;
};

constexpr PathKind kPathKinds[] = {
    {"cpath", "camera path", true},
    {"tpath", "target path", true},
    {"svpath", "sky-vector path", false},
};

const PathKind& pathKind(std::string_view keyword) {
    for (const PathKind& kind : kPathKinds)
        if (kind.keyword == keyword) return kind;
    throw ConversionError(ErrorKind::BadInput, "\"" + std::string(keyword) + "\" is no path keyword");
}

void markPath(const PathKind& kind, ConversionState& state) {
    if (kind.keyword == "cpath") {
        state.cameraPathFound = true;
        state.cameraDeclared = true;
    } else if (kind.keyword == "tpath") {
        state.targetPathFound = true;
    } else {
        state.skyPathFound = true;
    }
}

bool isAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

bool endsTheSection(std::string_view type) { return type == "ENDSEC" || type == "EOF"; }

ConversionError missingSeqend(std::string_view polylineType, long polylineLine) {
    ConversionError error(ErrorKind::InputPastEnd, "the path polyline has no SEQEND");
    error.locate(polylineType, polylineLine);
    return error;
}

// One point record: the frame number, then the vertex as a POV-Ray point, each value copied as
// the drawing writes it.
void appendPointRecord(std::string& out, int frame, std::string_view vertex) {
    std::string_view x = requireNumber(getGroupValue("10", vertex), "path point x");
    std::string_view y = requireNumber(getGroupValue("20", vertex), "path point y");
    std::string_view z = requireNumber(getGroupValue("30", vertex), "path point z");
    appendInteger(out, frame);
    out += ',';
    appendPovPoint(out, x, y, z);
    out += ',';
}

} // namespace

std::string writePathFile(std::string_view record, std::string_view keyword, RunContext& ctx) {
    const PathKind& kind = pathKind(keyword);
    const std::string polylineType(getGroupValue("0", record));
    const long polylineLine = ctx.reader.recordLine();

    std::optional<int16_t> frames;
    if (kind.setsFrameCount)
        frames = requireInt16(getListItem(getXDataList(record), 2), std::string(kind.name) + " frame count");
    markPath(kind, ctx.state);
    if (frames) ctx.state.frameCount = *frames;

    const std::string path = withoutExtension(ctx.outputPath) + std::string(1, kind.keyword.front()) + ".path";
    int points = 0;
    try {
        std::string_view vertex = ctx.reader.readEntity();
        // Path files are rewritten without a backup; the text has no line end at all.
        OutputFile file(path);
        std::string pointRecord;
        for (;;) {
            std::string_view type = getGroupValue("0", vertex);
            if (type == "SEQEND") break;
            if (endsTheSection(type)) throw missingSeqend(polylineType, polylineLine);
            try {
                if (points == kMostPoints)
                    throw ConversionError(ErrorKind::Overflow, "a path holds at most 32767 points");
                pointRecord.clear();
                appendPointRecord(pointRecord, ++points, vertex);
            } catch (ConversionError& error) {
                error.locate(type, ctx.reader.recordLine());
                throw;
            }
            file.write(pointRecord);
            vertex = ctx.reader.readEntity();
        }
        file.close();
    } catch (const ConversionError& error) {
        if (error.kind() == ErrorKind::InputPastEnd && !error.hasLocation())
            throw missingSeqend(polylineType, polylineLine);
        throw;
    }

    if (frames && points < *frames)
        ctx.host.warn(std::string(kind.name) + " (" + polylineType + " at DXF line " + std::to_string(polylineLine) +
                      ") has " + std::to_string(points) + " points for " + std::to_string(*frames) +
                      " frames: the later frames will not render");
    // POV-Ray 3.7 reads the names in the macro's strings as ASCII and then cannot open the file.
    if (!isAscii(getFilePart(path)))
        ctx.host.warn(std::string(kind.name) + ": POV-Ray cannot open " + getFilePart(path) +
                      ", a name with non-ASCII characters; an ASCII scene name avoids this");
    return {};
}

} // namespace vellomar
