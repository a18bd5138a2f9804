#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// How a shelter item changes one dweller parameter while it is used or
// stands in the shelter: when, by how much, how often and within which range
// of the parameter. A plain record held by value in an item definition's
// "ParamModifiers".
class DravonShelterItemParameterModifier
    : public RTTIReflected<DravonShelterItemParameterModifier, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterItemParameterModifier";
    // Version 2 added RecoveryStringParameter; older files keep its default.
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterItemParameterModifier>& builder);
    // Adds the keys a file of class version `classVersion` holds, in file
    // order. Tools and tests build records of older versions with it.
    static void RegisterKeys(RTTIClassBuilder<DravonShelterItemParameterModifier>& builder, u32 classVersion);

    // Values of m_parameterType, stored in files by these names.
    static constexpr u32 kTypeConstant = 0;            // "Constant"
    static constexpr u32 kTypeTriggered = 1;           // "Triggered"
    static constexpr u32 kTypeWorked = 2;              // "Worked"
    static constexpr u32 kTypeLocal = 3;               // "Local"
    static constexpr u32 kTypeTriggeredCumulative = 4; // "Triggered Cumulative"
    static constexpr u32 kTypeLocalRecovery = 5;       // "Local Recovery"
    static constexpr u32 kTypeInstant = 6;             // "Instant"
    static constexpr u32 kTypeInstantOnComplete = 7;   // "InstantOnComplete"

    NameString m_parameterName;
    u32 m_parameterType = kTypeConstant;
    float m_value = 0.0f;
    float m_timeInterval = 5.0f;
    bool m_modifierRangeMinEnabled = false;
    float m_modifierActiveRangeMin = -1.0f;
    bool m_modifierRangeMaxEnabled = false;
    float m_modifierActiveRangeMax = -1.0f;
    NameString m_resignSpeech;
    NameString m_interruptSpeech;
    i32 m_maxRecoveryHours = 8;
    NameString m_recoveryString;
    NameString m_recoveryStringParameter;
};
