#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// A text variable of an entity's AI blackboard that is kept across saving:
// its name and its value.
class DravonPreservedAIValueEntry : public RTTIReflected<DravonPreservedAIValueEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonPreservedAIValueEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonPreservedAIValueEntry>& builder);

    NameString m_name;
    NameString m_value;
};
