#include "dxf/byte_search.h"

namespace vellomar {

size_t countByte(std::string_view text, char c) {
    using namespace bytewise;
    constexpr uint64_t kLows = ~kHighs;
    const uint64_t pattern = kOnes * static_cast<unsigned char>(c);
    size_t count = 0, i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t x = load(text.data() + i) ^ pattern;           // zero bytes where c stands
        uint64_t zeros = ~(((x & kLows) + kLows) | x | kLows);    // exactly their high bits
        count += static_cast<size_t>(((zeros >> 7) * kOnes) >> 56); // the sum of the eight bytes
    }
    for (; i < text.size(); ++i) count += text[i] == c;
    return count;
}

} // namespace vellomar
