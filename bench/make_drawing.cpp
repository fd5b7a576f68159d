// make_drawing: writes a large DXF drawing for the benchmark, in ASCII or binary form. Every kind of
// entity the converter knows can be asked for by count; the output depends only on the flags and
// the seed, and the binary form holds the same groups as the ASCII one.
#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "bench_args.h"
#include "bench_random.h"

namespace {

// Produces a synthetic DXF drawing as a stream, without holding its entities in memory. The
// command line becomes one Options value, which main hands to a DxfWriter and a Drawing that both
// live until the end. Drawing draws coordinates and choices from one random source and passes each
// group, in file order, to the writer's pair overloads, which encode it as text or binary into a
// shared buffer and write that out when it fills. Since there is no going back in the stream, the
// header, tables and blocks must come before the entities that name them, and every list opened in
// an object's extended data must be closed before the next entity starts.
constexpr const char* kUsage =
    "usage: make_drawing [-o FILE] [--preset NAME] [counts] [--numbers FORM] [--binary | --binary-r12] [--seed N]\n"
    "\n"
    "Writes a DXF drawing in the R12 layout to FILE or to standard output: ASCII (group codes\n"
    "right-aligned to three characters, CR LF line ends) or binary (see form). The same flags\n"
    "always give the same bytes.\n"
    "\n"
    "presets (counts given after a preset change it):\n"
    "  faces      1,000,000 3DFACEs on 8 layers (about 200 MB)\n"
    "  objects    200,000 parametric objects of mixed keywords, half of them groups nested\n"
    "             three deep with translate/rotate/scale/photons modifiers (about 205 MB)\n"
    "  mixed      every kind of entity, scaled by --megabytes (default 100)\n"
    "  nesting    hostile input: 16 parametric objects, each a group nested 1000 deep (about 7.5 MB)\n"
    "\n"
    "counts:\n"
    "  --faces N          3DFACE entities\n"
    "  --meshes N         polygon meshes (POLYLINE flag 16, VERTEX records, SEQEND)\n"
    "  --mesh-size MxN    vertices of each mesh (default 8x8; M and N up to 32767 each)\n"
    "  --inserts N        INSERT entities placing the named blocks\n"
    "  --objects N        parametric objects (3DSOLID, POINT, TEXT with RAYXDATA001 data)\n"
    "  --group-fraction F share of --objects that are groups (default 0.5)\n"
    "  --groups-depth D   nesting depth of those groups (default 3, at most 32767)\n"
    "  --blocks N         named blocks, each with faces, an object and an INSERT of the one before\n"
    "  --block-faces N    3DFACEs in each block (default 12)\n"
    "  --layers N         layers besides \"0\" and \"GLASS\" (default 8)\n"
    "  --plain N          entities the converter passes over (LINE, CIRCLE, plain POLYLINE, ...)\n"
    "  --cameras          a camera, its target point and camera, target and sky paths\n"
    "  --path-frames N    vertices of each camera path (default 30)\n"
    "  --megabytes N      append rounds of every kind of entity until the file holds N MB\n"
    "                     (measured in the ASCII form, so that both forms hold the same entities)\n"
    "\n"
    "numbers:\n"
    "  --numbers short    coordinates on a grid of 1/10000, written in their shortest form (\"137.8332\",\n"
    "                     \"12.0\"): at most 4 decimals (the default)\n"
    "  --numbers cad      coordinates off any grid, written with 16 significant digits as CAD programs\n"
    "                     save them (\"1230.691451061304\", \"12.0\"); the same entities as the short form\n"
    "\n"
    "form:\n"
    "  --binary           binary DXF with two-byte group codes, the layout from R13 on; the header's\n"
    "                     $ACADVER says AC1015 (readers choose the code width by it) where the ASCII\n"
    "                     form says AC1009; every other group is the same\n"
    "  --binary-r12       binary DXF with one-byte group codes (255 and two bytes from 255 on), the\n"
    "                     R12 layout: the same groups as the ASCII form, $ACADVER included\n"
    "\n"
    "  -o, --output FILE  where to write (default: standard output)\n"
    "      --seed N       seed of the coordinates and choices (default 1)\n"
    "  -q, --quiet        no summary on standard error\n"
    "  -h, --help         show this help\n";

// How the drawing is written: ASCII, or binary DXF with two-byte group codes (the layout from R13
// on) or with one-byte codes, 255 and two bytes for the codes from 255 on (R12 and before).
enum class DxfForm { ascii, binary, binaryR12 };

// How reals are written: in their shortest form, or with 16 significant digits as CAD programs
// write them.
enum class NumberForm { shortest, cad };

// The command line after parsing. The entity counts default to 0, so a run without counts or a
// preset still writes the header, the tables and the anonymous block, with an empty entity
// section. An output of "-" stands for standard output, and megabytes at 0 turns the filling
// rounds off.
struct Options {
    std::string output = "-";
    long faces = 0;
    long meshes = 0;
    int meshRows = 8;
    int meshColumns = 8;
    long inserts = 0;
    long objects = 0;
    double groupFraction = 0.5;
    int groupsDepth = 3;
    int blocks = 0;
    int blockFaces = 12;
    int layers = 8;
    long plain = 0;
    bool cameras = false;
    int pathFrames = 30;
    double megabytes = 0;
    uint64_t seed = 1;
    bool quiet = false;
    DxfForm form = DxfForm::ascii;
    NumberForm numbers = NumberForm::shortest;
};

// Running totals for the summary, raised by the writing methods as they emit. Entities inside
// block definitions are counted once where they are defined, not again for each INSERT that places
// them. The vertices are those of polygon meshes only; the corners of plain outlines and of camera
// paths are left out. The groups are single lists, so one object nested 3 deep adds 3.
struct Counts {
    long faces = 0, meshes = 0, vertices = 0, inserts = 0, objects = 0, groups = 0, plain = 0, paths = 0;
};

// What binary DXF holds for a group code, by code range (the ranges ezdxf reads and writes).
enum class ValueKind { text, int16, int32, int64, real, boolean, chunk };

// Picks the binary encoding of a value from its group code alone, which is how a reader of binary
// DXF must do it too, as the file carries no type marks. The ranges do not overlap, so the order
// of the tests is free. Neighbours can differ: 1070 is a 16-bit integer, 1071 a 32-bit one, 1040 a
// real, and 1000 falls through to text.
constexpr ValueKind valueKind(int code) {
    auto in = [code](int low, int high) { return code >= low && code <= high; };
    if (in(10, 59) || in(110, 149) || in(210, 239) || in(460, 469) || in(1010, 1059)) return ValueKind::real;
    if (in(60, 79) || in(170, 179) || in(270, 289) || in(370, 389) || in(400, 409) || in(1060, 1070))
        return ValueKind::int16;
    if (in(90, 99) || in(420, 429) || in(440, 459) || code == 1071) return ValueKind::int32;
    if (in(160, 169)) return ValueKind::int64;
    if (in(290, 299)) return ValueKind::boolean;
    if (in(310, 319) || code == 1004) return ValueKind::chunk;
    return ValueKind::text;
}

// The length is given by hand because the last of the 22 bytes is a NUL: 18 characters of name,
// CR, LF, 0x1a and 0. A view built from the literal alone would stop before that NUL and drop a
// byte that belongs to the signature.
constexpr std::string_view kBinarySentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

// Streams the drawing through one large buffer. In ASCII a group is its code line and its value
// line, each ended by CR LF; in binary it is the code and the value in the code's binary kind.
class DxfWriter {
public:
    // Takes a descriptor that is already open and does not close it; opening and closing stay with
    // main.
    DxfWriter(int fd, DxfForm form, NumberForm numbers)
        : fd_(fd), form_(form), numbers_(numbers), buffer_(kBufferSize) {
        // Goes in without a call to room(), since the fresh buffer of 8 MiB is empty. The sentinel
        // is not added to asciiBytes_, because the ASCII form has no such prefix.
        if (form_ != DxfForm::ascii) append(kBinarySentinel.data(), kBinarySentinel.size());
    }
    // Catches whatever is still buffered. After Drawing::write has flushed, used_ is 0 and this
    // makes no system call, which matters because main closes the descriptor before the writer is
    // destroyed.
    ~DxfWriter() { flush(); }

