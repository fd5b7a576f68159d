#include "dxf/group_value.h"

#include "dxf/entity_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vellomar {
namespace {

constexpr size_t kMaxCode = 8;

// A code as it stands in a record before its separator: right-aligned to three characters
// ("8" as "  8"), longer codes as they are.
struct Key {
    char text[kMaxCode];
    size_t length = 0; // 0: a code that cannot be found
    uint32_t packed = 0;

    explicit Key(std::string_view code) {
        if (code.empty() || code.size() > kMaxCode) return;
        size_t pad = code.size() < 3 ? 3 - code.size() : 0;
        std::memset(text, ' ', pad);
        std::memcpy(text + pad, code.data(), code.size());
        length = pad + code.size();
        if (length == 3) packed = pack(text);
    }

    static uint32_t pack(const char* at) {
        return GroupCodeSet::pack(static_cast<unsigned char>(at[0]), static_cast<unsigned char>(at[1]),
                                  static_cast<unsigned char>(at[2]));
    }

    // Whether the record holds this code right before the separator at `separator`.
    bool endsAt(std::string_view record, size_t separator) const {
        if (separator < length) return false;
        const char* at = record.data() + separator - length;
        return length == 3 ? pack(at) == packed : std::memcmp(at, text, length) == 0;
    }
};

// Calls visit(position) for every separator of the record in order, until it returns false.
// Every match of a code ends at a separator, and a code holds no separator, so visiting the
// separators in order finds the same first match as a search for code + separator would.
template <typename Visit>
void forEachSeparator(std::string_view record, Visit visit) {
    const char* data = record.data();
    const size_t size = record.size();
    size_t i = 0;
#if defined(__SSE2__)
    // Sixteen characters at a time: the separators are the zero bytes.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        unsigned zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, zero)));
        for (; zeros != 0; zeros &= zeros - 1)
            if (!visit(i + static_cast<size_t>(std::countr_zero(zeros)))) return;
    }
#endif
    // Eight characters at a time: the high bit is set in exactly the zero bytes, with no carry
    // running from byte to byte.
    constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        uint64_t zeros = ~(((word & kLow7) + kLow7) | word | kLow7);
        for (; zeros != 0; zeros &= zeros - 1)
            if (!visit(i + static_cast<size_t>(std::countr_zero(zeros) >> 3))) return;
    }
    for (; i < size; ++i)
        if (data[i] == kSeparator && !visit(i)) return;
}

std::string_view valueAfter(std::string_view record, size_t separator) {
    size_t start = separator + 1;
    size_t end = start;
    while (end < record.size() && record[end] != kSeparator) ++end;
    return record.substr(start, end - start);
}

} // namespace

std::string_view getGroupValue(std::string_view code, std::string_view record) {
    Key key(code);
    if (key.length == 0) return {};
    std::string_view value;
    forEachSeparator(record, [&](size_t separator) {
        if (!key.endsAt(record, separator)) return true;
        value = valueAfter(record, separator);
        return false;
    });
    return value;
}

void GroupCodeSet::find(std::string_view record, std::span<std::string_view> values) const {
    const size_t count = codes_.size() < kMaxCodes ? codes_.size() : kMaxCodes;
    for (size_t i = 0; i < count; ++i) values[i] = {};
    for (uint32_t bits = otherCodes_; bits != 0; bits &= bits - 1) {
        size_t i = static_cast<size_t>(std::countr_zero(bits));
        values[i] = getGroupValue(codes_[i], record);
    }
    for (size_t i = count; i < codes_.size(); ++i) values[i] = getGroupValue(codes_[i], record);

    // Every separator is looked at: the three characters before it are a code wanted or not.
    // A value runs from the separator after its code to the next separator, so the codes found
    // at one separator get their value at the next.
    uint32_t pending = packedCodes_;
    uint32_t open = 0;
    size_t openStart = 0;
    const char* data = record.data();
    const size_t size = record.size();
    forEachSeparator(record, [&](size_t at) {
        if (open != 0) {
            std::string_view value(data + openStart, at - openStart);
            for (; open != 0; open &= open - 1) values[static_cast<size_t>(std::countr_zero(open))] = value;
        }
        if (pending == 0) return false;
        if (at < 3) return true;
        unsigned char first = static_cast<unsigned char>(data[at - 3]);
        if (!(firstBytes_[first >> 6] >> (first & 63) & 1)) return true;
        uint32_t tail = pack(first, static_cast<unsigned char>(data[at - 2]), static_cast<unsigned char>(data[at - 1]));
        for (size_t b = bucketOf(tail); buckets_[b].packed != kEmpty; b = (b + 1) % kBuckets) {
            if (buckets_[b].packed != tail) continue;
            open = buckets_[b].codes & pending; // only the first match counts
            pending &= ~open;
            openStart = at + 1;
            break;
        }
        return true;
    });
    if (open != 0) {
        std::string_view value(data + openStart, size - openStart);
        for (; open != 0; open &= open - 1) values[static_cast<size_t>(std::countr_zero(open))] = value;
    }
}

void getGroupValues(std::span<const std::string_view> codes, std::string_view record,
                    std::span<std::string_view> values) {
    GroupCodeSet(codes).find(record, values);
}

} // namespace vellomar
