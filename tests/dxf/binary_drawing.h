#pragma once

#include "dxf/group_value_kind.h"
#include "dxf/proxy_graphics.h"
#include "dxf/record_reader.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar::testing {

// A binary drawing written group by group, for tests: each call names the form of its value. Codes
// take two bytes (R13 on) or one, with 255 and two bytes for the codes from 255 on (R12).
class BinaryDrawing {
public:
    enum class Codes { TwoBytes, OneByte };

    explicit BinaryDrawing(Codes codes = Codes::TwoBytes) : codes_(codes) {
        bytes_.assign("AutoCAD Binary DXF\r\n\x1a\0", 22);
    }

    BinaryDrawing& text(int code, std::string_view value) {
        putCode(code);
        bytes_ += value;
        bytes_ += '\0';
        return *this;
    }
    BinaryDrawing& real(int code, double value) { return number(code, value); }
    BinaryDrawing& int16(int code, int16_t value) { return number(code, value); }
    BinaryDrawing& int32(int code, int32_t value) { return number(code, value); }
    BinaryDrawing& int64(int code, int64_t value) { return number(code, value); }
    BinaryDrawing& boolean(int code, uint8_t value) { return number(code, value); }
    // A length byte and the bytes.
    BinaryDrawing& chunk(int code, std::string_view data) {
        putCode(code);
        bytes_ += static_cast<char>(data.size());
        bytes_ += data;
        return *this;
    }
    // A group code with no value after it, or any bytes.
    BinaryDrawing& code(int code) {
        putCode(code);
        return *this;
    }
    BinaryDrawing& raw(std::string_view bytes) {
        bytes_ += bytes;
        return *this;
    }

    const std::string& bytes() const { return bytes_; }
    // Where the next group begins.
    size_t offset() const { return bytes_.size(); }

private:
    void putCode(int code) {
        if (codes_ == Codes::OneByte && code < 255) {
            bytes_ += static_cast<char>(code);
            return;
        }
        if (codes_ == Codes::OneByte) bytes_ += '\xff';
        bytes_ += static_cast<char>(code & 0xff);
        bytes_ += static_cast<char>(code >> 8 & 0xff);
    }
    template <typename T>
    BinaryDrawing& number(int code, T value) {
        putCode(code);
        static_assert(std::endian::native == std::endian::little, "values are copied as the machine stores them");
        char little[sizeof value];
        std::memcpy(little, &value, sizeof value);
        bytes_.append(little, sizeof value);
        return *this;
    }

    Codes codes_;
    std::string bytes_;
};

// An item of a drawing: its DXF line in the ASCII form, where it begins in the binary form.
struct ItemPlace {
    std::string type;
    long line;
    size_t offset;
};

// An ASCII drawing in binary form: every group, its value in the form the range of its code gives
// (numbers read from the text, binary chunks from their hexadecimal digits), up to the EOF item.
struct BinaryForm {
    std::string bytes;
    std::vector<ItemPlace> items;

    // The byte offset of the item whose type stands on this DXF line of the ASCII form.
    size_t offsetOfLine(long line) const {
        for (const ItemPlace& item : items)
            if (item.line == line) return item.offset;
        throw std::logic_error("no item of the drawing stands on line " + std::to_string(line));
    }
};

inline std::string_view withoutBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

template <typename T>
T numberIn(const Group& group) {
    std::string_view text = withoutBlanks(group.value);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("group " + std::to_string(group.code) + " holds no number: \"" +
                                    std::string(group.value) + "\"");
    return value;
}

inline std::string bytesOfHex(std::string_view hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        unsigned byte = 0;
        std::from_chars(hex.data() + i, hex.data() + i + 2, byte, 16);
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

inline BinaryForm binaryFormOf(std::string_view ascii, BinaryDrawing::Codes codes = BinaryDrawing::Codes::TwoBytes) {
    RecordReader reader("ascii.dxf", std::string(ascii));
    BinaryDrawing drawing(codes);
    BinaryForm form;
    for (;;) {
        const Record& record = reader.next();
        form.items.push_back({std::string(record.type()), record.line(), drawing.offset()});
        for (Group group : record.groups()) {
            if (isHiddenProxyCode(group.code)) group.code = -group.code; // proxy graphics as the file has them
            switch (groupValueKind(static_cast<unsigned>(group.code))) {
            case GroupValueKind::Text: drawing.text(group.code, group.value); break;
            case GroupValueKind::Real: drawing.real(group.code, numberIn<double>(group)); break;
            case GroupValueKind::Int16: drawing.int16(group.code, static_cast<int16_t>(numberIn<int>(group))); break;
            case GroupValueKind::Int32: drawing.int32(group.code, numberIn<int32_t>(group)); break;
            case GroupValueKind::Int64: drawing.int64(group.code, numberIn<int64_t>(group)); break;
            case GroupValueKind::Boolean: drawing.boolean(group.code, static_cast<uint8_t>(numberIn<int>(group))); break;
            case GroupValueKind::Chunk: drawing.chunk(group.code, bytesOfHex(group.value)); break;
            case GroupValueKind::Unknown:
                throw std::invalid_argument("group code " + std::to_string(group.code) + " has no binary form");
            }
        }
        if (record.type() == "EOF") break;
    }
    form.bytes = drawing.bytes();
    return form;
}

} // namespace vellomar::testing
