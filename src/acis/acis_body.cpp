/*
 * Turns the flat records of an ACIS file into bodies with faces, loops, edges and geometry, linked
 * by index. The walk starts at each body record and follows pointers down through lumps, shells,
 * faces, loops and coedges to edges, vertices, curves and surfaces; a cursor over one record's
 * values hands them out strictly in file order. Vertices, edges, curves and surfaces are read on
 * first use and remembered by record number, so what several faces share is stored once. Two
 * exceptions divide the failures: broken structure abandons the whole model, while unreadable data
 * of one curve or surface leaves just that item Unknown.
 */
#include "acis/acis_body.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <cmath>
#include <span>
#include <stdexcept>

namespace vellomar {
namespace {

using Kind = AcisToken::Kind;

// The structure of the records is broken: the model cannot be built.
struct BrokenModel : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The data of one surface or curve cannot be read: it stays Unknown.
struct UnreadData {};

// B-splines of CAD are of degree 3 or 5; OCCT takes up to 25.
constexpr size_t kMostDegree = 25;
// Coordinates and lengths beyond this are refused: a double holds ACIS's resolution (1e-6) only
// up to about 1e10, and squares of larger values leave what the kernel computes safely.
constexpr double kMostCoordinate = 1e10;

bool isFiniteNumber(double value) { return std::isfinite(value); }

// Reads the values of one record in order.
class Fields {
public:
    // Holds a view of the values and no copy, so the records must outlive the cursor. Reading
    // moves forward and never back: callers must ask for values in the order the record stores
    // them, even those they throw away.
    Fields(std::span<const AcisToken> tokens, std::string_view type) : tokens_(tokens), type_(type) {}

