#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_CARRYITEM: the item the character is to take
// in hand, with `value` 0; or an empty name, which puts away what it holds,
// with `value` the equipment slot of the item being put away (1 when a dying
// character drops what it carries).
struct DravonCarryItemRequest
{
    NameString itemName;
    i32 value = 0;
};
