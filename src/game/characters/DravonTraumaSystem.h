#pragma once
#include "reflection/RTTIRegistration.h"

// The record of the dwellers' trauma processing, as saved games carry it.
// It has no keys yet: the characters' trauma rules bring its state.
class DravonTraumaSystem : public RTTIReflected<DravonTraumaSystem, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTraumaSystem";
    static void RegisterRTTI(RTTIClassBuilder<DravonTraumaSystem>& builder) { (void)builder; }
};

// The game's one trauma system, built before main and destroyed at exit.
DravonTraumaSystem& GetDravonTraumaSystem();