    bool atEnd() const { return at_ >= tokens_.size(); }
    const AcisToken* peek() const { return atEnd() ? nullptr : &tokens_[at_]; }
    // The reading methods take their tokens through here, so a record that is too short ends in
    // UnreadData instead of a read past its end.
    const AcisToken& next() {
        if (atEnd()) throw UnreadData{};
        return tokens_[at_++];
    }
    // A negative result means a null pointer; callers test for that where a link may be missing.
    // The range and the kind of the target are checked later, in ModelBuilder::record.
    int pointer() {
        const AcisToken& t = next();
        if (t.kind != Kind::Pointer) throw UnreadData{};
        return static_cast<int>(t.number);
    }
    // The next pointer, passing over the counts SAB writes where SAT has none.
    int pointerAfterCounts() {
        while (!atEnd() && tokens_[at_].kind == Kind::Number) ++at_;
        // If no pointer follows the counts, this throws like any other missing value.
        return pointer();
    }
    // A finite number: an infinity or a NaN is no data.
    double number() {
        const AcisToken& t = next();
        if (t.kind != Kind::Number || !isFiniteNumber(t.number)) throw UnreadData{};
        return t.number;
    }
    // A coordinate or a length, within the model space the kernel can compute in.
    double length() {
        const double value = number();
        // The limit itself is still accepted. Since point() is built on this, it holds for
        // directions and axes too, not just positions.
        if (std::abs(value) > kMostCoordinate) throw UnreadData{};
        return value;
    }
    // Braces evaluate their elements from left to right, so x, y and z are taken in file order; as
    // arguments of an ordinary function call they would have no fixed order.
    AcisPoint point() { return {length(), length(), length()}; }
    // A whole number from 0 to `most` (a count, a degree, a multiplicity).
    size_t count(size_t most) {
        const double value = number();
        // With `most` 3, the value 3 passes while 4, -1 and 2.5 are refused. The range is tested
        // before the cast below, because casting a double that does not fit is undefined.
        if (!(value >= 0 && value <= static_cast<double>(most)) || value != std::floor(value)) throw UnreadData{};
        return static_cast<size_t>(value);
    }
    // A flag that SAT writes as one of two words ("reversed" or "forward") and SAB as true or false.
    bool flag(std::string_view trueWord) {
        // A word other than `trueWord` counts as false and is no error, so a misspelt flag reads
        // as the opposite sense. A pointer or a subtype brace here throws.
        const AcisToken& t = next();
        if (t.kind == Kind::True) return true;
        if (t.kind == Kind::False) return false;
        if (t.kind == Kind::Number) return t.number != 0;
        if (t.kind == Kind::Word || t.kind == Kind::Text) return t.text == trueWord;
        throw UnreadData{};
    }
    std::string_view word() {
        const AcisToken& t = next();
        if (t.kind != Kind::Word && t.kind != Kind::Text) throw UnreadData{};
        return t.text;
    }
    // An interval's end: "I" (infinite) or "F" and a number.
    void interval() {
        // The number is consumed and dropped: it must be passed over so that the values after it
        // are read from their right places.
        const AcisToken& t = next();
        if (t.kind == Kind::True || (t.kind == Kind::Word && t.text == "F")) number();
    }
    bool nextIsNumber() const { return !atEnd() && tokens_[at_].kind == Kind::Number; }
    bool nextIsWord(std::initializer_list<std::string_view> words) const {
        if (atEnd() || (tokens_[at_].kind != Kind::Word && tokens_[at_].kind != Kind::Text)) return false;
        for (std::string_view w : words)
            if (tokens_[at_].text == w) return true;
        return false;
    }
    // Serves as an upper bound for counts read from the file: a record cannot hold more items than
    // it has values left, which keeps a false count from causing a huge loop or allocation.
    size_t left() const { return tokens_.size() - at_; }
    // Stops in front of the opening brace without consuming it, or at the end when there is none;
    // the caller has to tell the two apart.
    void skipToSubtype() {
        while (!atEnd() && tokens_[at_].kind != Kind::SubtypeStart) ++at_;
    }

private:
    std::span<const AcisToken> tokens_;
    std::string_view type_;
    size_t at_ = 0;
};

// A record's type ends with the kind it is derived from, so "plane-surface" and "cone-surface"
// both pass as "surface".
bool endsWith(std::string_view type, std::string_view kind) { return type.ends_with(kind); }

// Each read method returns an index into the model's vectors, or the next record of its chain.
// Indices stay valid while those vectors grow, where references into them would not.
class ModelBuilder {
public:
    // Versions are counted in hundreds, so 500 is ACIS 5.0. The slot tables have one entry per
    // record, with -1 for "not read yet"; they are never resized, so a reference to a slot
    // survives the nested reads that happen before it is filled.
    ModelBuilder(const AcisRecords& records, AcisModel& model)
        : records_(records), model_(model), pattern_(records.version >= 700), params_(records.version >= 500),
          pointSlot_(records.records.size(), -1), edgeSlot_(records.records.size(), -1),
          curveSlot_(records.records.size(), -1), surfaceSlot_(records.records.size(), -1) {}

