// baseline: the hand-written fast baseline of the face and mesh benchmarks. A converter of the
// drawing's own 3DFACEs and polygon meshes written as an engineer would write a fast one in an
// afternoon, with no library: the drawing mapped into memory, its lines found with memchr, numbers
// read with std::from_chars and written with std::to_chars, the text gathered in a large buffer.
// It writes what vellomar-cli --basic-output writes for them: a face as the peers write it
// (face_text.h), a polygon mesh as one mesh of two triangles per cell, A-B-C and D-B-C, each
// triangle's corners on one line, in single precision. Entities inside blocks are passed over.
#include "face_text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The lines of a drawing in memory, CR LF or LF.
class Lines {
public:
    Lines(const char* begin, const char* end) : at_(begin), end_(end) {}
    bool next(std::string_view& line) {
        // The returned view points into the mapped drawing and copies nothing, so it is good only
        // while the mapping stands. A last line without a line feed still counts as a line. An
        // empty drawing fails the first test at once.
        if (at_ >= end_) return false;
        const char* eol = static_cast<const char*>(std::memchr(at_, '\n', static_cast<size_t>(end_ - at_)));
        const char* stop = eol ? eol : end_;
        line = std::string_view(at_, static_cast<size_t>(stop - at_));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at_ = eol ? eol + 1 : end_;
        return true;
    }

private:
    const char* at_;
    const char* end_;
};

// Blanks go first because from_chars does not skip them and codes are written right-aligned, as in
// "  0". A line that holds no number gives -1, which matches none of the codes tested in main.
int codeOf(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    int code = -1;
    std::from_chars(line.data(), line.data() + line.size(), code);
    return code;
}

template <typename T>
T numberOf(std::string_view text) {
    T value = 0;
    // from_chars takes a minus sign but no plus sign, so a leading plus is removed here. Text it
    // cannot read leaves the value at 0.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A vertex coordinate as the converter writes a single: at most 7 significant digits, as %g
// writes them.
void putCoordinate(std::string& out, float value) {
    char text[32];
    if (value == 0) value = 0; // no "-0"
    out.append(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7).ptr);
}

void putSurface(std::string& out, std::string_view layer) {
    if (layer == "GLASS") {
        out += "     material { GLASS }\n";
    } else if (layer != "0") {
        out += "     texture { ";
        out += layer;
        out += " }\n";
    }
}

// A polygon mesh, its vertices held until its SEQEND.
struct PolygonMesh {
    std::string layer;
    int rows = 0, columns = 0;
    std::vector<std::array<float, 3>> vertices;

