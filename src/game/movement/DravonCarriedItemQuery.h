#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

class DravonItemElementConfig;

// The payload of DRAVON_EVENT_GETCARRIEDITEM: what the character holds in
// hand and, per equipment slot (DravonItemElementConfig::kSlotNone to
// kSlotBag), the definition of the item held for it. The sender leaves
// everything empty; the movement component fills what it knows.
struct DravonCarriedItemQuery
{
    static constexpr i32 kSlotCount = 6;

    NameString itemName;
    const DravonItemElementConfig* slotItems[kSlotCount] = {};
};
