#pragma once

#include "acis/acis_records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar {

using AcisPoint = std::array<double, 3>;

// A colour an ACIS attribute gives a face or a body: an AutoCAD colour index, or a true colour
// 0xRRGGBB.
struct AcisColour {
    bool trueColour = false;
    uint32_t value = 0;
    bool operator==(const AcisColour&) const = default;
};

// B-spline data as ACIS keeps it: distinct knots with their multiplicities (the end knots
// `degree` times, one less than other kernels count), control points and, when rational, weights.
struct AcisSpline {
    int degree = 0;
    bool periodic = false;
    std::vector<double> knots;
    std::vector<int> multiplicities;
};
struct AcisSplineCurve {
    AcisSpline basis;
    std::vector<AcisPoint> poles;
    std::vector<double> weights; // empty when not rational
};
struct AcisSplineSurface {
    AcisSpline u, v;
    std::vector<AcisPoint> poles; // u by u, each row along v
    std::vector<double> weights;  // empty when not rational
};

struct AcisCurve {
    enum class Kind : uint8_t { Straight, Ellipse, Spline, Unknown };
    Kind kind = Kind::Unknown;
    std::string_view type;
    AcisPoint origin{}, direction{}, major{}; // straight: origin, direction; ellipse: centre, normal, major axis
    double ratio = 1;                        // ellipse: minor over major radius
    bool reversed = false;                   // a spline curve that runs against its data
    AcisSplineCurve spline;
};

struct AcisSurface {
    enum class Kind : uint8_t { Plane, Cone, Sphere, Torus, Spline, Unknown };
    Kind kind = Kind::Unknown;
    std::string_view type;
    AcisPoint origin{};    // plane: a point; cone: centre of the base ellipse; sphere, torus: centre
    AcisPoint normal{};    // plane: normal; cone, torus: axis; sphere: pole
    AcisPoint major{};     // plane, sphere, torus: u direction; cone: major axis of the base ellipse
    double ratio = 1;      // cone: minor over major radius of the base ellipse
    double sine = 0, cosine = 1; // cone: of its half angle (sine 0: a cylinder)
    double radius = 0, minorRadius = 0; // sphere: radius; torus: major and minor radius
    bool reversed = false; // a spline surface whose normal runs against its data
    AcisSplineSurface spline;
};

struct AcisEdge {
    int startVertex = -1, endVertex = -1; // indices into AcisModel::points
    double startParam = 0, endParam = 0;
    bool hasParams = false;
    int curve = -1; // index into AcisModel::curves; -1 for a degenerate edge
    bool reversed = false;
};

struct AcisCoedge {
    int edge = -1;
    bool reversed = false;
};

struct AcisFace {
    int surface = -1;
    bool reversed = false;
    bool doubleSided = false;
    std::vector<std::vector<AcisCoedge>> loops;
    std::optional<AcisColour> colour;
    int record = 0; // the face's record, for messages
};

// p' = scale (p M) + offset: ACIS applies its matrix to points as row vectors.
struct AcisTransform {
    std::array<std::array<double, 3>, 3> rows{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    AcisPoint offset{};
    double scale = 1;
    AcisPoint apply(const AcisPoint& p) const {
        AcisPoint d = applyToDirection(p);
        for (int i = 0; i < 3; ++i) d[i] = scale * d[i] + offset[i];
        return d;
    }
    AcisPoint applyToDirection(const AcisPoint& d) const {
        AcisPoint out{};
        for (int c = 0; c < 3; ++c) out[c] = d[0] * rows[0][c] + d[1] * rows[1][c] + d[2] * rows[2][c];
        return out;
    }
    bool mirrors() const {
        const auto& m = rows;
        const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        return det * scale < 0;
    }
};

struct AcisBody {
    std::vector<AcisFace> faces;
    std::optional<AcisTransform> transform;
    std::optional<AcisColour> colour;
};

// The bodies of one ACIS file, with the vertices, edges, curves and surfaces their faces share.
struct AcisModel {
    std::vector<AcisBody> bodies;
    std::vector<AcisPoint> points;
    std::vector<AcisEdge> edges;
    std::vector<AcisCurve> curves;
    std::vector<AcisSurface> surfaces;
    void clear() {
        bodies.clear();
        points.clear();
        edges.clear();
        curves.clear();
        surfaces.clear();
    }
};

// Builds the model of the records: every body's lumps, shells and faces, each face with its
// surface and its loops of coedges, the edges with their curves and vertices, the transforms and
// the colour attributes. A surface or curve of a kind it does not know, or whose data it cannot
// read, is kept as Unknown with its type (the face is then left out by whoever meshes it). Returns
// false, with `problem` saying why, when the records' structure is broken (a pointer to a record
// of the wrong kind or outside the file, a loop that never closes).
bool readAcisModel(const AcisRecords& records, AcisModel& model, std::string& problem);

} // namespace vellomar
