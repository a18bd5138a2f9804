#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// A named text value for an entity's AI (a template's or an entity's AI
// constants). Written in XML as one element with the attributes "Name" and
// "Value".
class DravonAIConstantEntry : public RTTIReflected<DravonAIConstantEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAIConstantEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonAIConstantEntry>& builder);

    NameString m_name;
    NameString m_value;
};
