#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One line of an item list held by other records (diary entries, visits,
// locations): an item by name, the index of its definition in the item
// configuration and a count. A plain record held by value.
class DravonSimpleItemListEntry : public RTTIReflected<DravonSimpleItemListEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSimpleItemListEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonSimpleItemListEntry>& builder);

    // Editor hint on "Index"; no effect on the forms.
    static constexpr u32 kIndexFlags = 0x2;

    // An empty line: no name, no definition (-1), no items.
    DravonSimpleItemListEntry() = default;
    // `count` items of the definition named `name`, its index looked up in
    // the item configuration (DravonItemConfig::FindEntryIndex, which logs a
    // name that is no definition's; the index is then -1).
    DravonSimpleItemListEntry(const NameString& name, u32 count);

    NameString m_name;
    i32 m_index = -1;
    u32 m_count = 0;
};
