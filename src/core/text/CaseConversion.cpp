/*
 * Maps single UTF-16 units to upper case by binary search, so the pairs must stay sorted ascending
 * by Lower. A lookup answers 0 when a unit has no pair.
 */
#include "core/text/CaseTable.h"

unichar CaseTable::FindUpper(unichar lower)
{
    i32 low = 0;
    i32 high = kCount - 1;
    while (low <= high)
    {
        const i32 mid = low + (high - low) / 2;
        const u16 code = kPairs[mid].Lower;
        if (code == lower)
            return kPairs[mid].Upper;
        if (code < lower)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return 0;
}

void ToUpperInPlace(unichar* text, bool skipMarkup)
{
    if (!text)
        return;
    for (unichar* unit = text; *unit; ++unit)
    {
        // Text between two bars keeps its case: "a|b|c" becomes "A|b|C".
        if (skipMarkup && *unit == u'|')
        {
            ++unit;
            while (*unit && *unit != u'|')
                ++unit;
            // Returning here matters: the loop's own step would move past the terminator.
            if (!*unit)
                return;
            continue;
        }
        const unichar upper = CaseTable::FindUpper(*unit);
        if (upper)
            *unit = upper;
    }
}

void ToUpperChar(unichar& c)
{
    c = CaseTable::FindUpper(c);
}
