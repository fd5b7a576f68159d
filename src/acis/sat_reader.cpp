/*
 * Turns SAT text into the same records and tokens as the binary reader, and decodes the
 * substituted lines in which DXF stores such text. Stored lines have to go through
 * appendDecodedSatLine() before readSat() sees them. readSat() takes the version and skips the
 * header, then asks a cursor for one piece after another, sorts each by its first character or its
 * form, and closes a record at "#". Texts are views into the input, so that must outlive the
 * records.
 */
#include "acis/sat_reader.h"

#include <charconv>
#include <cmath>

namespace vellomar {
namespace {

// Line breaks count as blanks, so a record may run over several lines.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isEndMarker(std::string_view type) {
    return type == "End-of-ACIS-data" || type == "End-of-ASM-data" || type == "Begin-of-ACIS-History-data" ||
           type == "End-of-ACIS-History-Section";
}

// A record index, a count or a version: a whole number that an int holds.
bool isWhole(double value) { return value >= -1 && value <= 2147483647.0 && value == std::floor(value); }

// The whole text must be a number, so "12ab" is refused, though `value` may have changed by then.
// from_chars takes no leading "+", hence the step over it.
bool readNumber(std::string_view text, double& value) {
    if (text.empty()) return false;
    const char* begin = text.data();
    if (*begin == '+') ++begin;
    auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Cuts SAT text into tokens, one record after another.
class SatCursor {
public:
    explicit SatCursor(std::string_view text) : text_(text) {}

    bool atEnd() {
        skipSpace();
        return at_ >= text_.size();
    }
    // The next blank-separated piece; a "#" that ends a record is a piece of its own.
    std::string_view piece() {
        // After the blanks, an empty piece can only mean the end of the text, which readSat()
        // relies on.
        skipSpace();
        size_t begin = at_;
        while (at_ < text_.size() && !isSpace(text_[at_]) && !(text_[at_] == '#' && at_ > begin)) ++at_;
        if (at_ == begin && at_ < text_.size()) ++at_; // a lone "#"
        return text_.substr(begin, at_ - begin);
    }
    // The `count` characters after the blank that follows a "@count" piece.
    bool counted(size_t count, std::string_view& text) {
        // Just one blank is skipped, since more would belong to the string: after "@5", " a b c"
        // gives "a b c". Blanks, "#" and braces inside it are not cut.
        if (at_ < text_.size() && text_[at_] == ' ') ++at_;
        if (count > text_.size() - at_) return false;
        text = text_.substr(at_, count);
        at_ += count;
        return true;
    }
    void skipLine() {
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
        if (at_ < text_.size()) ++at_;
    }

private:
    void skipSpace() {
        while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
    }

    std::string_view text_;
    size_t at_ = 0;
};

} // namespace

void appendDecodedSatLine(std::string& out, std::string_view stored) {
    for (size_t i = 0; i < stored.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(stored[i]);
        // Blanks come first because the XOR below would turn one into code 0x7F.
        if (c == ' ') out += ' ';
        else if (c >= 0x40 && c <= 0x5F) out += static_cast<char>(0x9F - c);
        else out += static_cast<char>(c ^ 0x5F);
        // For example 0x5E gives 0x9F - 0x5E = 0x41, "A", and the blank behind it is passed over;
        // "o" (0x6F) takes the XOR and gives "0" (0x30).
        if (c == 0x5E) ++i; // an "A" is stored with a blank after it
    }
}

bool readSat(std::string_view text, AcisRecords& records, std::string& problem) {
    records.clear();
    SatCursor cursor(text);
    std::string_view version = cursor.piece();
    double number = 0;
    if (!readNumber(version, number) || number < 1 || !isWhole(number)) {
        problem = "its SAT text does not begin with an ACIS version";
        return false;
    }
    records.version = static_cast<int>(number);
    // The cursor still stands on the version's line, so the first call finishes that one and the
    // next two pass the other header lines.
    cursor.skipLine();
    cursor.skipLine();
    cursor.skipLine();
    const bool hasIds = records.version >= 700;
    for (;;) {
        if (cursor.atEnd()) {
            problem = "its SAT text ends without its end marker";
            return false;
        }
        std::string_view type = cursor.piece();
        // Some writers number their records: "-0 body ...".
        if (type.size() > 1 && type[0] == '-' && readNumber(type, number)) type = cursor.piece();
        // Tested after a record number is stripped, so a numbered end marker is recognised too.
        if (isEndMarker(type)) return true;
        AcisRecord record;
        record.type = type;
        record.begin = records.tokens.size();
        size_t position = 0;
        for (;;) {
            std::string_view piece = cursor.piece();
            if (piece.empty()) {
                problem = "its SAT text ends inside a " + std::string(type) + " record";
                return false;
            }
            if (piece == "#") break;
            AcisToken token{AcisToken::Kind::Word, 0, {}};
            if (piece[0] == '$' && readNumber(piece.substr(1), token.number) && isWhole(token.number)) {
                token.kind = AcisToken::Kind::Pointer;
            } else if (piece[0] == '@' && readNumber(piece.substr(1), number) && number >= 0 && isWhole(number)) {
                token.kind = AcisToken::Kind::Text;
                if (!cursor.counted(static_cast<size_t>(number), token.text)) {
                    problem = "its SAT text ends inside a string";
                    return false;
                }
            } else if (piece == "{") {
                token.kind = AcisToken::Kind::SubtypeStart;
            } else if (piece == "}") {
                token.kind = AcisToken::Kind::SubtypeEnd;
            } else if (readNumber(piece, token.number)) {
                token.kind = AcisToken::Kind::Number;
            } else {
                // What fits no other form is a word, including flags such as "forward": this
                // reader makes no True or False tokens.
                token.text = piece;
            }
            // In version 700, "body $-1 4 $-1 $1 #" gives attribute -1, drops the 4 as the id and
            // keeps the pointers -1 and 1. A value of another kind in either place is kept.
            if (position == 0 && token.kind == AcisToken::Kind::Pointer) {
                record.attribute = static_cast<int>(token.number);
            } else if (!(position == 1 && hasIds && token.kind == AcisToken::Kind::Number)) {
                records.tokens.push_back(token);
            }
            // Counts the dropped values too, so the number of stored tokens could not stand in for
            // it.
            ++position;
        }
        record.end = records.tokens.size();
        records.records.push_back(record);
    }
}

} // namespace vellomar
