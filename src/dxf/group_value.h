#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vellomar {

// The value line after the first place where the record holds the code, right-aligned to three
// characters, directly followed by a separator. The search is not tied to the start of a line,
// as it always was: a value that ends in " 10" matches code "10" too. Empty when not found.
std::string_view getGroupValue(std::string_view code, std::string_view record);

// A fixed list of up to 32 codes looked up together in one pass over a record: values[i] becomes
// getGroupValue(codes[i], record). Made once (at compile time for a constant list) and used for
// every record of a kind.
class GroupCodeSet {
public:
    static constexpr size_t kMaxCodes = 32;

    constexpr explicit GroupCodeSet(std::span<const std::string_view> codes);

    // values has one element per code.
    void find(std::string_view record, std::span<std::string_view> values) const;

    // A code as it stands before its separator, its three characters in one integer.
    static constexpr uint32_t pack(unsigned char a, unsigned char b, unsigned char c) {
        return uint32_t{a} | uint32_t{b} << 8 | uint32_t{c} << 16;
    }
    static constexpr size_t bucketOf(uint32_t packed) { return (packed * 2654435761u) >> (32 - kBucketBits); }

private:
    static constexpr int kBucketBits = 7;
    static constexpr size_t kBuckets = size_t{1} << kBucketBits;
    static constexpr uint32_t kEmpty = 0xffffffff; // no packed code has its top byte set

    struct Bucket {
        uint32_t packed = kEmpty;
        uint32_t codes = 0; // bit i: codes[i] is this code
    };

    std::span<const std::string_view> codes_;
    Bucket buckets_[kBuckets] = {};
    uint64_t firstBytes_[4] = {}; // the first characters of the packed codes, for a quick miss
    uint32_t packedCodes_ = 0;    // the codes found through the buckets
    uint32_t otherCodes_ = 0;     // longer codes, looked up one by one
};

// The codes looked up together: values[i] becomes getGroupValue(codes[i], record).
void getGroupValues(std::span<const std::string_view> codes, std::string_view record,
                    std::span<std::string_view> values);

constexpr GroupCodeSet::GroupCodeSet(std::span<const std::string_view> codes) : codes_(codes) {
    for (size_t i = 0; i < codes.size() && i < kMaxCodes; ++i) {
        std::string_view code = codes[i];
        uint32_t bit = uint32_t{1} << i;
        if (code.empty() || code.size() > 3) {
            if (!code.empty()) otherCodes_ |= bit;
            continue;
        }
        unsigned char c[3] = {' ', ' ', ' '};
        for (size_t k = 0; k < code.size(); ++k) c[3 - code.size() + k] = static_cast<unsigned char>(code[k]);
        uint32_t packed = pack(c[0], c[1], c[2]);
        size_t at = bucketOf(packed);
        while (buckets_[at].packed != kEmpty && buckets_[at].packed != packed) at = (at + 1) % kBuckets;
        buckets_[at].packed = packed;
        buckets_[at].codes |= bit;
        packedCodes_ |= bit;
        firstBytes_[c[0] >> 6] |= uint64_t{1} << (c[0] & 63);
    }
}

} // namespace vellomar
