#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One item definition of a steal table, with its priority.
class DravonStolenItemDefinition : public RTTIReflected<DravonStolenItemDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonStolenItemDefinition";
    static void RegisterRTTI(RTTIClassBuilder<DravonStolenItemDefinition>& builder);

    NameString m_name;
    // -1: no priority set.
    i32 m_priority = -1;
};

// The items a scenario's thieves take, held by the scenarios configuration
// in its "Steal Tables".
class DravonGlobalStealTable : public RTTIReflected<DravonGlobalStealTable, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGlobalStealTable";
    static void RegisterRTTI(RTTIClassBuilder<DravonGlobalStealTable>& builder);

    DynarraySafe<DravonStolenItemDefinition> m_stolenItemsDefinitions;
};
