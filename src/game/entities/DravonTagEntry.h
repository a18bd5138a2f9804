#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// One tag in a list of tags (a template's or an archetype's additional
// tags). Written in XML as one element whose attribute "Tag" is the tag.
class DravonTagEntry : public RTTIReflected<DravonTagEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTagEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonTagEntry>& builder);

    NameString m_tag;
};