    DxfForm form() const { return form_; }

    // Writes a string group. In binary the value ends with a NUL instead of having a length, so a
    // value must not contain one, and a code whose kind is not text ends the program through
    // misuse().
    void pair(int group, std::string_view value) {
        if (form_ == DxfForm::ascii) return asciiPair(group, value);
        if (valueKind(group) != ValueKind::text) misuse(group, "a text");
        binaryCode(group);
        // A second reservation, after the one in binaryCode: it covers the characters and the NUL,
        // which the two writes below put in unchecked.
        room(value.size() + 1);
        append(value.data(), value.size());
        buffer_[used_++] = '\0';
        countAscii(group, value.size());
    }
    void pair(int group, const char* value) { pair(group, std::string_view(value)); }
    // Writes a whole number in the kind its code calls for. The decimal text is made first in
    // every case: it is the ASCII value, it is the value for text codes, and its length feeds the
    // ASCII size count. Text of 24 characters holds any 64-bit number with its sign.
    void pair(int group, long value) {
        char text[24];
        auto res = std::to_chars(text, text + sizeof text, value);
        std::string_view asText(text, static_cast<size_t>(res.ptr - text));
        if (form_ == DxfForm::ascii) return asciiPair(group, asText);
        switch (valueKind(group)) {
        case ValueKind::text:
            // Returns rather than breaks, because the text overload does its own countAscii;
            // falling out of the switch would count the group twice.
            return pair(group, asText);
        case ValueKind::real:
            binaryCode(group);
            // A whole number under a real code is stored as the bits of a double, since a reader
            // takes 8 bytes there whatever the caller's type was.
            little(std::bit_cast<uint64_t>(static_cast<double>(value)), 8);
            break;
        case ValueKind::int16:
            // Checked before the code is written, as little() would silently keep only the low two
            // bytes: 40000 would read back as -25536. Negative values in range survive the cast to
            // unsigned, so -1 becomes ff ff.
            if (value < -32768 || value > 32767) misuse(group, "this number");
            binaryCode(group);
            little(static_cast<uint64_t>(value), 2);
            break;
        case ValueKind::int32:
            if (value < INT32_MIN || value > INT32_MAX) misuse(group, "this number");
            binaryCode(group);
            little(static_cast<uint64_t>(value), 4);
            break;
        case ValueKind::int64:
            binaryCode(group);
            little(static_cast<uint64_t>(value), 8);
            break;
        case ValueKind::boolean:
            binaryCode(group);
            little(static_cast<uint64_t>(value != 0), 1);
            break;
        case ValueKind::chunk:
            misuse(group, "a number");
        }
        countAscii(group, asText.size());
    }
    void pair(int group, int value) { pair(group, static_cast<long>(value)); }
    // Reals as a DXF writer puts them: shortest form or 16 significant digits (without the zeros
    // they end in), and ".0" on whole values. Binary DXF holds the value that the text reads as.
    void pair(int group, double value) {
        char text[40];
        // Negative zero compares equal to zero, so this assignment replaces it with positive zero
        // and changes nothing else.
        if (value == 0) value = 0; // no "-0"
        // Both calls stop two characters short of the array's end, which leaves room for the ".0"
        // that may be added below.
        auto res = numbers_ == NumberForm::cad
                       ? std::to_chars(text, text + sizeof text - 2, value, std::chars_format::general, 16)
                       : std::to_chars(text, text + sizeof text - 2, value);
        size_t length = static_cast<size_t>(res.ptr - text);
        // Sixteen digits do not identify every double, so the text is read back and the binary
        // form stores that value. The shortest form needs no such step, as it reads back to the
        // same double by definition.
        if (numbers_ == NumberForm::cad) std::from_chars(text, text + length, value);
        // A text with an exponent is already recognisable as a real and stays as it is: "1e+20"
        // does not become "1e+20.0".
        if (!std::memchr(text, '.', length) && !std::memchr(text, 'e', length)) {
            text[length++] = '.';
            text[length++] = '0';
        }
        if (form_ == DxfForm::ascii) return asciiPair(group, std::string_view(text, length));
        if (valueKind(group) != ValueKind::real) misuse(group, "a real");
        binaryCode(group);
        little(std::bit_cast<uint64_t>(value), 8);
        countAscii(group, length);
    }
    // The y and z codes lie 10 and 20 above the x code, so base 10 gives 10, 20, 30 and base 11,
    // the second point of a LINE, gives 11, 21, 31.
    void point(double x, double y, double z, int base = 10) {
        pair(base, x);
        pair(base + 10, y);
        pair(base + 20, z);
    }

