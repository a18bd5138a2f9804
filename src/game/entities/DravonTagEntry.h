#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// One tag in a list of tags (an archetype's additional tags).
class DravonTagEntry : public RTTIReflected<DravonTagEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTagEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonTagEntry>& builder);

    NameString m_tag;
};
