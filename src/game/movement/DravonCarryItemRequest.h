#pragma once
#include "core/names/NameString.h"

// The payload of DRAVON_EVENT_CARRYITEM: the item to carry. An empty name
// puts the carried item away; `flag` set asks to drop it where it is.
struct DravonCarryItemRequest
{
    NameString itemName;
    bool flag = false;
};