    // Counts buffered bytes as well as written ones, so the result is right at any moment, not
    // just after a flush.
    uint64_t bytes() const { return written_ + used_; }
    // The size of the drawing in its ASCII form, whatever form is written: --megabytes counts these,
    // so that both forms hold the same entities.
    uint64_t asciiBytes() const { return form_ == DxfForm::ascii ? bytes() : asciiBytes_; }

    // Empties the buffer into the descriptor. One write may take only part of the data, so the
    // loop carries on from where the last one stopped, and a call interrupted by a signal is
    // simply repeated.
    void flush() {
        size_t at = 0;
        while (at < used_) {
            ssize_t n = ::write(fd_, buffer_.data() + at, used_ - at);
            if (n < 0) {
                if (errno == EINTR) continue;
                std::fprintf(stderr, "make_drawing: write failed: %s\n", std::strerror(errno));
                // There is no point in going on with a hole in the file. std::exit does not unwind
                // main, so the destructor does not come back here to try the same write again.
                std::exit(1);
            }
            at += static_cast<size_t>(n);
        }
        written_ += used_;
        used_ = 0;
    }

private:
    static constexpr size_t kBufferSize = 8 << 20;

    // Group codes below 1000 are right-aligned to three characters.
    static size_t codeWidth(int group) { return group < 1000 ? 3 : group < 10000 ? 4 : 5; }

    // Writes one group as two lines. With group 0 and "SECTION" the result is "  0", CR LF,
    // "SECTION", CR LF: 3 + 2 + 7 + 2 = 14 bytes, the same sum countAscii makes.
    void asciiPair(int group, std::string_view value) {
        char text[8];
        auto res = std::to_chars(text, text + sizeof text, group);
        size_t length = static_cast<size_t>(res.ptr - text);
        // The 12 spare bytes cover the code with its padding and the two line ends, at most 9
        // bytes for a five-digit code, so the appends below need no checks of their own.
        room(value.size() + 12);
        for (size_t i = length; i < 3; ++i) buffer_[used_++] = ' ';
        append(text, length);
        crlf();
        append(value.data(), value.size());
        crlf();
    }

    // Writes a group code in the width of the chosen form. Code 70 is 46 00 in the two-byte layout
    // and just 46 in the R12 one; there code 1000 is ff e8 03.
    void binaryCode(int group) {
        room(3);
        if (form_ == DxfForm::binaryR12) {
            // The limit is strict because 0xff itself is the mark for a long code: 255 has to go
            // out as ff ff 00, or a reader would take the next two bytes for a code.
            if (group < 255) return little(static_cast<uint64_t>(group), 1);
            buffer_[used_++] = static_cast<char>(0xff);
        }
        little(static_cast<uint64_t>(group), 2);
    }

    // The low `size` bytes of `bits`, least significant first.
    void little(uint64_t bits, int size) {
        room(8);
        for (int i = 0; i < size; ++i) buffer_[used_++] = static_cast<char>((bits >> (8 * i)) & 0xff);
    }

    // Keeps the ASCII size up to date while a binary form is written. Each binary path of the pair
    // overloads must call it once per group; a missed call would make --megabytes stop at a
    // different round than the ASCII form does.
    void countAscii(int group, size_t valueLength) { asciiBytes_ += codeWidth(group) + 2 + valueLength + 2; }

    // Ends the program when a code and a value do not fit together. It stands for a mistake in
    // what Drawing asks for, so it has its own exit code, 3, apart from the 1 of output errors.
    // Bytes still in the buffer are not written.
    [[noreturn]] static void misuse(int group, const char* what) {
        std::fprintf(stderr, "make_drawing: binary DXF cannot hold %s in group %d\n", what, group);
        std::exit(3);
    }

    // Must come before any append, crlf or direct store, as none of these checks the space. It
    // flushes when n bytes and a margin of 2 do not fit, and only then enlarges the buffer, so a
    // single value longer than the buffer still goes through in one piece.
    void room(size_t n) {
        if (used_ + n + 2 > buffer_.size()) {
            flush();
            if (n + 2 > buffer_.size()) buffer_.resize(n + 2);
        }
    }
    void append(const char* text, size_t n) {
        std::memcpy(buffer_.data() + used_, text, n);
        used_ += n;
    }
    void crlf() {
        buffer_[used_++] = '\r';
        buffer_[used_++] = '\n';
    }

