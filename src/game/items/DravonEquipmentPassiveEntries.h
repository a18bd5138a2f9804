#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// How an equipped (or held) item scales one parameter of its bearer. A plain
// record held by value in an item definition's "PassiveMultipliers" and
// "PassiveToolMultipliers".
class DravonEquipmentPassiveMultiplierEntry
    : public RTTIReflected<DravonEquipmentPassiveMultiplierEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonEquipmentPassiveMultiplierEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonEquipmentPassiveMultiplierEntry>& builder);

    NameString m_parameterName;
    float m_multiplierValue = 1.0f;
};

// How an equipped item adds to one parameter of its bearer. A plain record
// held by value in an item definition's "PassiveAddModifiers".
class DravonEquipmentPassiveAddModifierEntry
    : public RTTIReflected<DravonEquipmentPassiveAddModifierEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonEquipmentPassiveAddModifierEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonEquipmentPassiveAddModifierEntry>& builder);

    NameString m_parameterName;
    float m_modifierValue = 0.0f;
};
