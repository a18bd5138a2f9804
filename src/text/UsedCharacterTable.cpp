/*
 * Keeps a bitmap of code points that Reset must set up first, since Words has no initialiser; Mark
 * sets single bits, and MarkText decodes UTF-16 into code points for Mark, whose range check drops
 * those past the table.
 */
#include "text/UsedCharacterTable.h"

#include "core/text/CaseTable.h"

#include <cstring>

void UsedCharacterTable::Reset()
{
    std::memset(Words, 0, sizeof(Words));
    for (u32 word = 0; word < 0x100 / 32; ++word)
        Words[word] = 0xFFFFFFFFu;
}

void UsedCharacterTable::Mark(u32 codePoint)
{
    if (codePoint < kCodePointLimit)
        Words[codePoint / 32] |= 1u << (codePoint % 32);
}

bool UsedCharacterTable::IsMarked(u32 codePoint) const
{
    return codePoint < kCodePointLimit && (Words[codePoint / 32] & (1u << (codePoint % 32))) != 0;
}

void UsedCharacterTable::MarkText(const unichar* text)
{
    if (text == nullptr)
        return;
    for (const unichar* unit = text; *unit != 0; ++unit)
    {
        u32 codePoint = *unit;
        // A surrogate just before the terminator is marked as it stands. For 0xD83D 0xDE00, 0x3D +
        // 0x40 is 0x7D, shifted to 0x1F400, and 0x200 makes it 0x1F600.
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF && unit[1] != 0)
        {
            // The pair is combined as stored, without checking that the
            // second unit is a low surrogate.
            codePoint = (((codePoint & 0x3FF) + 0x40) << 10) | (unit[1] & 0x3FFu);
            ++unit;
        }
        Mark(codePoint);
        if (codePoint <= 0xFFFF)
        {
            const unichar upper = CaseTable::FindUpper(static_cast<unichar>(codePoint));
            if (upper != 0)
                Mark(upper);
        }
    }
}
