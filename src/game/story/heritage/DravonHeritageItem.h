#pragma once
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/config/DravonHeritageState.h"
#include "game/entities/DravonGameEntity.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonHeritageEntry;

// One heritage item of the running timeline as the heritage manager holds
// it: its id (the `IdName` of its heritage entry) and its state (a
// kHeritageState value). A new item has no name, is in the unknown state and
// has no carrier.
//
// The carrier is the dweller carrying the item's box: set only in the
// securing and evacuating states, never saved (boxes are delivered at every
// day's end).
//
// A copy shares the name, takes the state, points its carrier at the same
// dweller and shares the configuration entry: the entry belongs to the
// heritage configuration and is never deleted through an item.
class DravonHeritageItem : public RTTIReflected<DravonHeritageItem, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHeritageItem";
    static void RegisterRTTI(RTTIClassBuilder<DravonHeritageItem>& builder);

    NameString m_idName;
    i32 m_state = static_cast<i32>(kHeritageStateUnknown);
    SafePointer<DravonGameEntity> m_carrier;
    // The item's entry in the heritage configuration, or null; not saved.
    const DravonHeritageEntry* m_entry = nullptr;
};