    int fd_;
    DxfForm form_;
    NumberForm numbers_;
    std::vector<char> buffer_;
    size_t used_ = 0;
    // The bytes already handed to the descriptor; used_ holds those still waiting in the buffer.
    uint64_t written_ = 0;
    // Kept only for the binary forms. In ASCII it stays 0 and asciiBytes() answers from bytes().
    uint64_t asciiBytes_ = 0;
};

constexpr std::string_view kLayerPool[] = {"WOOD",  "STEEL",  "BRICK",  "STONE",  "CONCRETE",
                                           "MARBLE", "COPPER", "PLASTER", "GRANITE", "CHROME"};
constexpr std::string_view kBlockPool[] = {"CHAIR", "TABLE", "LAMP", "SHELF", "DOOR", "WINDOW", "STAIR", "COLUMN"};
constexpr std::string_view kColours[] = {"White", "Red", "Yellow", "Green", "Blue", "Orange"};
constexpr std::string_view kWords[] = {"Vellomar", "POV-Ray", "Hello world", "Room 12", "North", "Exit"};
constexpr std::string_view kGroupKeywords[] = {"union", "merge", "difference", "intersection"};

// Turns the options into the sequence of groups that makes up a drawing. The methods that write
// entities share one random source, so adding, dropping or moving a single draw changes everything
// written after it for the same seed.
class Drawing {
public:
    Drawing(const Options& options, DxfWriter& out)
        : options_(options), out_(out), random_(options.seed, options.numbers == NumberForm::shortest) {
        // These two must stay at positions 0 and 1, since layer() relies on the ordinary layers
        // starting at 2.
        layers_.emplace_back("0");
        layers_.emplace_back("GLASS");
        for (int i = 0; i < options.layers; ++i) {
            constexpr int pool = static_cast<int>(std::size(kLayerPool));
            std::string name(kLayerPool[i % pool]);
            // Names stay distinct when there are more layers than the pool has words: layers 0 to
            // 9 take the plain words, layer 10 is "WOOD_2" and layer 20 "WOOD_3". The block names
            // below follow the same scheme with a pool of 8, so block 8 is "CHAIR_2".
            if (i >= pool) name += "_" + std::to_string(i / pool + 1);
            layers_.push_back(name);
        }
        for (int i = 0; i < options.blocks; ++i) {
            constexpr int pool = static_cast<int>(std::size(kBlockPool));
            std::string name(kBlockPool[i % pool]);
            if (i >= pool) name += "_" + std::to_string(i / pool + 1);
            blocks_.push_back(name);
        }
    }

    // Writes the whole file, once. The order inside the entity section is fixed too, because the
    // random draws of one kind set the state from which the next kind starts.
    void write() {
        writeHeader();
        writeTables();
        writeBlocks();
        section("ENTITIES");
        if (options_.cameras) writeCamera();
        for (long i = 0; i < options_.faces; ++i) writeFace(layer());
        for (long i = 0; i < options_.meshes; ++i) writeMesh();
        for (long i = 0; i < options_.inserts; ++i) writeInsert(0);
        writeObjects(options_.objects);
        for (long i = 0; i < options_.plain; ++i) writePlain();
        // The rounds fill up from whatever the counts have already produced. The size is tested
        // before each round, so the file ends up to one round above the target, and counts that
        // already exceed it add no round.
        if (options_.megabytes > 0) {
            const double target = options_.megabytes * 1e6;
            while (static_cast<double>(out_.asciiBytes()) < target) writeMixedRound();
        }
        out_.pair(0, "ENDSEC");
        out_.pair(0, "EOF");
        // Needed before main closes the descriptor and reports the size; the tail of the file is
        // still in the buffer here.
        out_.flush();
    }

    const Counts& counts() const { return counts_; }

private:
    // One slice of every kind, in proportions close to a furnished building model.
    void writeMixedRound() {
        for (int i = 0; i < 40; ++i) writeFace(layer());
        writeMesh();
        for (int i = 0; i < 4; ++i) writeInsert(0);
        // With the default group fraction of 0.5, four of these eight objects are groups: the
        // second, fourth, sixth and eighth.
        writeObjects(8);
        for (int i = 0; i < 2; ++i) writePlain();
    }

    // Returns a reference into layers_, which callers keep while they write the entity. That holds
    // because the vector is not changed after the constructor.
    const std::string& layer() {
        // Mostly ordinary layers, now and then "0" and "GLASS".
        int pick = random_.below(20);
        if (pick == 0 || layers_.size() == 2) return layers_[pick & 1];
        // Skips the two fixed names. With the default 8 ordinary layers the vector has 10 entries,
        // and below(8) lands on positions 2 to 9. The test above has ruled out a size of 2, so the
        // argument is at least 1.
        return layers_[2 + random_.below(static_cast<int>(layers_.size()) - 2)];
    }

    void section(std::string_view name) {
        out_.pair(0, "SECTION");
        out_.pair(2, name);
    }

    void writeHeader() {
        section("HEADER");
        out_.pair(9, "$ACADVER");
        // Both version strings are six characters long, so the ASCII size count is the same in
        // each form.
        out_.pair(1, out_.form() == DxfForm::binary ? "AC1015" : "AC1009");
        out_.pair(9, "$INSBASE");
        out_.point(0.0, 0.0, 0.0);
        out_.pair(9, "$EXTMIN");
        out_.point(-1000.0, -1000.0, 0.0);
        out_.pair(9, "$EXTMAX");
        out_.point(1000.0, 1000.0, 100.0);
        out_.pair(0, "ENDSEC");
    }

    // A table and the first line of each entry: "  0", the table's kind; "  2", the entry's name; " 70", 0.
    void table(std::string_view kind, const std::vector<std::string_view>& names, auto&& entryBody) {
        out_.pair(0, "TABLE");
        out_.pair(2, kind);
        // The entry count goes in before the entries, which is why the names come as a complete
        // vector rather than one at a time.
        out_.pair(70, static_cast<int>(names.size()));
        for (size_t i = 0; i < names.size(); ++i) {
            out_.pair(0, kind);
            out_.pair(2, names[i]);
            out_.pair(70, 0);
            entryBody(i);
        }
        out_.pair(0, "ENDTAB");
    }

    void writeTables() {
        section("TABLES");
        table("LTYPE", {"CONTINUOUS"}, [&](size_t) {
            out_.pair(3, "Solid line");
            out_.pair(72, 65);
            out_.pair(73, 0);
            out_.pair(40, 0.0);
        });
        // Views into the strings of layers_, not copies; they only have to last for the call
        // below.
        std::vector<std::string_view> layerNames(layers_.begin(), layers_.end());
        // The multiplier spreads the special colours over their range: layer 4 gets 10 + 148 =
        // 158, and layer 9 gets 10 + 333 % 246 = 97.
        table("LAYER", layerNames, [&](size_t i) {
            // colours 0..9 through the colour table, every fifth layer one of the 10..255 range
            out_.pair(62, i % 5 == 4 ? static_cast<int>(10 + (i * 37) % 246) : static_cast<int>(i % 10));
            out_.pair(6, "CONTINUOUS");
        });
        table("STYLE", {"STANDARD"}, [&](size_t) {
            out_.pair(40, 0.0);
            out_.pair(41, 1.0);
            out_.pair(50, 0.0);
            out_.pair(71, 0);
            out_.pair(42, 2.5);
            out_.pair(3, "txt");
            out_.pair(4, "");
        });
        // Extended data may only be filed under an application name listed in this table, so
        // RAYXDATA001 has to match the name that the 1001 groups carry.
        table("APPID", {"ACAD", "RAYXDATA001"}, [](size_t) {});
        out_.pair(0, "ENDSEC");
    }

