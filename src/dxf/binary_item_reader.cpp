/*
 * Cuts a binary drawing into items, turning each value into text on the way. readItem drives it:
 * readGroups takes the groups that lie whole in the buffer, and when it runs short, fill brings in
 * more bytes and readGroups resumes at the first group it could not finish. The groups hold views
 * into two buffers, the read buffer and the side buffer for numbers, so whatever moves or regrows
 * one of them must move the views too. A record's values therefore last only until the next
 * readItem, which reuses both.
 */
#include "dxf/binary_item_reader.h"

#include "dxf/byte_search.h"
#include "dxf/group_value_kind.h"
#include "dxf/shortest_double.h"
#include "foundation/errors.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

namespace vellomar {
namespace {

constexpr size_t kChunk = 1 << 20;
constexpr size_t kNumbersRoom = 1 << 12;
// As long as the longest line the text reader takes: a longer string has lost its NUL.
constexpr size_t kMaxText = 1 << 20;
// The DXF reference's limit for one binary chunk (254 hexadecimal digits in ASCII DXF).
constexpr size_t kMaxChunk = 127;
// Longer than the longest 64-bit decimal, the 20 characters of -9223372036854775808, so
// std::to_chars cannot run out of room.
constexpr size_t kMaxInteger = 24;

// An unsigned integer stored least significant byte first.
template <typename T>
T little(const unsigned char* p) {
    // Copied rather than read through a cast pointer, because a value may start at any byte,
    // aligned or not. The other branch builds it from the top byte down: 34 12 becomes 0x12, then
    // 0x1234.
    if constexpr (std::endian::native == std::endian::little) {
        T value;
        std::memcpy(&value, p, sizeof value);
        return value;
    } else {
        T value = 0;
        for (size_t i = sizeof(T); i-- > 0;) value = static_cast<T>(value << 8 | p[i]);
        return value;
    }
}

// The bytes of a value of fixed size; 0 for strings and chunks, which say where they end.
size_t fixedSize(GroupValueKind kind) {
    switch (kind) {
    case GroupValueKind::Real:
    case GroupValueKind::Int64: return 8;
    case GroupValueKind::Int32: return 4;
    case GroupValueKind::Int16: return 2;
    case GroupValueKind::Boolean: return 1;
    default: return 0;
    }
}

std::string_view textBetween(const char* begin, const char* end) {
    return std::string_view(begin, static_cast<size_t>(end - begin));
}

} // namespace

// `head` must start at the file's first byte and hold the whole sentinel, and the file must stand
// just behind it: offsets count from 0 here, and fill appends what it reads next directly after
// these bytes.
BinaryItemReader::BinaryItemReader(DxfFile& file, std::string_view head) : file_(file) {
    buffer_.resize(std::max(kChunk, head.size()));
    std::memcpy(buffer_.data(), head.data(), head.size());
    begin_ = kSentinel.size();
    end_ = head.size();
    // With a first item SECTION the bytes are 00 00 53 for two-byte codes and 00 53 for one-byte
    // codes, so the second byte decides.
    oneByteCodes_ = head.size() > begin_ + 1 && head[begin_ + 1] != '\0';
    numbers_.resize(kNumbersRoom);
}

uint64_t BinaryItemReader::offsetOf(const unsigned char* p) const {
    return bufferOffset_ + static_cast<uint64_t>(p - reinterpret_cast<const unsigned char*>(buffer_.data()));
}

void BinaryItemReader::throwPastEnd() const {
    std::string last = "before its first item is complete";
    if (hasLast_) {
        // The last item's name can still be read here because fill never drops the bytes from
        // lastStart_ on.
        std::string type = lastTypeSize_ > 0 ? buffer_.substr(lastStart_ + lastTypeOffset_, lastTypeSize_) : "item";
        last = "after the " + type + " at byte " + std::to_string(bufferOffset_ + lastStart_);
    }
    throw ConversionError(ErrorKind::InputPastEnd, "the drawing ends before its last section is complete (at byte " +
                                                       std::to_string(bufferOffset_ + begin_) + " of " +
                                                       file_.path() + ", " + last + ")");
}

void BinaryItemReader::throwBadGroup(const unsigned char* group, const std::string& what) const {
    throw ConversionError(ErrorKind::BadInput, "the group at byte " + std::to_string(offsetOf(group)) + " of " +
                                                   file_.path() + " " + what);
}

void BinaryItemReader::growNumbers(std::vector<Group>& groups, size_t size) {
    // The old address is kept as a number, since the resize may free the memory it points to.
    // numbersUsed_ must be up to date by now, as it bounds the views that are moved. With 4096
    // bytes of room, 4090 used and 24 wanted, the room becomes 8192.
    const auto from = reinterpret_cast<uintptr_t>(numbers_.data());
    numbers_.resize(std::max(2 * numbers_.size(), numbersUsed_ + size));
    moveViews(groups, from, numbersUsed_, numbers_.data());
}

bool BinaryItemReader::fill(std::vector<Group>& groups) {
    if (eof_) return false;
    const auto from = reinterpret_cast<uintptr_t>(buffer_.data());
    // Everything before the last whole item can go, or before the current one when there is none
    // yet. With lastStart_ 1000000 and end_ 1048576, 48576 bytes move to the front and
    // bufferOffset_ grows by 1000000, so that offsets in the file come out as before.
    const size_t shift = hasLast_ ? lastStart_ : itemStart_;
    const size_t oldEnd = end_;
    if (shift > 0) {
        std::memmove(buffer_.data(), buffer_.data() + shift, end_ - shift);
        bufferOffset_ += shift;
        begin_ -= shift;
        end_ -= shift;
        itemStart_ -= shift;
        lastStart_ -= hasLast_ ? shift : 0;
    }
    // Still full after the shift means that nothing could be dropped. Without more room the read
    // would be asked for 0 bytes, and its 0 would pass for the end of the file.
    if (end_ == buffer_.size()) buffer_.resize(2 * buffer_.size()); // an item larger than the room
    // Comes after both the move and the resize, so one pass corrects the views for the two
    // together.
    moveViews(groups, from + shift, oldEnd - shift, buffer_.data());
    size_t n = file_.read(buffer_.data() + end_, buffer_.size() - end_);
    if (n == 0) {
        eof_ = true;
        return false;
    }
    end_ += n;
    return true;
}

bool BinaryItemReader::readGroups(std::vector<Group>& groups) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Taken afresh on each call, as fill may have moved the buffer since the last one.
    const auto* const base = reinterpret_cast<const unsigned char*>(buffer_.data());
    const unsigned char* const stop = base + end_;
    // p stays at the start of the group being read and q runs ahead through it. p moves on only
    // once the group is stored, so leaving the loop early makes the next call read that group
    // again from its code.
    const unsigned char* p = base + begin_;
    // The side buffer's cursor in locals: stores of characters could change any member.
    char* numbers = numbers_.data() + numbersUsed_;
    char* numbersEnd = numbers_.data() + numbers_.size();
    // May regrow the side buffer, so the room returned is good only until the next call; values
    // already stored in the groups are moved along.
    auto takeRoom = [&](size_t size) {
        if (static_cast<size_t>(numbersEnd - numbers) < size) {
            numbersUsed_ = static_cast<size_t>(numbers - numbers_.data());
            growNumbers(groups, size);
            numbers = numbers_.data() + numbersUsed_;
            numbersEnd = numbers_.data() + numbers_.size();
        }
        char* room = numbers;
        numbers += size;
        return room;
    };
    auto integerText = [&](auto value) {
        char* room = takeRoom(kMaxInteger);
        return textBetween(room, std::to_chars(room, room + kMaxInteger, value).ptr);
    };
    bool complete = false;
    for (;;) {
        const unsigned char* q = p;
        unsigned code;
        if (!oneByteCodes_) {
            if (stop - q < 2) break;
            code = little<uint16_t>(q);
            q += 2;
        } else if (q == stop) {
            break;
        } else if (*q != 255) {
            code = *q++;
        } else {
            // FF E8 03 is the code 1000; the three bytes must all be there before any is used.
            if (stop - q < 3) break;
            code = little<uint16_t>(q + 1);
            q += 3;
        }
        // The code 0 of the next item ends this one and is left unread for the next call. An
        // item's first group is taken whatever its code is.
        if (code == 0 && !groups.empty()) {
            complete = true;
            break;
        }
        // A break inside the switch leaves only the switch, so this flag carries the news of a
        // value cut off by the buffer's end out to the loop.
        bool whole = true;
        const GroupValueKind kind = groupValueKind(code);
        // The code alone tells how long a value is, so past an unknown one the next group could
        // not be found.
        if (kind == GroupValueKind::Unknown)
            throwBadGroup(p, "has the code " + std::to_string(code) + ", which is in no range of DXF group codes");
        const size_t left = static_cast<size_t>(stop - q);
        const size_t size = fixedSize(kind);
        if (left < size) break;
        std::string_view value;
        switch (kind) {
        case GroupValueKind::Text: {
            const char* text = reinterpret_cast<const char*>(q);
            // One byte more than the limit, so that a string of exactly kMaxText characters still
            // finds its NUL. A miss with fewer bytes at hand only means that more must be read.
            const char* searched = text + std::min(left, kMaxText + 1);
            const char* nul = findByte(text, searched, '\0');
            if (nul == searched) {
                if (left > kMaxText)
                    throwBadGroup(p, "holds a string of group " + std::to_string(code) + " without its NUL in " +
                                         std::to_string(kMaxText) + " bytes");
                whole = false;
                break;
            }
            if (nul != text) value = std::string_view(text, static_cast<size_t>(nul - text));
            q += nul - text + 1;
            break;
        }
        case GroupValueKind::Real: {
            char* room = takeRoom(kMaxShortestDouble);
            value = textBetween(room, writeShortestDouble(room, std::bit_cast<double>(little<uint64_t>(q))));
            break;
        }
        // The cast to a signed type comes after the bytes are joined: FE FF gives "-2".
        case GroupValueKind::Int16: value = integerText(static_cast<int16_t>(little<uint16_t>(q))); break;
        case GroupValueKind::Int32: value = integerText(static_cast<int32_t>(little<uint32_t>(q))); break;
        case GroupValueKind::Int64: value = integerText(static_cast<int64_t>(little<uint64_t>(q))); break;
        case GroupValueKind::Boolean: value = integerText(unsigned{*q}); break;
        case GroupValueKind::Chunk: {
            const size_t length = left > 0 ? *q : 0;
            // Checked before the chunk's bytes are waited for, so a bad length fails at once.
            if (length > kMaxChunk)
                throwBadGroup(p, "holds a binary chunk of " + std::to_string(length) + " bytes in group " +
                                     std::to_string(code) + "; a chunk holds at most " + std::to_string(kMaxChunk));
            if (left < 1 + length) {
                whole = false;
                break;
            }
            if (length > 0) {
                char* out = takeRoom(2 * length);
                for (size_t i = 0; i < length; ++i) {
                    // High half first: the bytes 02 1A F0, a length and two bytes, give "1AF0".
                    out[2 * i] = kHex[q[1 + i] >> 4];
                    out[2 * i + 1] = kHex[q[1 + i] & 15];
                }
                value = std::string_view(out, 2 * length);
            }
            q += 1 + length;
            break;
        }
        case GroupValueKind::Unknown: break;
        }
        // Adds 0 for strings and chunks, which have moved q themselves.
        q += size;
        if (!whole) break;
        groups.push_back({static_cast<int>(code), value});
        p = q;
        // Nothing after the end-of-file item is read.
        if (code == 0 && value == "EOF") {
            pastLastItem_ = true;
            complete = true;
            break;
        }
    }
    begin_ = static_cast<size_t>(p - base);
    numbersUsed_ = static_cast<size_t>(numbers - numbers_.data());
    return complete;
}

void BinaryItemReader::readItem(Record& item) {
    std::vector<Group>& groups = item.mutableGroups();
    groups.clear();
    numbersUsed_ = 0;
    if (pastLastItem_) throwPastEnd();
    itemStart_ = begin_;
    item.setByteOffset(bufferOffset_ + begin_);
    // Groups read so far stay in place between rounds. Each round needs new bytes from fill, so
    // the loop ends with a whole item or an error.
    while (!readGroups(groups))
        if (!fill(groups)) throwPastEnd();
    // Set only now, so an error raised in the loop above names the item before this one.
    hasLast_ = true;
    lastStart_ = itemStart_;
    // The type of an item is text in the buffer; only a drawing that starts with another group
    // gives its first item a number.
    const Group& type = groups.front();
    const bool text = type.code == 0 && !type.value.empty();
    // Kept relative to the item's start, so it stays right when fill shifts the buffer: with
    // two-byte codes, SECTION stands at 2 with size 7. An empty value points into no buffer, so it
    // has no offset to take.
    lastTypeOffset_ = text ? static_cast<size_t>(type.value.data() - (buffer_.data() + itemStart_)) : 0;
    lastTypeSize_ = text ? type.value.size() : 0;
}

} // namespace vellomar
