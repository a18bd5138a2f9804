/*
 * Each tag is a function-local static, built on the first call and returned by reference.
 */
#include "game/items/DravonItemTagNames.h"

const NameString& GetScavengableItemTag()
{
    static const NameString kTag("Scavengable");
    return kTag;
}

const NameString& GetWinterItemTag()
{
    static const NameString kTag("WinterItem");
    return kTag;
}
