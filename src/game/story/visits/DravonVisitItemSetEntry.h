#pragma once
#include "core/containers/Dynarray.h"
#include "game/flow/DravonSimpleItemListEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One set of items a visitor or a quest asks for: every item with its
// count. Lists of sets are tried in order, the earliest one that can be
// paid winning. A plain record held by value.
class DravonVisitItemSetEntry : public RTTIReflected<DravonVisitItemSetEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonVisitItemSetEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonVisitItemSetEntry>& builder);

    // Editor hint on "Items"; no effect on the forms.
    static constexpr u32 kItemsFlags = 0x100000;

    DynarraySafe<DravonSimpleItemListEntry> m_items;
};
