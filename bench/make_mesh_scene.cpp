// make_mesh_scene: writes a POV-Ray scene of many triangles in objects of a chosen size, laid out
// as the converter lays out a drawing, to measure what POV-Ray's parse costs per triangle and per
// object.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "bench_args.h"
#include "bench_random.h"
#include "text_output.h"

namespace {

constexpr const char* kUsage =
    "usage: make_mesh_scene --triangles N --per-object K [--syntax mesh2|mesh] [--clustered]\n"
    "                       [-o FILE] [--layers L] [--seed N]\n"
    "\n"
    "Writes a POV-Ray scene of N triangles in objects of at most K triangles each to FILE or to\n"
    "standard output: one declared union of the objects, placed once, as the converter writes a\n"
    "drawing; each object names the texture of one of L layers (default 8), in turn. The triangles\n"
    "come in pairs sharing an edge, placed like make_drawing's 3DFACEs (a quad within a 10-unit\n"
    "square somewhere in a 2000 x 2000 plan, 0 to 100 high).\n"
    "\n"
    "  --clustered     the quads of one object lie together, in a square of their own, as in\n"
    "                  a drawing whose parts are modelled one after the other; without it they lie\n"
    "                  all over the plan, as the face drawing's faces of one layer do\n"
    "  --syntax mesh2  vertex_vectors and face_indices, each corner once (default)\n"
    "  --syntax mesh   triangle { } blocks with their three corners, one a line, as the converter\n"
    "                  writes 3DFACEs today (--per-object 2 is its one mesh per face)\n";

// The -1 defaults mean "not given", which lets parseOptions tell a missing --triangles from
// --triangles 0.
struct Options {
    long triangles = -1;
    long perObject = -1;
    bool mesh2 = true;
    bool clustered = false;
    int layers = 8;
    uint64_t seed = 1;
    const char* output = nullptr;
};

Options parseOptions(int argc, char** argv) {
    Options options;
    Arguments args("make_mesh_scene", kUsage, argc, argv);
    while (args.next()) {
        if (args.is("-o") || args.is("--output")) {
            options.output = args.value();
        } else if (args.is("--triangles")) {
            options.triangles = args.count();
        } else if (args.is("--per-object")) {
            options.perObject = args.count();
        } else if (args.is("--syntax")) {
            std::string_view syntax = args.value();
            if (syntax != "mesh2" && syntax != "mesh") args.error("option --syntax takes mesh2 or mesh");
            options.mesh2 = syntax == "mesh2";
        } else if (args.is("--clustered")) {
            options.clustered = true;
        } else if (args.is("--layers")) {
            options.layers = static_cast<int>(args.count(1000));
            if (options.layers < 1) args.error("option --layers needs 1 to 1000 layers");
        } else if (args.is("--seed")) {
            options.seed = static_cast<uint64_t>(args.count());
        } else {
            args.unknown();
        }
    }
    // Zero triangles pass and give an empty union. A per-object size of 0 is refused because
    // writeScene advances by that number and would never finish.
    if (options.triangles < 0 || options.perObject < 1) args.error("--triangles and --per-object are needed");
    return options;
}

struct Corner {
    double x, y, z; // POV-Ray's order: the drawing's height is y
};

// Scene text with numbers in their shortest form.
class SceneWriter {
public:
    explicit SceneWriter(std::FILE* file) : out_(file) {}

    SceneWriter& operator<<(std::string_view s) {
        out_.append(s);
        return *this;
    }
    SceneWriter& operator<<(long n) { return number(n); }
    // Negative zero compares equal to 0 and is replaced by plain 0.0, as to_chars would otherwise
    // write "-0".
    SceneWriter& operator<<(double v) { return number(v == 0 ? 0.0 : v); }
    SceneWriter& operator<<(const Corner& c) { return *this << "<" << c.x << ", " << c.y << ", " << c.z << ">"; }

private:
    // to_chars without a precision gives the shortest text that reads back as the same value. That
    // takes at most 24 characters for a double and 20 for a 64-bit long, so 32 are enough and the
    // error code needs no check.
    template <typename T> SceneWriter& number(T value) {
        char digits[32];
        auto res = std::to_chars(digits, digits + sizeof digits, value);
        return *this << std::string_view(digits, static_cast<size_t>(res.ptr - digits));
    }