    void writeBlocks() {
        section("BLOCKS");
        // An anonymous block, as CAD programs write them; INSERTs name it when there are no named blocks.
        blockHeader("*U1", 1);
        writeFace("0");
        blockEnd();
        for (size_t b = 0; b < blocks_.size(); ++b) {
            blockHeader(blocks_[b], 0);
            for (int i = 0; i < options_.blockFaces; ++i) writeFace(layer());
            carrier(layer());
            // carrier() leaves the entity open for its extended data, so the list has to follow
            // directly, with no other entity between the two.
            writeLeafList(random_.below(9));
            ++counts_.objects;
            // Block b places block b - 1, which is already defined, so references run backwards
            // and cannot form a loop. Placing the last block therefore brings in every earlier
            // named one, and the first block places none.
            if (b > 0) writeInsert(static_cast<int>(b)); // nested: places the block before
            writePlain();
            blockEnd();
        }
        out_.pair(0, "ENDSEC");
    }

    void blockHeader(std::string_view name, int flags) {
        out_.pair(0, "BLOCK");
        out_.pair(8, "0");
        out_.pair(2, name);
        out_.pair(70, flags);
        out_.point(0.0, 0.0, 0.0);
        out_.pair(3, name);
    }

    void blockEnd() {
        out_.pair(0, "ENDBLK");
        out_.pair(8, "0");
    }

    // A small face somewhere in the plan: mostly quads, every fifth a triangle (corner 4 = corner 3),
    // and one in a thousand degenerate (all corners equal), which the converter leaves out.
    void writeFace(std::string_view layerName) {
        ++counts_.faces;
        double cx = random_.uniform(-1000, 1000);
        double cy = random_.uniform(-1000, 1000);
        double x[4], y[4], z[4];
        for (int i = 0; i < 4; ++i) {
            // A sum of two reals can pick up a rounding tail, so it goes through random_.grid,
            // while z is a single draw and is used as it comes.
            x[i] = random_.grid(cx + random_.uniform(-5, 5));
            y[i] = random_.grid(cy + random_.uniform(-5, 5));
            z[i] = random_.uniform(0, 100);
        }
        int kind = random_.below(1000);
        if (kind < 200) {
            x[3] = x[2], y[3] = y[2], z[3] = z[2];
        } else if (kind == 999) {
            for (int i = 1; i < 4; ++i) x[i] = x[0], y[i] = y[0], z[i] = z[0];
        }
        out_.pair(0, "3DFACE");
        out_.pair(8, layerName);
        // Corner i uses the codes 10 + i, 20 + i and 30 + i, so the fourth corner is written under
        // 13, 23 and 33.
        for (int i = 0; i < 4; ++i) out_.point(x[i], y[i], z[i], 10 + i);
    }

    // Writes a POLYLINE, its VERTEX records row by row and the closing SEQEND. Row order matters:
    // a reader gets only the two sizes in groups 71 and 72 and assigns the vertices to the grid by
    // their position. The defaults give 8 x 8 = 64 vertices.
    void writeMesh() {
        ++counts_.meshes;
        const std::string& layerName = layer();
        out_.pair(0, "POLYLINE");
        out_.pair(8, layerName);
        out_.pair(66, 1);
        out_.point(0.0, 0.0, 0.0);
        out_.pair(70, random_.chance(20) ? 16 | 1 : 16); // some closed in M; the converter ignores it
        out_.pair(71, options_.meshRows);
        out_.pair(72, options_.meshColumns);
        double ox = random_.uniform(-1000, 1000), oy = random_.uniform(-1000, 1000);
        double step = random_.uniform(0.5, 3);
        for (int r = 0; r < options_.meshRows; ++r) {
            for (int c = 0; c < options_.meshColumns; ++c) {
                ++counts_.vertices;
                out_.pair(0, "VERTEX");
                out_.pair(8, layerName);
                out_.point(random_.grid(ox + c * step), random_.grid(oy + r * step),
                           random_.grid(std::sin(r * 0.7) * std::cos(c * 0.5) * 4 + 10));
                // Flag 64 marks a vertex of a polygon mesh, matching flag 16 on the POLYLINE.
                out_.pair(70, 64);
            }
        }
        out_.pair(0, "SEQEND");
        out_.pair(8, layerName);
    }

    // An INSERT of a named block; inside block `within` (from 1) it places the block before it.
    void writeInsert(int within) {
        ++counts_.inserts;
        out_.pair(0, "INSERT");
        out_.pair(8, within ? std::string_view("0") : std::string_view(layer()));
        std::string_view name;
        // `within` is the position of the block being written, so block 1 places blocks_[0]. As 0
        // means "not in a block", block 0 could not be expressed here, and writeBlocks does not
        // ask for it.
        if (within) name = blocks_[static_cast<size_t>(within - 1)];
        else if (!blocks_.empty()) name = blocks_[static_cast<size_t>(random_.below(static_cast<int>(blocks_.size())))];
        else name = "*U1";
        out_.pair(2, name);
        out_.point(random_.uniform(-1000, 1000), random_.uniform(-1000, 1000), random_.uniform(0, 20));
        // Shapes 0 and 3 write no scale at all, which leaves the reader's default of 1 on each
        // axis to be exercised as well.
        int shape = random_.below(4);
        if (shape == 1) {
            double s = random_.uniform(0.5, 2);
            out_.pair(41, s);
            out_.pair(42, s);
            out_.pair(43, s);
        } else if (shape == 2) {
            out_.pair(42, random_.uniform(0.5, 2)); // only y scaled: the others read as 1
        }
        if (random_.chance(60)) out_.pair(50, random_.uniform(-180, 180));
    }

