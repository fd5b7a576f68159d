#pragma once

// Small drawings with a camera, a target point and camera paths, for the camera, path file and
// animation settings tests.

#include "support/run_fixture.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar::testing {

using Lines = std::vector<std::string>;

struct Point {
    std::string x, y, z; // the drawing's coordinates, as its value lines give them
};

// The program's extended data: the keyword, "{", the values, "}". Numbers go as reals (1040),
// anything else as strings (1000).
inline Lines xdata(std::string_view keyword, const std::vector<std::string>& values) {
    Lines lines{"1001", "RAYXDATA001", "1000", std::string(keyword), "1002", "{"};
    for (const std::string& value : values) {
        bool number = !value.empty() && value.find_first_not_of("0123456789.-") == std::string::npos;
        lines.push_back(number ? "1040" : "1000");
        lines.push_back(value);
    }
    lines.push_back("1002");
    lines.push_back("}");
    return lines;
}

inline Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Lines pointEntity(const Point& at, const Lines& data) {
    return Lines{"  0", "POINT", "  8", "CAMERA", " 10", at.x, " 20", at.y, " 30", at.z} + data;
}

// A camera: location x y z, three unused items, sky x y z, view angle, extra statement.
inline Lines cameraEntity(const std::vector<std::string>& items) {
    return pointEntity({"0", "0", "0"}, xdata("camera", items));
}

inline Lines targetPoint(const Point& at) { return pointEntity(at, xdata("tpoint", {})); }

inline Lines pathPolyline(std::string_view keyword, std::string_view frames, const std::vector<Point>& points,
                          bool withSeqend = true) {
    Lines lines{"  0", "POLYLINE", "  8", "PATHS", " 66", "1", " 10", "0.0", " 20", "0.0", " 30", "0.0", " 70", "8"};
    lines = lines + xdata(keyword, {std::string(frames)});
    for (const Point& p : points)
        lines = lines + Lines{"  0", "VERTEX", "  8", "PATHS", " 10", p.x, " 20", p.y, " 30", p.z, " 70", "32"};
    if (withSeqend) lines = lines + Lines{"  0", "SEQEND", "  8", "PATHS"};
    return lines;
}

// A whole drawing: a LAYER table, an empty BLOCKS section and the given entities, lines in CR LF.
inline std::string drawing(std::initializer_list<Lines> entities, bool complete = true) {
    Lines lines{"  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", " 70", "1",
                "  0", "LAYER", "  2", "CAMERA", " 70", "0", " 62", "7", "  6", "CONTINUOUS",
                "  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "BLOCKS", "  0", "ENDSEC",
                "  0", "SECTION", "  2", "ENTITIES"};
    for (const Lines& entity : entities) lines = lines + entity;
    if (complete) lines = lines + Lines{"  0", "ENDSEC", "  0", "EOF"};
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The number (from 1) of the n-th line (from 1) of the text that reads exactly `line`.
inline long lineOf(std::string_view text, std::string_view line, int n = 1) {
    long number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        ++number;
        if (text.substr(start, end - start) == line && --n == 0) return number;
        start = end + 2;
    }
    return 0;
}

// What the object include file holds after the drawing's union: the camera declaration, if any.
inline std::string includeTail(const RunFixture& run) {
    std::string include = run.file("house.inc");
    std::string unionEnd = "     }\n}\n\r\n";
    size_t at = include.rfind(unionEnd);
    return at == std::string::npos ? include : include.substr(at + unionEnd.size());
}

} // namespace vellomar::testing
