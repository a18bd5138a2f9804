#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// One dilemma of the running timeline, asked at a location.
//
// Least record until the story system that owns it arrives: it keeps only
// its "Location", so the campaign state can store and copy its lists.
class DravoDilemmEntry : public RTTIReflected<DravoDilemmEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravoDilemmEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravoDilemmEntry>& builder);

    NameString m_location;
};