    void build() {
        // The type must match exactly here, unlike in record(). Records that no body leads to are
        // never read.
        for (size_t i = 0; i < records_.records.size(); ++i)
            if (records_.records[i].type == "body") readBody(static_cast<int>(i));
    }

private:
    const AcisRecord& record(int index, std::string_view kind) const {
        // A null pointer is refused here as well, so links that may be null have to be tested
        // before this call, while required ones, such as a face's surface, can rely on it.
        if (index < 0 || static_cast<size_t>(index) >= records_.records.size())
            throw BrokenModel("a pointer leads outside its records");
        const AcisRecord& r = records_.records[static_cast<size_t>(index)];
        if (!endsWith(r.type, kind))
            throw BrokenModel("a " + std::string(kind) + " pointer leads to a " + std::string(r.type) + " record");
        return r;
    }
    Fields fields(int index, std::string_view kind) {
        const AcisRecord& r = record(index, kind);
        Fields f(records_.values(r), r.type);
        // From version 700 on a record may begin with one more pointer ahead of its own data. It
        // is dropped here so that the readers below can use the same order of fields for all
        // versions; a transform starts directly with its numbers.
        if (pattern_ && kind != "transform" && f.peek() && f.peek()->kind == Kind::Pointer) f.pointer();
        return f;
    }
    // A ring or chain of records; a chain longer than the file has records never ends. Every
    // record of a body is reached once along its chains, so all the steps of a model together
    // stay within twice the records: chains that lead back into each other end there too.
    void countStep(size_t& steps) {
        // With 10 records, the 11th step in one chain throws, and so does the 85th step of the
        // whole model (2 * 10 + 64 = 84 are allowed). The caller's counter starts again with each
        // chain, allSteps_ does not.
        if (++steps > records_.records.size() || ++allSteps_ > 2 * records_.records.size() + 64)
            throw BrokenModel("a chain of records never ends");
    }

    // UnreadData from the records read directly here is not caught on the way, so a lump or shell
    // that is too short fails the whole model. The body is added once all its faces are read.
    void readBody(int index) {
        AcisBody body;
        Fields f = fields(index, "body");
        int lump = f.pointer();
        f.pointer(); // wire
        // The transform may be absent or null; either way the body keeps an empty optional, which
        // is not the same as an identity matrix.
        int transform = f.atEnd() ? -1 : f.pointer();
        if (transform >= 0) body.transform = readTransform(transform);
        body.colour = colourOf(records_.records[static_cast<size_t>(index)].attribute);
        size_t steps = 0;
        for (; lump >= 0; countStep(steps)) {
            Fields l = fields(lump, "lump");
            int nextLump = l.pointer();
            int shell = l.pointer();
            for (size_t shells = 0; shell >= 0; countStep(shells)) {
                Fields s = fields(shell, "shell");
                int nextShell = s.pointer();
                s.pointer(); // subshell
                int face = s.pointer();
                // readFace adds the face to the body and returns the one after it, so this loop
                // follows the chain to its null pointer.
                for (size_t faces = 0; face >= 0; countStep(faces)) face = readFace(face, body);
                shell = nextShell;
            }
            lump = nextLump;
        }
        model_.bodies.push_back(std::move(body));
    }