    // Entities the converter reads and passes over.
    void writePlain() {
        ++counts_.plain;
        const std::string& layerName = layer();
        switch (random_.below(5)) {
        case 0:
            out_.pair(0, "LINE");
            out_.pair(8, layerName);
            out_.point(random_.uniform(-1000, 1000), random_.uniform(-1000, 1000), 0.0);
            out_.point(random_.uniform(-1000, 1000), random_.uniform(-1000, 1000), 0.0, 11);
            break;
        case 1:
            out_.pair(0, "CIRCLE");
            out_.pair(8, layerName);
            out_.point(random_.uniform(-1000, 1000), random_.uniform(-1000, 1000), 0.0);
            out_.pair(40, random_.uniform(1, 50));
            break;
        case 2:
            out_.pair(0, "TEXT"); // a label without the program's data
            out_.pair(8, layerName);
            out_.point(random_.uniform(-1000, 1000), random_.uniform(-1000, 1000), 0.0);
            out_.pair(40, 2.5);
            out_.pair(1, kWords[random_.below(static_cast<int>(std::size(kWords)))]);
            break;
        case 3:
            out_.pair(0, "POINT");
            out_.pair(8, layerName);
            out_.point(random_.uniform(-1000, 1000), random_.uniform(-1000, 1000), 0.0);
            break;
        default: {
            out_.pair(0, "POLYLINE"); // a closed outline, not a mesh
            out_.pair(8, layerName);
            out_.pair(66, 1);
            out_.point(0.0, 0.0, 0.0);
            out_.pair(70, 1);
            double ox = random_.uniform(-1000, 1000), oy = random_.uniform(-1000, 1000);
            for (int i = 0; i < 4; ++i) {
                out_.pair(0, "VERTEX");
                out_.pair(8, layerName);
                // The corners go round a square of side 10: (0,0), (10,0), (10,10), (0,10) from
                // the origin drawn above. The closed flag supplies the last side, so the first
                // corner is not repeated.
                out_.point(ox + (i == 1 || i == 2 ? 10.0 : 0.0), oy + (i >= 2 ? 10.0 : 0.0), 0.0);
            }
            out_.pair(0, "SEQEND");
            out_.pair(8, layerName);
        }
        }
    }

    // --- parametric objects: extended data under RAYXDATA001 -------------------------------------

    void key(std::string_view word) { out_.pair(1000, word); }
    // Each open() needs its close() within the same entity, as the braces are the only thing that
    // shows a reader where a list ends.
    void open() { out_.pair(1002, "{"); }
    void close() { out_.pair(1002, "}"); }
    void real(double value) { out_.pair(1040, value); }
    // Code 1070 holds 16 bits, so in the binary forms a value above 32767 ends the program.
    void integer(int value) { out_.pair(1070, value); }
    // Three reals: x and y on both sides of zero, z from 0 to a tenth of the range. A range of
    // 1000 gives a z from 0 to 100. Separate statements fix the order of the draws.
    void coords(double range) {
        real(random_.uniform(-range, range));
        real(random_.uniform(-range, range));
        real(random_.uniform(0, range / 10));
    }

    // The entity that carries one parametric list: a 3DSOLID, a POINT or a TEXT.
    void carrier(std::string_view layerName) {
        switch (random_.below(3)) {
        case 0:
            // subclass markers and a version, without the solid's ACIS lines; ezdxf reads it so
            out_.pair(0, "3DSOLID");
            out_.pair(100, "AcDbEntity");
            out_.pair(8, layerName);
            out_.pair(100, "AcDbModelerGeometry");
            out_.pair(70, 1);
            break;
        case 1:
            out_.pair(0, "POINT");
            out_.pair(8, layerName);
            out_.point(random_.uniform(-1000, 1000), random_.uniform(-1000, 1000), 0.0);
            break;
        default:
            out_.pair(0, "TEXT");
            out_.pair(8, layerName);
            out_.point(random_.uniform(-1000, 1000), random_.uniform(-1000, 1000), 0.0);
            out_.pair(40, 1.0);
            out_.pair(1, "RayX");
        }
        // Has to be the last group here. Extended data closes an entity, so the caller may add
        // only list groups after this, not a layer or a point.
        out_.pair(1001, "RAYXDATA001");
    }

    // Writes `count` objects and spreads the groups evenly among them. Ten objects with a fraction
    // of 0.3 give 3 groups and a stride of 3, so objects 2, 5 and 8 are groups, counted from 0.
    // With 0.7 the stride is 1 and the first seven are groups.
    void writeObjects(long count) {
        long groups = static_cast<long>(std::llround(static_cast<double>(count) * options_.groupFraction));
        long stride = groups > 0 ? std::max(1L, count / groups) : 0;
        long groupsLeft = groups;
        for (long i = 0; i < count; ++i) {
            const std::string& layerName = layer();
            carrier(layerName);
            // The test of groupsLeft must stay first: without groups the stride is 0, and the
            // remainder would divide by zero.
            bool group = groupsLeft > 0 && (i % stride == stride - 1 || count - i <= groupsLeft);
            // A depth of 0 turns the groups into plain leaves, since writeGroup would otherwise
            // write no list around its one leaf.
            if (group && options_.groupsDepth > 0) {
                --groupsLeft;
                writeGroup(options_.groupsDepth);
            } else {
                writeLeafList(random_.below(9));
            }
            ++counts_.objects;
        }
    }

    // A group: a leaf, a nested group one level less deep (or a second leaf at the bottom),
    // sometimes a third child, then its own modifiers. Written level by level rather than by
    // recursion, so that thousands of levels need no deep stack.
    void writeGroup(int depth) {
        for (int level = depth; level >= 1; --level) {
            ++counts_.groups;
            key(kGroupKeywords[random_.below(4)]);
            open();
            writeLeafList(random_.below(9));
        }
        // Goes into the innermost list, which has no nested group for a second child. With it each
        // group has at least two children.
        writeLeafList(random_.below(9));
        for (int level = 1; level <= depth; ++level) {
            if (random_.chance(30)) writeLeafList(random_.below(9));
            writeModifiers(1 + random_.below(3), false);
            close();
        }
    }

