#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One entry of a fixed item pool: an item by name, or the items carrying all
// of some tags, and how many of it (or, with m_useValueInsteadOfQuantity,
// what value of it) the placement puts down.
class DravonItemPoolItemEntry : public RTTIReflected<DravonItemPoolItemEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemPoolItemEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonItemPoolItemEntry>& builder);

    NameString m_name;
    DynarraySafe<NameString> m_tags;
    u32 m_minQuantity = 0;
    u32 m_maxQuantity = 0;
    bool m_useValueInsteadOfQuantity = false;
};
