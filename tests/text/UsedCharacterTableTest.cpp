/*
 * Checks which characters a string table marks as used: texts go in through MarkUsedCharacters or
 * MarkText and are read back through IsMarked and the raw words. Both tests call Reset before
 * marking, and expect unmarked characters to read false.
 */
#include "text/UsedCharacterTable.h"
#include "text/LocalizedStringTable.h"

#include <gtest/gtest.h>

#include <memory>

TEST(UsedCharacterTable, MarksTheCharactersOfEveryTextAndTheirUpperCase)
{
    LocalizedStringTable table;
    table.SetString("a", u"\u0105\u4E00");
    // U+1F600 as a surrogate pair; U+30000 is beyond the table.
    table.SetString("b", u"\U0001F600\U00030000");
    table.SetString("c", u"\u044F");
    table.SetString("empty", u"");

    auto used = std::make_unique<UsedCharacterTable>();
    used->Reset();
    table.MarkUsedCharacters(*used);

    for (u32 codePoint : {0x00u, 0x41u, 0xFFu})
        EXPECT_TRUE(used->IsMarked(codePoint)) << std::hex << codePoint << " is always present";
    for (u32 codePoint : {0x105u, 0x104u, 0x4E00u, 0x1F600u, 0x44Fu, 0x42Fu})
        EXPECT_TRUE(used->IsMarked(codePoint)) << std::hex << codePoint;
    for (u32 codePoint : {0x100u, 0x106u, 0xD83Du, 0xDE00u, 0x30000u, 0x2FFFFu})
        EXPECT_FALSE(used->IsMarked(codePoint)) << std::hex << codePoint;
    // Bit n % 32 of word n / 32, bit 0 the least significant.
    EXPECT_EQ(used->Words[0x105 / 32] & (1u << (0x105 % 32)), 1u << (0x105 % 32));
    // U+0105 is 261, so it is bit 5 of word 8, and U+0104 is bit 4: together 0x30. The mask 0x3F
    // covers U+0100 to U+0105, so a wrongly marked neighbour would show.
    EXPECT_EQ(used->Words[0x100 / 32] & 0x3Fu, 0x30u) << "U+0104 and U+0105 only";
}

TEST(UsedCharacterTable, ASurrogateBeforeTheTerminatorStandsAlone)
{
    auto used = std::make_unique<UsedCharacterTable>();
    used->Reset();
    const unichar lone[] = {0xD800, 0};
    used->MarkText(lone);
    EXPECT_TRUE(used->IsMarked(0xD800));
    EXPECT_FALSE(used->IsMarked(0x10000));
}
