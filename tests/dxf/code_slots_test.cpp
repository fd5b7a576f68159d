#include "dxf/code_slots.h"
#include "dxf/record_reader.h"

#include <gtest/gtest.h>

#include <random>

namespace vellomar {
namespace {

// The one-pass look-up of several codes must give what a plain search for each code gives, the
// first group of a code winning, on records of every shape.
TEST(CodeSlots, GivesTheFirstValueOfEveryCodeAsAPlainSearchDoes) {
    constexpr std::array<int, 6> kCodes = {8, 10, 20, 1000, 1071, 62};
    constexpr CodeSlots<6> kSlots(kCodes);
    constexpr int kDrawn[] = {5, 8, 10, 20, 30, 62, 100, 330, 1000, 1001, 1071, -1, 2000};
    std::mt19937 random(7);
    std::string text;
    int items = 0;
    for (; items < 3000; ++items) {
        text += "  0\nITEM\n";
        int groups = static_cast<int>(random() % 12);
        for (int g = 0; g < groups; ++g)
            text += std::to_string(kDrawn[random() % std::size(kDrawn)]) + "\nv" + std::to_string(random() % 100) + "\n";
    }
    RecordReader reader("random.dxf", text + "  0\nEOF\n");
    for (int i = 0; i < items; ++i) {
        const Record& record = reader.next();
        std::string_view values[6];
        kSlots.find(record, values);
        for (size_t k = 0; k < kCodes.size(); ++k) ASSERT_EQ(values[k], record.value(kCodes[k])) << "item " << i;
    }
}

} // namespace
} // namespace vellomar
