#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One loss of an attack: the item value the raiders take and the wounds
// they deal, each to a different dweller.
class ShelterAttackLossEntry : public RTTIReflected<ShelterAttackLossEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "ShelterAttackLossEntry";
    static void RegisterRTTI(RTTIClassBuilder<ShelterAttackLossEntry>& builder);

    float m_stolenItemsValue = 0.0f;
    DynarraySafe<float> m_wounds;
};

// The losses the shelter may suffer for one defence result (defence level
// minus attack power).
class ShelterAttackLossData : public RTTIReflected<ShelterAttackLossData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "ShelterAttackLossData";
    static void RegisterRTTI(RTTIClassBuilder<ShelterAttackLossData>& builder);

    i32 m_defenseResult = 0;
    DynarraySafe<ShelterAttackLossEntry> m_lossEntries;
};
