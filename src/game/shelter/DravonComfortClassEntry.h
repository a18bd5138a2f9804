#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One comfort class of the comfort configuration: the class's name (what
// items and morale boosts name as their "ComfortClass") and the most comfort
// the shelter counts for everything of that class together. A plain record
// held by value.
class DravonComfortClassEntry : public RTTIReflected<DravonComfortClassEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonComfortClassEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonComfortClassEntry>& builder);

    NameString m_className;
    i32 m_maxComfort = 10;
};