    // Writes nothing for a grid without a full cell or with fewer vertices than rows times
    // columns, which keeps the lookups below within the vector. The product is taken in size_t so
    // that large counts do not overflow int. The text argument is a scratch buffer whose capacity
    // is reused from mesh to mesh.
    void write(TextOutput& out, std::string& text) const {
        if (rows < 2 || columns < 2 || vertices.size() < static_cast<size_t>(rows) * static_cast<size_t>(columns)) return;
        text.clear();
        // Each vertex is formatted once, since an inner one appears in six triangles. The triangle
        // loop keeps pointers into this vector, so it must not change after this filling.
        std::vector<std::string> corners;
        corners.reserve(vertices.size());
        for (const auto& v : vertices) {
            std::string corner = "<";
            putCoordinate(corner, v[0]);
            corner += ',';
            // DXF z is written second and y third, the same exchange FaceTextWriter makes for
            // faces.
            putCoordinate(corner, v[2]);
            corner += ',';
            putCoordinate(corner, v[1]);
            corner += '>';
            corners.push_back(std::move(corner));
        }
        text += "mesh {\n";
        const auto at = [&](int r, int c) -> const std::string& {
            // Vertices are stored row by row: with 3 columns, row 1 and column 2 give index 5.
            return corners[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)];
        };
        for (int r = 0; r + 1 < rows; ++r) {
            for (int c = 0; c + 1 < columns; ++c) {
                const std::string* triangles[2][3] = {{&at(r, c), &at(r, c + 1), &at(r + 1, c)},
                                                      {&at(r + 1, c + 1), &at(r, c + 1), &at(r + 1, c)}};
                for (const auto& triangle : triangles) {
                    text += "     triangle {\n          ";
                    text += *triangle[0];
                    text += ',';
                    text += *triangle[1];
                    text += ',';
                    text += *triangle[2];
                    text += "\n     }\n";
                }
            }
        }
        putSurface(text, layer);
        text += "}\r\n";
        out.append(text);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: baseline DRAWING.dxf OUTPUT.inc\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    const size_t size = static_cast<size_t>(info.st_size);
    // mmap refuses a length of zero, so an empty drawing keeps a null pointer and size 0, and
    // Lines then yields nothing.
    void* mapped = size ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr;
    if (mapped == MAP_FAILED) {
        std::perror(argv[1]);
        return 1;
    }
    ::madvise(mapped, size, MADV_SEQUENTIAL);
    std::FILE* file = std::fopen(argv[2], "wb");
    if (!file) {
        std::perror(argv[2]);
        return 1;
    }
    long faces = 0, meshes = 0;
    {
        // Faces and meshes both go through this writer's output, which keeps them in drawing
        // order. The enclosing block ends the writer's life before fclose, because it works on
        // that file.
        FaceTextWriter faceText(file, false);
        std::string meshText;

        // The entity whose groups are being read; "other" stands for whatever is not converted,
        // and its groups are skipped.
        enum class Kind { other, face, polyline, vertex };
        Kind kind = Kind::other;
        bool inEntities = false, sectionName = false;
        std::string layer;
        Corner corners[4] = {};
        PolygonMesh mesh;
        // True from the end of a polygon mesh's POLYLINE groups to its SEQEND. Vertices of other
        // polylines find it false and are dropped.
        bool inMesh = false;
        int flags = 0;
        std::array<float, 3> vertex{};

        // The entity just read to its end.
        auto finish = [&] {
            // An entity has no end mark of its own, so this runs when the next 0 group arrives and
            // all its values are known.
            if (kind == Kind::face) {
                faceText.write(corners, layer);
                ++faces;
            } else if (kind == Kind::polyline) {
                // Flag bit 16 marks a polygon mesh. A polyface mesh has 64, and 64 & 16 is 0, so
                // its vertices are not gathered.
                inMesh = (flags & 16) != 0;
                if (inMesh) mesh.layer = layer;
            } else if (kind == Kind::vertex && inMesh) {
                mesh.vertices.push_back(vertex);
            }
        };

        const char* begin = static_cast<const char*>(mapped);
        Lines lines(begin, begin + size);
        std::string_view codeLine, value;
        // A group is two lines, a code and its value; a code line with no value after it ends the
        // reading.
        while (lines.next(codeLine) && lines.next(value)) {
            const int code = codeOf(codeLine);
            if (code == 0) {
                // This must come before kind and inEntities change. At ENDSEC it still completes
                // the last entity of the section.
                if (inEntities) finish();
                kind = Kind::other;
                if (value == "SECTION") {
                    sectionName = true;
                } else if (value == "ENDSEC") {
                    inEntities = false;
                } else if (inEntities) {
                    if (value == "3DFACE") {
                        kind = Kind::face;
                        // Coordinates the next face does not give must read as 0, not as those of
                        // the face before.
                        for (Corner& c : corners) c = {0, 0, 0};
                    } else if (value == "POLYLINE") {
                        kind = Kind::polyline;
                        flags = 0;
                        mesh.rows = mesh.columns = 0;
                        mesh.vertices.clear();
                    } else if (value == "VERTEX") {
                        kind = Kind::vertex;
                        vertex = {0, 0, 0};
                    } else if (value == "SEQEND" && inMesh) {
                        // The finish() call above has already added the last vertex, so the grid
                        // is complete here.
                        mesh.write(faceText.output(), meshText);
                        ++meshes;
                        inMesh = false;
                    }
                }
                continue;
            }
            // The group 2 after SECTION names it. Only ENTITIES switches the reading on, which is
            // how the contents of BLOCKS are passed over.
            if (sectionName && code == 2) {
                inEntities = value == "ENTITIES";
                sectionName = false;
                continue;
            }
            if (code == 8) {
                // A vertex's own layer is ignored; the mesh takes the layer of its POLYLINE.
                if (kind != Kind::vertex) layer.assign(value);
                continue;
            }
            switch (kind) {
            case Kind::face:
                // The last digit picks the corner and the tens digit the axis: code 23 sets y of
                // corners[3], while 14 is no corner and is skipped.
                if (code >= 10 && code <= 33 && code % 10 <= 3) {
                    Corner& c = corners[code % 10];
                    double& axis = code < 20 ? c.x : code < 30 ? c.y : c.z;
                    axis = numberOf<double>(value);
                }
                break;
            case Kind::polyline:
                if (code == 70) flags = numberOf<int>(value);
                else if (code == 71) mesh.rows = numberOf<int>(value);
                else if (code == 72) mesh.columns = numberOf<int>(value);
                break;
            case Kind::vertex:
                // Codes 10, 20 and 30 become indexes 0, 1 and 2, in DXF order; the exchange of y
                // and z waits for PolygonMesh::write.
                if (code == 10 || code == 20 || code == 30) vertex[static_cast<size_t>(code / 10 - 1)] = numberOf<float>(value);
                break;
            case Kind::other:
                break;
            }
        }
    }
    // stdio may hold back the last bytes until now, so a full disk may show only here.
    if (std::fclose(file) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    // These count entities read, including faces and meshes left out of the output for want of
    // distinct corners or vertices.
    std::printf("read %ld faces and %ld polygon meshes\n", faces, meshes);
    return 0;
}
