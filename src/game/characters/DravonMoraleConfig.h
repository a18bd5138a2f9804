#pragma once
#include "game/characters/DravonMoraleLevel.h"
#include "reflection/RTTIRegistration.h"

// One row of a character's morale table: a depression value not above
// "Depressed value" gives (at least) "Morale level". Rows are kept in
// ascending order of value.
class DravonMoraleConfig : public RTTIReflected<DravonMoraleConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonMoraleConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonMoraleConfig>& builder);

    DravonMoraleConfig() = default;
    DravonMoraleConfig(u32 moraleLevel, float depressedValue)
        : m_moraleLevel(moraleLevel), m_depressedValue(depressedValue)
    {
    }

    // A MoraleLevel.
    u32 m_moraleLevel = MORALE_LEVEL_CONTENT;
    float m_depressedValue = 0.0f;
};
