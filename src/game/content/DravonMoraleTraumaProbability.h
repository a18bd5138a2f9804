#pragma once
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The probability of a trauma effect for a dweller of one morale.
class DravonMoraleTraumaProbability
    : public RTTIReflected<DravonMoraleTraumaProbability, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonMoraleTraumaProbability";
    static void RegisterRTTI(RTTIClassBuilder<DravonMoraleTraumaProbability>& builder);

    // 0 "Content", 1 "Neutral", 2 "Sad", 3 "Depressed", 4 "Broken".
    u32 m_morale = 0;
    float m_probability = 0.0f;
};