    // kind: 0 light_source, 1 box, 2 sphere, 3 cone, 4 cylinder, 5 torus, 6 text, 7 prism, 8 lathe.
    void writeLeafList(int kind) {
        switch (kind) {
        case 0:
            key("light_source");
            open();
            coords(1000);
            real(random_.chance(50) ? 0.0 : random_.uniform(10, 200));
            integer(random_.chance(50) ? 1 : 2);
            key(kColours[random_.below(static_cast<int>(std::size(kColours)))]);
            break;
        case 1:
            key("box");
            open();
            coords(1000);
            real(random_.uniform(-1000, 1000));
            real(random_.uniform(-1000, 1000));
            real(0.0);
            real(random_.uniform(1, 30));
            break;
        case 2:
            key("sphere");
            open();
            coords(1000);
            real(random_.uniform(0.5, 20));
            break;
        case 3:
        case 4:
            key(kind == 3 ? "cone" : "cylinder");
            open();
            coords(1000);
            coords(1000);
            real(random_.uniform(0.5, 10));
            break;
        case 5:
            key("torus");
            open();
            real(random_.uniform(5, 20));
            real(random_.uniform(0.5, 3));
            writeModifiers(1 + random_.below(2), true); // placed by its translate
            close();
            // Skips the shared ending, which would write a second closing brace and break the
            // nesting of the lists around this one.
            return;
        case 6:
            key("text");
            open();
            key(kWords[random_.below(static_cast<int>(std::size(kWords)))]);
            real(random_.uniform(0.1, 1));
            coords(1000);
            break;
        default: {
            bool prism = kind == 7;
            key(prism ? "prism" : "lathe");
            open();
            real(0.0);
            real(0.0);
            real(prism ? random_.uniform(0, 10) : 0.0);
            real(prism ? random_.uniform(1, 10) : 0.0);
            integer(random_.below(2));
            // From 3 to 8 points. For a prism they are spaced evenly by angle with a random
            // radius, so the outline goes once round the centre and does not cross itself. For a
            // lathe the radius is the first coordinate and the second climbs by 2 per point: 0, 2,
            // 4 and so on.
            int points = 3 + random_.below(6);
            for (int p = 0; p < points; ++p) {
                double angle = 6.283185307179586 * p / points;
                double radius = random_.uniform(1, 5);
                real(random_.grid(prism ? std::cos(angle) * radius : radius));
                real(random_.grid(prism ? std::sin(angle) * radius : p * 2.0));
                real(0.0);
            }
        }
        }
        if (random_.chance(50)) writeModifiers(1 + random_.below(2), false);
        close();
    }

    // `count` modifier groups of random kinds; with placeFirst the first one is a translate.
    void writeModifiers(int count, bool placeFirst) {
        for (int i = 0; i < count; ++i) {
            // The forced translate makes no draw for its kind; the later modifiers draw theirs as
            // usual. A torus list has no position among its own values, which is why it asks for
            // this.
            int kind = i == 0 && placeFirst ? 0 : random_.below(4);
            switch (kind) {
            case 0:
                key("translate");
                open();
                coords(100);
                coords(100);
                break;
            case 1:
                key("rotate");
                open();
                // A one-character view into the literal "XYZ", which lives as long as the program,
                // so nothing dangles.
                key(std::string_view("XYZ").substr(static_cast<size_t>(random_.below(3)), 1));
                real(random_.uniform(-180, 180));
                break;
            case 2:
                key("scale");
                open();
                // The scale list has two forms, and readers have to tell them apart by the group:
                // an axis letter as a string under 1000, or a factor as a real under 1040.
                if (random_.chance(20)) key(random_.chance(50) ? "X" : "Y");
                else real(random_.uniform(0.5, 3));
                break;
            default:
                key("photons");
                open();
                real(0.05);
                key("on");
                key(random_.chance(50) ? "on" : "off");
                integer(random_.below(2));
            }
            close();
        }
    }

    // --- camera --------------------------------------------------------------------------------

    void writeCamera() {
        carrier("0");
        key("camera");
        open();
        real(0.0), real(-500.0), real(150.0); // location
        real(0.0), real(0.0), real(0.0);      // not read
        real(0.0), real(0.0), real(1.0);      // sky
        real(45.0);                           // angle
        close();

        out_.pair(0, "POINT");
        // This POINT is written out rather than left to carrier(), which might choose another
        // entity and would place it at random.
        out_.pair(8, "0");
        out_.point(0.0, 0.0, 10.0);
        out_.pair(1001, "RAYXDATA001");
        key("tpoint");
        open();
        close();

        writePath("cpath", 0, -500, 150);
        writePath("tpath", 0, 0, 10);
        writePath("svpath", 0, 0, 1);
    }

    // Puts the keyword list on the POLYLINE itself, ahead of the vertices, and then writes one
    // vertex for each frame. The frame count in the list and the number of vertices come from the
    // same option and have to agree.
    void writePath(std::string_view keyword, double x, double y, double z) {
        ++counts_.paths;
        out_.pair(0, "POLYLINE");
        out_.pair(8, "0");
        out_.pair(66, 1);
        out_.point(0.0, 0.0, 0.0);
        // Flag 8 makes this a 3D polyline, and 32 on each VERTEX below marks its points as
        // belonging to one.
        out_.pair(70, 8);
        out_.pair(1001, "RAYXDATA001");
        key(keyword);
        open();
        integer(options_.pathFrames);
        close();
        for (int i = 0; i < options_.pathFrames; ++i) {
            // One full turn over the path, without repeating the start: of 30 frames the last
            // stands at 348 degrees. With 0 frames the loop does not run, so there is no division
            // by zero.
            double t = 6.283185307179586 * i / options_.pathFrames;
            out_.pair(0, "VERTEX");
            out_.pair(8, "0");
            // The sky path holds directions near (0, 0, 1) rather than places, so it only sways by
            // 0.1 in x. The others circle with a radius of 50: the camera path starts at (0, -450,
            // 150).
            bool sky = keyword == "svpath";
            out_.point(random_.grid(x + (sky ? 0.1 : 50.0) * std::sin(t)),
                       random_.grid(y + (sky ? 0.0 : 50.0) * std::cos(t)), z);
            out_.pair(70, 32);
        }
        out_.pair(0, "SEQEND");
        out_.pair(8, "0");
    }

