/*
 * Tests a language id for all zero bytes and orders two as GUIDs.
 */
#include "text/LanguageID.h"

bool LanguageID::IsEmpty() const
{
    for (u8 b : GUID)
    {
        if (b != 0)
            return false;
    }
    return true;
}

int LanguageID::Compare(const LanguageID& a, const LanguageID& b)
{
    return CompareGuidBytes(a.GUID, b.GUID);
}
