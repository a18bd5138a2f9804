#pragma once
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One point of a temperature timeline: the outside temperature on a day. A
// plain record held by value in the temperature sets of the winter
// configuration and in the running timeline.
class DravonTemperatureSettings : public RTTIReflected<DravonTemperatureSettings, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTemperatureSettings";
    static void RegisterRTTI(RTTIClassBuilder<DravonTemperatureSettings>& builder);

    // Degrees.
    float m_temperature = 0.0f;
    // Day number within the set, counted from 1.
    u32 m_day = 0;
};
