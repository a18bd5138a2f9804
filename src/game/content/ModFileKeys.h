#pragma once
#include "platform/Types.h"

// The files of a mod's containers, as the mods panel compares them: per
// container kind, a set of 32-bit file keys.
//
// Least form until the mods manager fills it: empty and inert.
class ModFileIndex
{
public:
    // Whether this index and `other` share a key in a kind both indexed.
    bool SharesFileWith(const ModFileIndex& other) const
    {
        (void)other;
        return false;
    }
};
