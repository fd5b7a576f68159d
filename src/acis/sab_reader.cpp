/*
 * Turns SAB bytes into records and tokens, with the bytes read strictly forward by one cursor.
 * readSab() checks the signature, takes the version, discards the rest of the header, then
 * collects a record at a time until an end marker comes in a type's place. readValue() decodes the
 * value behind a tag and appends it to the shared token list, while readSab() looks at the last
 * token appended to pull out the attribute pointer and the id. Type names are assembled in a
 * buffer that lives across calls, because a type can arrive in parts.
 */
#include "acis/sab_reader.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace vellomar {
namespace {

// A tag decides how many bytes follow it, so a tag missing here stops the reading: there is no
// telling where the next value would start.
enum Tag : uint8_t {
    kInt = 0x04,
    kDouble = 0x06,
    kText = 0x07,
    kTrue = 0x0A,
    kFalse = 0x0B,
    kPointer = 0x0C,
    kType = 0x0D,
    kTypePart = 0x0E,
    kSubtypeStart = 0x0F,
    kSubtypeEnd = 0x10,
    kRecordEnd = 0x11,
    kLongText = 0x12,
    kLocation = 0x13,
    kDirection = 0x14,
    kEnum = 0x15,
    kOtherDouble = 0x17,
};

// Takes the joined name, so a marker given in parts ("End", "of", "ACIS", "data") matches as well
// as one given whole.
bool isEndMarker(std::string_view type) {
    return type == "End-of-ACIS-data" || type == "End-of-ASM-data" || type == "Begin-of-ACIS-History-data";
}

// The reads check no bounds: call left() with the size first. text() returns a view into the
// input, which must outlive the records.
class SabCursor {
public:
    explicit SabCursor(std::string_view bytes) : bytes_(bytes) {}

