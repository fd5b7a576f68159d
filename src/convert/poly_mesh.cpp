#include "convert/poly_mesh.h"

#include "convert/group_numbers.h"
#include "convert/layer_surface.h"
#include "dxf/entity_reader.h"
#include "dxf/group_value.h"
#include "shell/errors.h"
#include "shell/indent.h"
#include "shell/numbers.h"

#include <algorithm>
#include <vector>

namespace vellomar {
namespace {

// A vertex as x, z, y: the drawing's up axis becomes POV-Ray's second coordinate.
constexpr std::string_view kVertexGroups[] = {"10", "30", "20"};
// Room reserved up front at most, whatever M and N claim.
constexpr size_t kReserveLimit = size_t{1} << 16;

// The vertex texts "x,z,y" one after another; vertex v (from 1) ends at ends[v].
class VertexTexts {
public:
    explicit VertexTexts(size_t expected) {
        size_t room = std::min(expected, kReserveLimit);
        text_.reserve(room * 24);
        ends_.reserve(room + 1);
        ends_.push_back(0);
    }

    void add(const float (&value)[3]) {
        appendSingle(text_, value[0]);
        text_ += ',';
        appendSingle(text_, value[1]);
        text_ += ',';
        appendSingle(text_, value[2]);
        ends_.push_back(text_.size());
    }

    size_t count() const { return ends_.size() - 1; }
    size_t averageLength() const { return count() == 0 ? 0 : text_.size() / count(); }

    // Vertex `number` of the mesh; the mesh's own DXF line goes into the error, since the run
    // places it at the last record read.
    std::string_view vertex(size_t number, size_t rows, size_t columns, long meshLine) const {
        if (number > count())
            throw ConversionError(ErrorKind::SubscriptOutOfRange,
                                  "vertex " + std::to_string(number) + " of the " + std::to_string(rows) + " x " +
                                      std::to_string(columns) + " mesh at DXF line " + std::to_string(meshLine) +
                                      " is missing (it has " + std::to_string(count()) + ")");
        return std::string_view(text_).substr(ends_[number - 1], ends_[number] - ends_[number - 1]);
    }

private:
    std::string text_;
    std::vector<size_t> ends_;
};

} // namespace

std::string convertPolyMesh(std::string_view header, EntityReader& reader) {
    // The reader reuses its buffer: what the header says is taken before the vertices are read.
    long meshLine = reader.recordLine();
    std::string layer(getGroupValue("8", header));
    int rows = groupInt16("71", getGroupValue("71", header));
    int columns = groupInt16("72", getGroupValue("72", header));
    bool hasCells = rows >= 2 && columns >= 2;
    size_t needed = hasCells ? static_cast<size_t>(rows) * static_cast<size_t>(columns) : 0;

    // Every record before the SEQEND is a vertex, whatever its type. Each is converted, but only
    // the M x N vertices of the grid are kept.
    VertexTexts vertices(needed);
    size_t read = 0;
    for (;;) {
        std::string_view record = reader.readEntity();
        std::string_view type = getGroupValue("0", record);
        if (type == "SEQEND") break;
        // Without this the end of the section would be taken for a vertex that lacks its x.
        if (type == "ENDSEC")
            throw ConversionError(ErrorKind::BadInput, "the mesh at DXF line " + std::to_string(meshLine) +
                                                           " has no SEQEND before the end of its section");
        std::string_view values[3];
        getGroupValues(kVertexGroups, record, values);
        float vertex[3];
        for (int axis = 0; axis < 3; ++axis) vertex[axis] = groupSingle(kVertexGroups[axis], values[axis]);
        if (++read <= needed) vertices.add(vertex);
    }
    if (!hasCells) return {};

    const size_t m = static_cast<size_t>(rows);
    const size_t n = static_cast<size_t>(columns);
    std::string text;
    size_t cells = std::min((m - 1) * (n - 1), vertices.count());
    text.reserve(cells * 2 * (32 + 3 * vertices.averageLength()));
    text += "mesh {\n";
    auto appendTriangle = [&](size_t a, size_t b, size_t c) {
        appendIndent(text, 1);
        text += "triangle {\n";
        appendIndent(text, 2);
        text += '<';
        text += vertices.vertex(a, m, n, meshLine);
        text += ">,<";
        text += vertices.vertex(b, m, n, meshLine);
        text += ">,<";
        text += vertices.vertex(c, m, n, meshLine);
        text += ">\n";
        appendIndent(text, 1);
        text += "}\n";
    };
    // Vertex (r - 1) * N + c is row r, column c; each cell is split along its diagonal B-C.
    for (size_t r = 1; r < m; ++r) {
        for (size_t c = 1; c < n; ++c) {
            size_t a = (r - 1) * n + c;
            size_t b = a + 1;
            size_t cc = r * n + c;
            size_t d = cc + 1;
            appendTriangle(a, b, cc);
            appendTriangle(d, b, cc);
        }
    }
    appendLayerSurfaceLine(text, layer, 1, reader.host());
    text += '}';
    return text;
}

} // namespace vellomar
