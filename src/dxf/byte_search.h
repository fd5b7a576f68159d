#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vellomar {

// Searches for one byte eight bytes at a time. The runs searched in records and lists (a value
// line, an item) are a few characters long, where a library call per search costs more than the
// search; these usually answer from the first word.
namespace bytewise {

inline constexpr uint64_t kOnes = 0x0101010101010101u;
inline constexpr uint64_t kHighs = 0x8080808080808080u;

inline uint64_t load(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// High bits of the zero bytes of x, exact up to the first zero byte.
inline uint64_t firstZeros(uint64_t x) { return (x - kOnes) & ~x & kHighs; }

} // namespace bytewise

// The first c in [p, end), or end.
inline const char* findByte(const char* p, const char* end, char c) {
    using namespace bytewise;
#if defined(__SSE2__)
    // Sixteen at a time: a value line and its line end (mostly under 16 characters) in one step.
    const __m128i pattern = _mm_set1_epi8(c);
    for (; end - p >= 16; p += 16) {
        const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), pattern));
        if (found) return p + std::countr_zero(static_cast<unsigned>(found));
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        const uint64_t pattern = kOnes * static_cast<unsigned char>(c);
        for (; end - p >= 8; p += 8) {
            uint64_t zeros = firstZeros(load(p) ^ pattern);
            if (zeros) return p + std::countr_zero(zeros) / 8;
        }
    }
    while (p < end && *p != c) ++p;
    return p;
}

// The index of the first c in text from `pos` on, or text.size().
inline size_t findByteFrom(std::string_view text, size_t pos, char c) {
    return static_cast<size_t>(findByte(text.data() + pos, text.data() + text.size(), c) - text.data());
}

// The first a or b in [p, end), or end: the braces of a parameter list, a few items apart.
inline const char* findEitherByte(const char* p, const char* end, char a, char b) {
    using namespace bytewise;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(a), second = _mm_set1_epi8(b);
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, first), _mm_cmpeq_epi8(bytes, second)));
        if (found) return p + std::countr_zero(static_cast<unsigned>(found));
    }
#endif
    while (p < end && *p != a && *p != b) ++p;
    return p;
}

// How many bytes of text are c.
size_t countByte(std::string_view text, char c);

} // namespace vellomar
