/*
 * Compares ComputeItemFileCrc with a separate bit-by-bit calculation over varied inputs, and then
 * with fixed results that pin down its starting value and form.
 */
#include "ModItemFileBytes.h"
#include "game/items/DravonItemFileCrc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<u8> TextBytes(const std::string& text)
{
    return std::vector<u8>(text.begin(), text.end());
}
} // namespace

TEST(ItemFileCrc, MatchesTheChecksumWorkedOutBitByBit)
{
    // Rising and falling order make each byte value meet a different register state, so an error
    // tied to a single value has two chances to show.
    std::vector<u8> everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte.push_back(static_cast<u8>(i));
    std::vector<u8> descending(everyByte.rbegin(), everyByte.rend());
    const std::vector<std::vector<u8>> inputs = {
        {},
        {0x00},
        {0xFF},
        {0x80, 0x00, 0x00, 0x01},
        TextBytes("123456789"),
        everyByte,
        descending,
        ItemPayload(ItemDefinition("Water", 2.5f)),
    };
    for (const std::vector<u8>& input : inputs)
    {
        SCOPED_TRACE(input.size());
        EXPECT_EQ(ComputeItemFileCrc(input.data(), static_cast<u32>(input.size())), BitwiseItemFileCrc(input));
    }
}

TEST(ItemFileCrc, StartsFromZeroWithoutAFinalInversion)
{
    // A register from 0 stays 0 over zero bytes, which an initial or final
    // inversion would not; "123456789" gives the known check value of the
    // non-reflected, non-inverted form.
    const std::vector<u8> zeros(16, 0);
    EXPECT_EQ(ComputeItemFileCrc(zeros.data(), 16), 0u);
    // A null pointer is accepted together with a size of 0, and the result is the untouched
    // starting value.
    EXPECT_EQ(ComputeItemFileCrc(nullptr, 0), 0u);
    const std::vector<u8> check = TextBytes("123456789");
    EXPECT_EQ(ComputeItemFileCrc(check.data(), 9), 0x89A1897Fu);
}
