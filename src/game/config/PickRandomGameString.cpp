/*
 * Gathers the candidate names for a key into a local list and returns one of them by a random
 * draw.
 */
#include "game/config/PickRandomGameString.h"

#include "core/containers/Dynarray.h"
#include "core/random/RandomMWC.h"
#include "localization/StringManager.h"

NameString PickRandomGameString(const char* key)
{
    if (key == nullptr || key[0] == 0 || g_stringManager == nullptr)
    {
        return NameString();
    }
    DynarraySafe<NameString> names;
    g_stringManager->CollectStringNames(key, names);
    if (names.CurrentSize == 0)
    {
        return NameString();
    }
    // With 3 names, a draw of 7 gives 7 % 3 = 1; the empty-list return above keeps the divisor
    // from being zero.
    const u32 index = RandomMWC() % static_cast<u32>(names.CurrentSize);
    return names[static_cast<i32>(index)];
}
