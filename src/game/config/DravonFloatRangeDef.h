#pragma once
#include "reflection/RTTIRegistration.h"

// A range of two floats, "Min" and "Max", embedded wherever a tuning value
// is drawn from or compared against an interval (war lengths, broadcast
// offsets, temperatures). What the ends mean (open, closed, days, fractions)
// is the reader's rule. Its summary prints "[min : max]".
class DravonFloatRangeDef : public RTTIReflected<DravonFloatRangeDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonFloatRangeDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonFloatRangeDef>& builder);

    DravonFloatRangeDef() = default;
    DravonFloatRangeDef(float min, float max) : m_min(min), m_max(max) {}

    bool operator==(const DravonFloatRangeDef& other) const
    {
        return m_min == other.m_min && m_max == other.m_max;
    }

    float m_min = 0.0f;
    float m_max = 0.0f;
};
