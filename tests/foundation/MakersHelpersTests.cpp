/*
 * Checks the text, byte, rounding and bit helpers against fixed expected values. The byte tests
 * chain calls: text is turned into bytes, then decoded or masked, and the result is compared with
 * the starting point. No test keeps state, so they can run in any order.
 */
#include "foundation/extensions/BytesExtensions.h"
#include "foundation/extensions/FloatExtension.h"
#include "foundation/extensions/IntExtension.h"
#include "foundation/extensions/StringExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Orvane::Extensions::BytesExtensions;
using Orvane::Extensions::FloatExtension;
using Orvane::Extensions::IntExtension;
using Orvane::Extensions::StringExtensions;

TEST(MakersHelpers, TextBytesAreUtf16LowByteFirst) {
    EXPECT_EQ(StringExtensions::GetBytes("Ab"), (std::vector<std::uint8_t>{0x41, 0, 0x62, 0}));
    // U+00E9 is one unit; U+1F600 is a surrogate pair.
    EXPECT_EQ(StringExtensions::GetBytes("\xC3\xA9"), (std::vector<std::uint8_t>{0xE9, 0x00}));
    EXPECT_EQ(StringExtensions::GetBytes("\xF0\x9F\x98\x80"),
              (std::vector<std::uint8_t>{0x3D, 0xD8, 0x00, 0xDE}));
}

TEST(MakersHelpers, GetStringReversesGetBytes) {
    for (const std::string text : {"", "Quelo", "\xC3\xA9t\xC3\xA9", "\xF0\x9F\x98\x80!", "a\nb"}) {
        EXPECT_EQ(BytesExtensions::GetString(StringExtensions::GetBytes(text)), text);
    }
    // Three bytes cannot be split into two-byte units, so decoding has to throw rather than drop
    // the last one.
    const std::vector<std::uint8_t> odd{0x41, 0x00, 0x42};
    EXPECT_THROW((void)BytesExtensions::GetString(odd), std::invalid_argument);
}

TEST(MakersHelpers, MaskIsItsOwnInverseOverTheTable) {
    // Forty characters become 80 bytes, so the table is used twice in full and 24 bytes into a
    // third pass.
    const std::string text(40, 'x');  // longer than the 28-byte table, so it wraps
    const auto plain = StringExtensions::GetBytes(text);
    const auto masked = StringExtensions::Mask(text);
    ASSERT_EQ(plain.size(), masked.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(masked[i] ^ StringExtensions::ByteMask[i % 28], plain[i]) << i;
    }
}

TEST(MakersHelpers, RoundToNextNumberStep_Table) {
    struct Case {
        float value;
        float step;
        float expected;
    };
    // A positive step rounds up to the next multiple, so 11.4 with step 5 gives 15, while 10 is
    // already a multiple and stays. Step 0 rounds to a whole number with ties to even: 2.5 gives 2
    // and 3.5 gives 4.
    const std::vector<Case> cases{
        {7.0f, 5.0f, 10.0f}, {10.0f, 5.0f, 10.0f}, {2.5f, 0.0f, 2.0f},
        {3.5f, 0.0f, 4.0f},  {11.4f, 5.0f, 15.0f}, {0.0f, 3.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(FloatExtension::RoundToNextNumberStep(c.value, c.step), c.expected)
            << c.value << " step " << c.step;
    }
}

TEST(MakersHelpers, CountBits) {
    EXPECT_EQ(IntExtension::CountBits(0), 0);
    EXPECT_EQ(IntExtension::CountBits(0b1011), 3);
    // All 32 bits of -1 are set, so the sign bit has to be counted too.
    EXPECT_EQ(IntExtension::CountBits(-1), 32);
}

}  // namespace
