#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_CARRYITEM: the item the character is to
// carry; an empty name puts away the item it holds. A set `flag` asks for
// the item to be dropped rather than stowed.
struct DravonCarryItemRequest
{
    NameString itemName;
    u8 flag = 0;
};