    // Held by reference, like the writer, so both must outlive the drawing; main declares them
    // first.
    const Options& options_;
    DxfWriter& out_;
    Random random_;
    std::vector<std::string> layers_;
    std::vector<std::string> blocks_;
    Counts counts_;
};

// Assigns only the fields a preset cares about and leaves the rest as they are. A count given
// before the preset survives if the preset does not set it, and is replaced if it does.
void applyPreset(Arguments& args, Options& options, std::string_view name) {
    if (name == "faces") {
        options.faces = 1000000;
        options.layers = 8;
    } else if (name == "objects") {
        options.objects = 200000;
        options.groupFraction = 0.5;
        options.groupsDepth = 3;
        options.blocks = 4;
    } else if (name == "mixed") {
        options.megabytes = 100;
        options.blocks = 6;
        options.layers = 10;
        options.cameras = true;
    } else if (name == "nesting") {
        options.objects = 16;
        options.groupFraction = 1;
        options.groupsDepth = 1000;
    } else {
        args.error("unknown preset \"" + std::string(name) + "\" (faces, objects, mixed, nesting)");
    }
}

// Goes through the arguments once from left to right. Each option just assigns its field, so when
// one is repeated the last wins, and a preset acts at its place in the line.
Options parseOptions(int argc, char** argv) {
    Options options;
    Arguments args("make_drawing", kUsage, argc, argv);
    while (args.next()) {
        if (args.is("-o") || args.is("--output")) {
            options.output = args.value();
        } else if (args.is("--preset")) {
            applyPreset(args, options, args.value());
        } else if (args.is("--faces")) {
            options.faces = args.count();
        } else if (args.is("--meshes")) {
            options.meshes = args.count();
        } else if (args.is("--mesh-size")) {
            std::string_view size = args.value();
            size_t x = size.find('x');
            if (x == size.npos) args.error("option --mesh-size needs MxN, such as 8x8");
            // groups 71 and 72 are 16-bit; the vertex count itself is not limited
            options.meshRows = static_cast<int>(args.count(size.substr(0, x), 32767));
            options.meshColumns = static_cast<int>(args.count(size.substr(x + 1), 32767));
        } else if (args.is("--inserts")) {
            options.inserts = args.count();
        } else if (args.is("--objects")) {
            options.objects = args.count();
        } else if (args.is("--group-fraction")) {
            options.groupFraction = args.real();
            if (options.groupFraction > 1) args.error("option --group-fraction needs a share from 0 to 1");
        } else if (args.is("--groups-depth")) {
            options.groupsDepth = static_cast<int>(args.count(32767));
        } else if (args.is("--blocks")) {
            // These fields are int while the entity counts are long; the limit is passed along so
            // that the cast has a value that fits.
            options.blocks = static_cast<int>(args.count(INT_MAX));
        } else if (args.is("--block-faces")) {
            options.blockFaces = static_cast<int>(args.count(INT_MAX));
        } else if (args.is("--layers")) {
            options.layers = static_cast<int>(args.count(INT_MAX));
        } else if (args.is("--plain")) {
            options.plain = args.count();
        } else if (args.is("--cameras")) {
            options.cameras = true;
        } else if (args.is("--path-frames")) {
            options.pathFrames = static_cast<int>(args.count(32767));
        } else if (args.is("--megabytes")) {
            options.megabytes = args.real();
        } else if (args.is("--seed")) {
            options.seed = static_cast<uint64_t>(args.count());
        } else if (args.is("--numbers")) {
            std::string_view form = args.value();
            if (form != "short" && form != "cad") args.error("option --numbers takes short or cad");
            options.numbers = form == "cad" ? NumberForm::cad : NumberForm::shortest;
        } else if (args.is("--binary")) {
            options.form = DxfForm::binary;
        } else if (args.is("--binary-r12")) {
            options.form = DxfForm::binaryR12;
        } else if (args.is("-q") || args.is("--quiet")) {
            options.quiet = true;
        } else {
            args.unknown();
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    Options options = parseOptions(argc, argv);
    int fd = STDOUT_FILENO;
    if (options.output != "-") {
        // An existing file is emptied at once, before anything has been generated.
        fd = ::open(options.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            std::fprintf(stderr, "make_drawing: cannot create %s: %s\n", options.output.c_str(), std::strerror(errno));
            return 1;
        }
    }
    DxfWriter out(fd, options.form, options.numbers);
    Drawing drawing(options, out);
    drawing.write();
    // Some file systems report a failed write only on close, so the result is checked before the
    // run counts as a success. Standard output was not opened here and is left open.
    if (fd != STDOUT_FILENO && ::close(fd) != 0) {
        std::fprintf(stderr, "make_drawing: cannot write %s: %s\n", options.output.c_str(), std::strerror(errno));
        return 1;
    }
    if (!options.quiet) {
        const Counts& c = drawing.counts();
        // Goes to standard error because standard output may be carrying the drawing. The size is
        // that of the form actually written, so a binary file shows its own size and not the ASCII
        // size that --megabytes aims at.
        std::fprintf(stderr,
                     "make_drawing: %.1f MB: %ld faces, %ld meshes (%ld vertices), %ld inserts, %ld objects "
                     "(%ld group lists), %ld passed-over entities, %ld camera paths\n",
                     static_cast<double>(out.bytes()) / 1e6, c.faces, c.meshes, c.vertices, c.inserts, c.objects,
                     c.groups, c.plain, c.paths);
    }
    return 0;
}