    // Expects nine matrix numbers row by row, then three for the offset and an optional scale. Any
    // failure here breaks the model, since a body without its placement would end up in the wrong
    // place.
    AcisTransform readTransform(int index) {
        Fields f = fields(index, "transform");
        std::vector<double> values;
        while (!f.atEnd() && values.size() < 13) {
            const AcisToken& t = f.next();
            if (t.kind == Kind::Number) values.push_back(t.number);
            else if (t.kind == Kind::Text) appendNumbers(t.text, values); // SAB keeps it as one text
        }
        if (values.size() < 12) throw BrokenModel("a transform record holds fewer than 12 numbers");
        // This also catches "inf" and "nan", which from_chars accepts as numbers in the text form.
        for (double v : values)
            if (!isFiniteNumber(v) || std::abs(v) > kMostCoordinate)
                throw BrokenModel("a transform record holds a number out of range");
        AcisTransform transform;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) transform.rows[r][c] = values[static_cast<size_t>(3 * r + c)];
        // The matrix takes values 0 to 8, row 1 column 2 being value 5. A scale that is missing or
        // zero leaves the default of 1, as zero would shrink the body to a point.
        transform.offset = {values[9], values[10], values[11]};
        if (values.size() > 12 && values[12] != 0) transform.scale = values[12];
        // A singular matrix flattens the body: nothing of it could be drawn.
        const auto& m = transform.rows;
        // The bound on the entries keeps this product far from overflow. The separate scale is not
        // part of it: a matrix of 0.001 on the diagonal gives 1e-9 and passes, one of 0.00001
        // gives 1e-15 and is refused.
        const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        if (!(std::abs(det) > 1e-12)) throw BrokenModel("a transform record's matrix is singular");
        return transform;
    }
    // Splits at single spaces and keeps a piece only if the whole of it is a number: "1 0  0x"
    // gives 1 and 0, as the empty piece between the two spaces and "0x" are dropped. The caller
    // notices lost numbers by their count.
    static void appendNumbers(std::string_view text, std::vector<double>& values) {
        while (!text.empty()) {
            size_t end = text.find(' ');
            std::string_view piece = text.substr(0, end);
            double value;
            auto [stop, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            if (error == std::errc() && stop == piece.data() + piece.size() && !piece.empty()) values.push_back(value);
            if (end == text.npos) break;
            text.remove_prefix(end + 1);
        }
    }

    // The colour among an entity's attributes: a true colour outranks the index beside it.
    std::optional<AcisColour> colourOf(int attribute) {
        // A pointer out of range or to a record that is no attribute just ends the search, because
        // a missing colour does not damage the shape. A chain that runs in circles still throws
        // through countStep.
        std::optional<AcisColour> index, trueColour;
        size_t steps = 0;
        while (attribute >= 0 && static_cast<size_t>(attribute) < records_.records.size()) {
            countStep(steps);
            const AcisRecord& r = records_.records[static_cast<size_t>(attribute)];
            if (!r.type.ends_with("attrib")) break;
            std::span<const AcisToken> values = records_.values(r);
            // Attributes hold the next and previous attribute and their owner, then their data.
            const bool chained = !values.empty() && values[0].kind == Kind::Pointer;
            int nextAttribute = chained ? static_cast<int>(values[0].number) : -1;
            std::vector<double> data;
            for (size_t i = 3; i < values.size(); ++i)
                if (values[i].kind == Kind::Number && isFiniteNumber(values[i].number)) data.push_back(values[i].number);
            // Indices outside 1 to 255 name no colour of their own in AutoCAD (0 is ByBlock, 256
            // is ByLayer), so the entity is treated as having none.
            if (r.type == "color-adesk-attrib" && !data.empty() && data[0] >= 1 && data[0] <= 255) {
                index = AcisColour{false, static_cast<uint32_t>(data[0])};
            } else if (r.type == "truecolor-adesk-attrib" && !data.empty() && std::abs(data[0]) < 4294967296.0) {
                // The number may be a signed 32-bit value whose top byte is not part of the
                // colour. The range test makes the cast to int64_t valid, the next cast wraps
                // modulo 2^32, and the mask drops the top byte: -1023475712 becomes 0xC2FF0000 and
                // then 0xFF0000.
                trueColour = AcisColour{true, static_cast<uint32_t>(static_cast<int64_t>(data[0])) & 0xFFFFFF};
            } else if (r.type == "rgb_color-st-attrib" && data.size() >= 3) {
                // Components run from 0 to 1 and are clamped before scaling: 1, 0.5 and 0 become
                // 255, 128 and 0, giving 0xFF8000.
                uint32_t rgb = 0;
                for (size_t i = 0; i < 3; ++i)
                    rgb = rgb << 8 | static_cast<uint32_t>(std::lround(std::clamp(data[i], 0.0, 1.0) * 255));
                trueColour = AcisColour{true, rgb};
            }
            // An attribute that names itself as its next one ends the chain quietly and keeps the
            // colour found so far.
            if (nextAttribute == attribute) break;
            attribute = nextAttribute;
        }
        return trueColour ? trueColour : index;
    }

    // Appends one face to the body and returns the record of the next face, negative at the end of
    // the chain. The surface is required, but its data may be unreadable: the face is then kept
    // with a surface of kind Unknown.
    int readFace(int index, AcisBody& body) {
        Fields f = fields(index, "face");
        AcisFace face;
        face.record = index;
        int next = f.pointer();
        int loop = f.pointer();
        f.pointer(); // shell
        f.pointer(); // subshell
        int surface = f.pointer();
        face.reversed = f.flag("reversed");
        // The sidedness may be missing at the end of the record, which means single-sided.
        face.doubleSided = !f.atEnd() && f.flag("double");
        face.surface = readSurface(surface);
        face.colour = colourOf(records_.records[static_cast<size_t>(index)].attribute);
        for (size_t loops = 0; loop >= 0; countStep(loops)) {
            Fields l = fields(loop, "loop");
            int nextLoop = l.pointer();
            int first = l.pointer();
            std::vector<AcisCoedge> coedges;
            int coedge = first;
            // A loop ends when it comes back to its first coedge or at a null pointer, so an open
            // chain is accepted too. A chain that returns to some other coedge never meets `first`
            // and is stopped by countStep.
            for (size_t steps = 0; coedge >= 0; countStep(steps)) {
                Fields c = fields(coedge, "coedge");
                int nextCoedge = c.pointer();
                c.pointer(); // previous
                c.pointer(); // partner
                int edge = c.pointer();
                bool reversed = c.flag("reversed");
                // The edge is shared by index while the direction belongs to this use of it: two
                // faces that meet at an edge can run along it in opposite senses.
                coedges.push_back({readEdge(edge), reversed});
                coedge = nextCoedge;
                if (coedge == first) break;
            }
            // A loop whose first pointer is null has no coedges and is dropped, so the loops
            // stored in a face are never empty.
            if (!coedges.empty()) face.loops.push_back(std::move(coedges));
            loop = nextLoop;
        }
        body.faces.push_back(std::move(face));
        return next;
    }

    // Points are remembered per vertex record, not per point record: two vertices that lead to the
    // same point record give two entries in the model.
    int readPoint(int vertex) {
        if (vertex < 0) throw BrokenModel("an edge has no vertex");
        // Must come before the slot is looked up, because it is the check that `vertex` lies
        // within the table. The edge, curve and surface readers below depend on the same order.
        record(vertex, "vertex");
        int& slot = pointSlot_[static_cast<size_t>(vertex)];
        if (slot >= 0) return slot;
        Fields v = fields(vertex, "vertex");
        v.pointer(); // an edge
        int point = v.pointerAfterCounts();
        Fields p = fields(point, "point");
        try {
            model_.points.push_back(p.point());
        } catch (UnreadData&) {
            throw BrokenModel("a point record holds no coordinates within the model space");
        }
        slot = static_cast<int>(model_.points.size() - 1);
        return slot;
    }

    // An edge cannot stay Unknown the way a curve can: the loops need its ends, so missing data
    // turns into BrokenModel here. An unreadable curve does not lead to that, as readCurve deals
    // with it itself.
    int readEdge(int index) {
        record(index, "edge");
        int& slot = edgeSlot_[static_cast<size_t>(index)];
        if (slot >= 0) return slot;
        Fields f = fields(index, "edge");
        AcisEdge edge;
        try {
            int start = f.pointer();
            // The parameters stand between the pointers, each right after its vertex. A number
            // there has to be consumed before the next pointer() call, which would otherwise
            // throw.
            if (params_ && f.nextIsNumber()) {
                edge.startParam = f.number();
                edge.hasParams = true;
            }
            int end = f.pointer();
            // hasParams stays true when both ends have a parameter; if just one is present, the
            // values must not be used as a range.
            if (params_ && f.nextIsNumber()) edge.endParam = f.number();
            else edge.hasParams = false;
            f.pointer(); // a coedge
            int curve = f.pointer();
            edge.reversed = f.flag("reversed");
            edge.startVertex = readPoint(start);
            edge.endVertex = readPoint(end);
            edge.curve = curve >= 0 ? readCurve(curve) : -1;
        } catch (UnreadData&) {
            throw BrokenModel("an edge record is incomplete");
        }
        model_.edges.push_back(edge);
        slot = static_cast<int>(model_.edges.size() - 1);
        return slot;
    }

    // `kind` is set after the last value is read, so an error halfway leaves Unknown with some
    // fields already filled: test `kind` before using them. Unknown curves take a slot too and are
    // not read again.
    int readCurve(int index) {
        record(index, "curve");
        int& slot = curveSlot_[static_cast<size_t>(index)];
        if (slot >= 0) return slot;
        Fields f = fields(index, "curve");
        AcisCurve curve;
        // The model keeps a string_view here and in its surfaces, so the text it refers to has to
        // outlive the model.
        curve.type = records_.records[static_cast<size_t>(index)].type;
        try {
            if (curve.type == "straight-curve") {
                curve.origin = f.point();
                curve.direction = f.point();
                curve.kind = AcisCurve::Kind::Straight;
            } else if (curve.type == "ellipse-curve") {
                curve.origin = f.point();
                curve.direction = f.point();
                curve.major = f.point();
                curve.ratio = f.number();
                curve.kind = AcisCurve::Kind::Ellipse;
            } else if (curve.type == "intcurve-curve") {
                curve.reversed = f.flag("reversed");
                readSplineCurve(f, curve.spline);
                curve.kind = AcisCurve::Kind::Spline;
            }
        } catch (UnreadData&) {
            curve.kind = AcisCurve::Kind::Unknown;
        }
        model_.curves.push_back(std::move(curve));
        slot = static_cast<int>(model_.curves.size() - 1);
        return slot;
    }

    // Works as readCurve does: unknown types and unreadable data still yield a valid index, with
    // `kind` left at Unknown.
    int readSurface(int index) {
        record(index, "surface");
        int& slot = surfaceSlot_[static_cast<size_t>(index)];
        if (slot >= 0) return slot;
        Fields f = fields(index, "surface");
        AcisSurface surface;
        surface.type = records_.records[static_cast<size_t>(index)].type;
        using SK = AcisSurface::Kind;
        try {
            if (surface.type == "plane-surface") {
                surface.origin = f.point();
                surface.normal = f.point();
                surface.major = f.point();
                surface.kind = SK::Plane;
            } else if (surface.type == "cone-surface") {
                surface.origin = f.point();
                surface.normal = f.point();
                surface.major = f.point();
                surface.ratio = f.number();
                // The two calls pass over the two ends of one interval, whose length in tokens
                // depends on whether each end is finite.
                f.interval();
                f.interval();
                surface.sine = f.number();
                surface.cosine = f.number();
                if (f.nextIsNumber()) f.number(); // the scale of its u parameter
                // "reversed": its normal points towards the axis.
                const bool inwards = !f.atEnd() && f.flag("reversed");
                // A negative cosine turns the normal around once more, so two reversals cancel:
                // "forward" with cosine -0.5 gives true, "reversed" with -0.5 gives false.
                surface.reversed = inwards != (surface.cosine < 0);
                surface.kind = SK::Cone;
            } else if (surface.type == "sphere-surface") {
                surface.origin = f.point();
                surface.radius = f.length();
                if (f.nextIsNumber()) {
                    surface.major = f.point();
                    surface.normal = f.point();
                } else {
                    // The directions are optional in the record; without them the sphere gets the
                    // x axis as its u direction and z as its pole.
                    surface.major = {1, 0, 0};
                    surface.normal = {0, 0, 1};
                }
                surface.kind = SK::Sphere;
            } else if (surface.type == "torus-surface") {
                surface.origin = f.point();
                surface.normal = f.point();
                surface.radius = f.length();
                surface.minorRadius = f.length();
                // A zero vector is no direction: it tells the user of the surface that the record
                // gave none.
                surface.major = f.nextIsNumber() ? f.point() : AcisPoint{0, 0, 0};
                surface.kind = SK::Torus;
            } else if (surface.type == "spline-surface") {
                surface.reversed = f.flag("reversed");
                readSplineSurface(f, surface.spline);
                surface.kind = SK::Spline;
            }
        } catch (UnreadData&) {
            surface.kind = SK::Unknown;
        }
        model_.surfaces.push_back(std::move(surface));
        slot = static_cast<int>(model_.surfaces.size() - 1);
        return slot;
    }

    // Inside "{ ... }": the subtype's name and data, which hold the B-spline after "nubs" (or
    // "nurbs" for a rational one).
    static bool findSpline(Fields& f, bool& rational) {
        // The data starts as "{ name nubs ...". A brace that opens or closes before the keyword
        // means there is no spline directly inside: "{ ref 4 }" returns false, and the curve or
        // surface stays Unknown. The search also gives up after 64 values.
        f.skipToSubtype();
        if (f.atEnd()) return false;
        f.next();
        for (int guard = 0; !f.atEnd() && guard < 64; ++guard) {
            const AcisToken& t = f.next();
            if (t.kind == Kind::SubtypeStart || t.kind == Kind::SubtypeEnd) return false;
            if ((t.kind == Kind::Word || t.kind == Kind::Text) && (t.text == "nubs" || t.text == "nurbs")) {
                rational = t.text == "nurbs";
                return true;
            }
        }
        return false;
    }
    static bool closureWord(const AcisToken& t) {
        return (t.kind == Kind::Word || t.kind == Kind::Text) &&
               (t.text == "open" || t.text == "closed" || t.text == "periodic");
    }
    static bool readClosure(Fields& f) {
        const AcisToken& t = f.next();
        // As a number, 2 stands for periodic. "closed" is not periodic: its ends meet, but its
        // knots do not repeat.
        if (t.kind == Kind::Number) return t.number == 2;
        if (!closureWord(t)) throw UnreadData{};
        return t.text == "periodic";
    }
    // Distinct knots rising strictly, each with its multiplicity: from 1 to the degree (ACIS counts
    // the end knots `degree` times, one less than the kernel, which allows `degree` + 1 there).
    static void readKnots(Fields& f, AcisSpline& basis, size_t count) {
        // The degree must already be read, since it bounds the multiplicities below: with degree
        // 3, a multiplicity of 0 or 4 is refused.
        if (count < 2 || count > f.left()) throw UnreadData{};
        for (size_t i = 0; i < count; ++i) {
            const double knot = f.number();
            // Equal neighbours are refused as well, because a repeated knot has to be written as a
            // multiplicity.
            if (!basis.knots.empty() && !(knot > basis.knots.back())) throw UnreadData{};
            basis.knots.push_back(knot);
            const size_t multiplicity = f.count(static_cast<size_t>(basis.degree));
            if (multiplicity == 0) throw UnreadData{};
            basis.multiplicities.push_back(static_cast<int>(multiplicity));
        }
    }
    // The number of control points the knots ask for, at least one more than the degree.
    static size_t poleCount(const AcisSpline& basis) {
        long sum = 0;
        for (int m : basis.multiplicities) sum += m;
        // For a cubic with two end knots of multiplicity 3 this gives 6 - 3 + 1 = 4 control
        // points, the fewest a cubic can have; each simple knot between them adds one.
        const long poles = sum - basis.degree + 1;
        if (basis.degree < 1 || poles < basis.degree + 1) throw UnreadData{};
        return static_cast<size_t>(poles);
    }
    static double weight(Fields& f) {
        const double w = f.number();
        // Weights must be positive, as points are divided by sums of them; the bounds also keep
        // out values so small or large that the division would lose its precision.
        if (!(w > 1e-12 && w < 1e12)) throw UnreadData{};
        return w;
    }
    static void readDegree(Fields& f, AcisSpline& basis) {
        basis.degree = static_cast<int>(f.count(kMostDegree));
        if (basis.degree < 1) throw UnreadData{};
    }
    // nubs|nurbs degree closure count knots... poles... (x y z, and w when rational)
    static void readSplineCurve(Fields& f, AcisSplineCurve& spline) {
        bool rational = false;
        if (!findSpline(f, rational)) throw UnreadData{};
        readDegree(f, spline.basis);
        spline.basis.periodic = readClosure(f);
        readKnots(f, spline.basis, f.count(f.left()));
        const size_t poles = poleCount(spline.basis);
        // The control points have no count of their own in the record, so the number derived from
        // the knots is checked against the values left: 4 rational points need 16.
        if (poles * (rational ? 4 : 3) > f.left()) throw UnreadData{};
        for (size_t i = 0; i < poles; ++i) {
            spline.poles.push_back(f.point());
            if (rational) spline.weights.push_back(weight(f));
        }
    }
    // nubs|nurbs degreeU degreeV [both|u|v: which way a nurbs is rational] closureU closureV
    // [singularityU singularityV: from ACIS 5.0 on] countU countV knotsU... knotsV... then the
    // control points, u running fastest: the first row is v's first, along u.
    void readSplineSurface(Fields& f, AcisSplineSurface& spline) const {
        bool rational = false;
        if (!findSpline(f, rational)) throw UnreadData{};
        readDegree(f, spline.u);
        readDegree(f, spline.v);
        if (f.nextIsWord({"both", "u", "v"})) f.next();
        spline.u.periodic = readClosure(f);
        spline.v.periodic = readClosure(f);
        // In text the two singularities are known by their words. In binary records from version
        // 500 on the next value is passed over whatever its kind; left in place, it could be taken
        // for the knot count.
        for (int i = 0; i < 2; ++i)
            if (f.nextIsWord({"full", "none", "u", "v"}) || (records_.binary && records_.version >= 500)) f.next();
        // Both counts stand before the first knot, so both must be read before readKnots is
        // called.
        const size_t knotsU = f.count(f.left()), knotsV = f.count(f.left());
        readKnots(f, spline.u, knotsU);
        readKnots(f, spline.v, knotsV);
        const size_t nu = poleCount(spline.u), nv = poleCount(spline.v);
        if (nu * nv * (rational ? 4 : 3) > f.left()) throw UnreadData{};
        // Sized after the check above, so the allocation is bounded by what the record really
        // holds.
        spline.poles.resize(nu * nv);
        if (rational) spline.weights.resize(nu * nv);
        for (size_t j = 0; j < nv; ++j)
            for (size_t i = 0; i < nu; ++i) {
                // The file runs along u first, the model along v first, so the points are
                // transposed. With nu = 4 and nv = 3, the second point of the file (i = 1, j = 0)
                // goes to position 3 and the fifth (i = 0, j = 1) to position 1.
                spline.poles[i * nv + j] = f.point();
                if (rational) spline.weights[i * nv + j] = weight(f);
            }
    }

    // Both are references, so the records and the model must outlive the builder; the model is
    // filled in place as the walk goes on.
    const AcisRecords& records_;
    AcisModel& model_;
    bool pattern_, params_;
    size_t allSteps_ = 0;
    std::vector<int> pointSlot_, edgeSlot_, curveSlot_, surfaceSlot_; // model index by record index
};

} // namespace

// Old contents are cleared first, but a failure does not clear again: after false the model may
// hold the bodies and geometry read up to then and should not be used. `problem` is written on
// failure and left alone on success.
bool readAcisModel(const AcisRecords& records, AcisModel& model, std::string& problem) {
    model.clear();
    try {
        ModelBuilder(records, model).build();
    } catch (BrokenModel& broken) {
        problem = broken.what();
        return false;
    } catch (UnreadData&) {
        problem = "a record of its topology is incomplete";
        return false;
    }
    return true;
}

} // namespace vellomar
