#include "dxf/byte_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace vellomar {
namespace {

// Every position of the byte in runs of every length, among neighbours that trip up word-wise
// tricks: bytes with the high bit, the byte next to it in value, zero and 0x01.
TEST(ByteSearch, FindsTheFirstByteWhereverItStands) {
    const char fillers[] = {'a', '\x80', '\xff', '\x01', '\0', '-', '.'};
    for (char c : {',', '\0', '{'}) {
        for (char filler : fillers) {
            if (filler == c) continue;
            for (size_t length = 0; length <= 20; ++length) {
                std::string text(length, filler);
                const char* end = text.data() + text.size();
                EXPECT_EQ(findByte(text.data(), end, c), end);
                for (size_t at = 0; at < length; ++at) {
                    std::string with = text;
                    with[at] = c;
                    if (at + 3 < length) with[at + 3] = c; // a later one does not count
                    EXPECT_EQ(findByte(with.data(), with.data() + length, c) - with.data(), static_cast<long>(at))
                        << int(c) << " " << int(filler) << " " << length << " " << at;
                }
            }
        }
    }
}

TEST(ByteSearch, CountsEveryByte) {
    std::mt19937 random(7);
    const char alphabet[] = {',', ',', 'a', '{', '}', '\x80', '\xac', '\0', '\xff', '+'};
    for (int round = 0; round < 200; ++round) {
        std::string text(random() % 70, ' ');
        for (char& c : text) c = alphabet[random() % sizeof alphabet];
        for (char c : {',', '\0', '\xff'})
            EXPECT_EQ(countByte(text, c), static_cast<size_t>(std::count(text.begin(), text.end(), c))) << text;
    }
    // Long runs of the byte: counts per byte position that would wrap past 255 if kept too long.
    for (size_t length : {4079u, 4080u, 4081u, 4096u, 8175u, 20000u}) {
        std::string all(length, ',');
        EXPECT_EQ(countByte(all, ','), length);
        all[length / 2] = 'a';
        EXPECT_EQ(countByte(all, ','), length - 1);
    }
}

// The first of either byte, at every position of runs of every length, the other one later.
TEST(ByteSearch, FindsTheFirstOfTwoBytes) {
    for (size_t length = 0; length <= 40; ++length) {
        std::string text(length, ',');
        const char* end = text.data() + text.size();
        EXPECT_EQ(findEitherByte(text.data(), end, '{', '}'), end);
        for (size_t at = 0; at < length; ++at) {
            for (char first : {'{', '}'}) {
                std::string with = text;
                with[at] = first;
                if (at + 2 < length) with[at + 2] = first == '{' ? '}' : '{';
                EXPECT_EQ(findEitherByte(with.data(), with.data() + length, '{', '}') - with.data(),
                          static_cast<long>(at))
                    << length << " " << at;
            }
        }
    }
}

} // namespace
} // namespace vellomar
