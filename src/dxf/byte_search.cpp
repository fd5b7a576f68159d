#include "dxf/byte_search.h"

namespace vellomar {

size_t countByte(std::string_view text, char c) {
    using namespace bytewise;
    size_t count = 0, i = 0;
#if defined(__SSE2__)
    // Sixteen at a time (a group's children run to kilobytes): each match takes one from its
    // byte's counter, and the counters are summed before any of them can wrap, every 255 steps.
    const __m128i pattern = _mm_set1_epi8(c);
    while (i + 16 <= text.size()) {
        __m128i counters = _mm_setzero_si128();
        for (int step = 0; step < 255 && i + 16 <= text.size(); ++step, i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(bytes, pattern));
        }
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    constexpr uint64_t kLows = ~kHighs;
    const uint64_t pattern8 = kOnes * static_cast<unsigned char>(c);
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t x = load(text.data() + i) ^ pattern8;           // zero bytes where c stands
        uint64_t zeros = ~(((x & kLows) + kLows) | x | kLows);    // exactly their high bits
        count += static_cast<size_t>(((zeros >> 7) * kOnes) >> 56); // the sum of the eight bytes
    }
    for (; i < text.size(); ++i) count += text[i] == c;
    return count;
}

} // namespace vellomar