    TextOutput out_;
};

// The corners of one quad of two triangles (0 1 2 and 1 2 3, as the converter splits a face).
struct Quad {
    Corner corner[4];
};

// Where an object's quads lie: all over the plan, or within a square of its own.
struct Area {
    // x and z are the middle of the square and half is half its side. Quad centres stay inside it,
    // but corners may reach up to 5 units beyond.
    double x, z, half;
};

// Draws a centre, then four corners within 5 units of it in x and z. Each call asks for 14 random
// numbers, even when the caller uses three corners, so both syntaxes describe the same triangles
// for the same seed and options.
Quad randomQuad(Random& random, const Area& area) {
    Quad quad;
    double cx = area.x + random.uniform(-area.half, area.half), cz = area.z + random.uniform(-area.half, area.half);
    for (Corner& c : quad.corner) {
        c.x = onGrid(cx + random.uniform(-5, 5));
        c.z = onGrid(cz + random.uniform(-5, 5));
        c.y = random.uniform(0, 100);
    }
    return quad;
}

constexpr std::string_view kIndent1 = "     ";
constexpr std::string_view kIndent2 = "          ";

// Leaves the mesh block open: writeScene adds the texture and the closing brace. writeMesh2 does
// the same.
void writeMesh(SceneWriter& out, Random& random, const Area& area, long triangles) {
    out << "mesh {\n";
    for (long t = 0; t < triangles; t += 2) {
        Quad q = randomQuad(random, area);
        // Starting at corner 0 gives triangle 0 1 2, starting at 1 gives 1 2 3. With 5 triangles,
        // t runs 0, 2, 4 and the last quad yields just its first triangle.
        for (int first = 0; first < (triangles - t > 1 ? 2 : 1); ++first) {
            out << kIndent1 << "triangle {\n";
            for (int i = first; i < first + 3; ++i) out << kIndent2 << q.corner[i] << "\n";
            out << kIndent1 << "}\n";
        }
    }
}

void writeMesh2(SceneWriter& out, Random& random, const Area& area, long triangles) {
    // The vertex count has to stand ahead of the list, so it is worked out first: 5 triangles make
    // 2 full quads and 1 single, 2 * 4 + 1 * 3 = 11 vertices.
    long quads = triangles / 2, single = triangles % 2;
    out << "mesh2 {\n" << kIndent1 << "vertex_vectors {\n" << kIndent2 << quads * 4 + single * 3 << ",\n";
    for (long q = 0; q < quads + single; ++q) {
        Quad quad = randomQuad(random, area);
        for (int i = 0; i < (q < quads ? 4 : 3); ++i) out << kIndent2 << quad.corner[i] << ",\n";
    }
    out << kIndent1 << "}\n" << kIndent1 << "face_indices {\n" << kIndent2 << triangles << ",\n";
    for (long t = 0; t < triangles; ++t) {
        // Each full quad takes four places in the vertex list, and its second triangle starts one
        // corner later. Triangle 3 gets base 1 * 4 + 1 = 5, so <5, 6, 7>; triangle 4, the odd one
        // of 5, gets <8, 9, 10>, ending at the last of the 11 vertices.
        long base = (t / 2) * 4 + t % 2;
        out << kIndent2 << "<" << base << ", " << base + 1 << ", " << base + 2 << ">,\n";
    }
    out << kIndent1 << "}\n";
}

// Colours and geometry come from one random sequence, colours first, so another layer count also
// moves the triangles. The textures are declared before the union because POV-Ray needs a name
// declared before its use.
void writeScene(SceneWriter& out, const Options& options) {
    Random random(options.seed);
    out << "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n"
        << "camera { location <0, 1500, -1500> look_at <0, 0, 0> }\n"
        << "light_source { <0, 3000, -3000> rgb 1 }\n";
    for (long layer = 0; layer < options.layers; ++layer) {
        out << "#declare L" << layer << " = texture { pigment { rgb <" << random.uniform(0.2, 1) << ", "
            << random.uniform(0.2, 1) << ", " << random.uniform(0.2, 1) << "> } }\n";
    }
    out << "#declare sceneobject = object { union {\n";
    long layer = 0;
    for (long done = 0; done < options.triangles; done += options.perObject) {
        // The last object takes what is left: 10 triangles at 4 per object give 4, 4 and 2.
        long triangles = std::min(options.perObject, options.triangles - done);
        Area area{0, 0, 1000};
        if (options.clustered) {
            // about one quad per 10 x 10 square, so that neighbouring objects barely overlap
            area.half = std::min(1000.0, 5 * std::sqrt(static_cast<double>(triangles) / 2));
            // Keeps the object's square inside the plan: with half 50, its middle lies between
            // -950 and 950.
            area.x = random.uniform(area.half - 1000, 1000 - area.half);
            area.z = random.uniform(area.half - 1000, 1000 - area.half);
        }
        if (options.mesh2) writeMesh2(out, random, area, triangles);
        else writeMesh(out, random, area, triangles);
        // The first brace closes the mesh that writeMesh or writeMesh2 left open.
        out << kIndent1 << "texture { L" << layer << " }\n}\n";
        layer = (layer + 1) % options.layers;
    }
    out << "} }\nobject { sceneobject }\n";
}

} // namespace

int main(int argc, char** argv) {
    Options options = parseOptions(argc, argv);
    std::FILE* file = options.output ? std::fopen(options.output, "wb") : stdout;
    if (!file) {
        std::fprintf(stderr, "make_mesh_scene: cannot create %s: %s\n", options.output, std::strerror(errno));
        return 1;
    }
    {
        // The writer needs this scope of its own: its destructor writes the buffered rest, which
        // must happen before fclose.
        SceneWriter out(file);
        writeScene(out, options);
    }
    // Closing can still fail on data that stdio held back, so the result counts as part of the
    // writing. Standard output is left open.
    if (options.output && std::fclose(file) != 0) {
        std::fprintf(stderr, "make_mesh_scene: cannot write %s: %s\n", options.output, std::strerror(errno));
        return 1;
    }
    return 0;
}