    // Subtracting cannot wrap while at_ stays within the bytes, whereas at_ + count could for a
    // huge count.
    bool left(size_t count) const { return bytes_.size() - at_ >= count; }
    void skip(size_t count) { at_ += count; }
    uint8_t byte() { return static_cast<uint8_t>(bytes_[at_++]); }
    // An integer stored least significant byte first.
    template <typename T>
    T little() {
        using U = std::make_unsigned_t<T>;
        U value = 0;
        // Goes from the highest byte down: 2C 01 00 00 gives 0, 0, 1, then 1 * 256 + 44 = 300.
        // Shifting the unsigned type keeps negative values well defined.
        for (size_t i = sizeof(T); i-- > 0;) value = static_cast<U>(value << 8 | static_cast<uint8_t>(bytes_[at_ + i]));
        at_ += sizeof(T);
        return static_cast<T>(value);
    }
    double real() { return std::bit_cast<double>(little<uint64_t>()); }
    std::string_view text(size_t count) {
        std::string_view t = bytes_.substr(at_, count);
        at_ += count;
        return t;
    }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

// Reads one tagged value into `out`; false when the bytes end or the tag is unknown. A record's
// type, given in parts, is joined with "-" into `name`.
bool readValue(SabCursor& in, uint8_t tag, AcisRecords& records, std::string& name, bool& typeDone,
               std::string_view& recordType, std::string& problem) {
    using Kind = AcisToken::Kind;
    auto push = [&](Kind kind, double number = 0, std::string_view text = {}) {
        records.tokens.push_back({kind, number, text});
    };
    auto need = [&](size_t count) {
        if (in.left(count)) return true;
        problem = "its SAB data ends inside a record";
        return false;
    };
    switch (tag) {
    case kInt:
    case kPointer:
    case kEnum:
        if (!need(4)) return false;
        push(tag == kPointer ? Kind::Pointer : Kind::Number, in.little<int32_t>());
        return true;
    case kDouble:
    case kOtherDouble:
        if (!need(8)) return false;
        push(Kind::Number, in.real());
        return true;
    case kLocation:
    case kDirection:
        if (!need(24)) return false;
        // Three separate tokens, as SAT text gives for the same point, so that readers of the
        // records need only one form.
        for (int i = 0; i < 3; ++i) push(Kind::Number, in.real());
        return true;
    case kText:
    case kLongText: {
        const size_t size = tag == kText ? (need(1) ? in.byte() : 0) : (need(4) ? in.little<uint32_t>() : 0);
        // A failed length read leaves size at 0, for which need() would succeed, so the message is
        // what tells the failure. `problem` must therefore be empty on entry.
        if (!problem.empty() || !need(size)) return false;
        push(Kind::Text, 0, in.text(size));
        return true;
    }
    case kTrue: push(Kind::True); return true;
    case kFalse: push(Kind::False); return true;
    case kSubtypeStart: push(Kind::SubtypeStart); return true;
    case kSubtypeEnd: push(Kind::SubtypeEnd); return true;
    case kTypePart:
    case kType: {
        if (!need(1)) return false;
        const size_t size = in.byte();
        if (!need(size)) return false;
        if (!name.empty()) name += '-';
        name += in.text(size);
        if (tag == kType) {
            // The deque does not move its strings as it grows, so views of earlier names stay
            // valid; `name` itself is reused for the next type.
            records.names.push_back(name);
            // The first finished name in a record is its type; a later one is an ordinary value
            // and becomes a Word.
            if (typeDone) push(Kind::Word, 0, records.names.back());
            else recordType = records.names.back();
            typeDone = true;
            name.clear();
        }
        return true;
    }
    default:
        problem = "its SAB data holds an unknown tag " + std::to_string(tag);
        return false;
    }
}

} // namespace

bool readSab(std::string_view bytes, AcisRecords& records, std::string& problem) {
    records.clear();
    records.binary = true;
    constexpr std::string_view kAcis = "ACIS BinaryFile", kAsm = "ASM BinaryFile4";
    if (!bytes.starts_with(kAcis) && !bytes.starts_with(kAsm)) {
        problem = "its SAB data does not begin with the ACIS signature";
        return false;
    }
    SabCursor in(bytes);
    // Both signatures have 15 characters, so one skip serves for either.
    in.skip(kAcis.size());
    if (!in.left(16)) {
        problem = "its SAB data ends inside its header";
        return false;
    }
    records.version = in.little<int32_t>();
    in.skip(12); // counts of records and bodies, flags
    // The header's product, version and date texts and its three numbers.
    const size_t headerTokens = records.tokens.size();
    std::string name;
    bool typeDone = true;
    std::string_view recordType;
    for (int i = 0; i < 6; ++i) {
        if (!in.left(1) || !readValue(in, in.byte(), records, name, typeDone, recordType, problem)) {
            if (problem.empty()) problem = "its SAB data ends inside its header";
            return false;
        }
    }
    // The header values were decoded only to get past them; dropping them lets the first record's
    // tokens begin at 0.
    records.tokens.resize(headerTokens);
    const bool hasIds = records.version >= 700;
    for (;;) {
        AcisRecord record;
        record.begin = records.tokens.size();
        typeDone = false;
        name.clear();
        // Before version 7.0 there is no id to look for, so it counts as read from the start and a
        // number after the attribute pointer is kept.
        bool attributeRead = false, idRead = !hasIds;
        for (;;) {
            if (!in.left(1)) {
                problem = "its SAB data ends without its end marker";
                return false;
            }
            const uint8_t tag = in.byte();
            // Tested ahead of readValue(), which would report this tag as unknown.
            if (tag == kRecordEnd) break;
            const bool wasType = typeDone;
            if (!readValue(in, tag, records, name, typeDone, record.type, problem)) return false;
            if (!typeDone) continue;
            if (!wasType) {
                // The marker needs no record end after it, and neither it nor what follows is
                // stored.
                if (isEndMarker(record.type)) return true;
                continue;
            }
            AcisToken& token = records.tokens.back();
            // In version 700 the values pointer -1, number 5, pointer 3 give attribute -1, drop
            // the 5 as the id and keep pointer 3. In version 600 the 5 stays as a value.
            if (!attributeRead && token.kind == AcisToken::Kind::Pointer) {
                record.attribute = static_cast<int>(token.number);
                records.tokens.pop_back();
                attributeRead = true;
            } else if (!idRead && attributeRead && token.kind == AcisToken::Kind::Number) {
                records.tokens.pop_back();
                idRead = true;
            } else {
                // Some other value came first, so the search is over: a later pointer or number
                // must not be taken for the attribute or the id.
                attributeRead = idRead = true;
            }
        }
        record.end = records.tokens.size();
        records.records.push_back(record);
    }
}

} // namespace vellomar
