#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;

// The influence an item has on one dweller parameter when it is used: how
// much, after how long, over how many uses and within which range of the
// parameter. A plain record held by value in an item definition's
// "Influences" and "LevelInfluences".
class DravonItemElementConfigParameterInfluence
    : public RTTIReflected<DravonItemElementConfigParameterInfluence, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemElementConfigParameterInfluence";
    static void RegisterRTTI(RTTIClassBuilder<DravonItemElementConfigParameterInfluence>& builder);

    // Values of m_levelChangeBehaviour, stored in files by these names.
    static constexpr u32 kLevelChangeNone = 0;  // "None"
    static constexpr u32 kLevelChangeFloor = 1; // "Floor"
    static constexpr u32 kLevelChangeCeil = 2;  // "Ceil"

    // The amount the influence applies to `dweller`: m_value times the main
    // parameters' ItemInfluenceMultiplierForKids when the dweller bears the
    // tag "Kid", else m_value. A null dweller counts as an adult.
    float GetValue(const DravonGameEntity* dweller) const;

    NameString m_name;
    NameString m_delayedStateNote;
    u32 m_delayTimeDays = 0;
    u32 m_fullInfluenceTimes = 1;
    bool m_stopTicks = false;
    u32 m_levelChangeBehaviour = kLevelChangeNone;
    bool m_rangeMinEnabled = false;
    bool m_rangeMaxEnabled = false;
    float m_activeRangeMin = -1.0f;
    float m_activeRangeMax = -1.0f;
    NameString m_textOnOutOfRange;
    NameString m_textOnOutOfRangeMax;
    float m_value = 0.0f;
};
