#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The initial states of characters who join the shelter, by the day of
// their visit: each visitor who may join takes one variant of the first
// entry whose days hold the current day and gets its parameter values.

// One parameter of a variant: its name ("Wounded", "Sick", "Hungry"...) and
// the value it is given.
class DravonJoiningDwellerInitialStateVariantParamEntry
    : public RTTIReflected<DravonJoiningDwellerInitialStateVariantParamEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonJoiningDwellerInitialStateVariantParamEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonJoiningDwellerInitialStateVariantParamEntry>& builder);

    NameString m_param;
    float m_paramValue = 0.0f;
};

// One variant: the values given together.
class DravonJoiningDwellerInitialStateVariantEntry
    : public RTTIReflected<DravonJoiningDwellerInitialStateVariantEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonJoiningDwellerInitialStateVariantEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonJoiningDwellerInitialStateVariantEntry>& builder);

    static constexpr u32 kParamsFlags = 0x110000;

    DynarraySafe<DravonJoiningDwellerInitialStateVariantParamEntry> m_params;
};

// The variants of a range of days; a negative end leaves that side open.
class DravonJoiningDwellerInitialStateEntry
    : public RTTIReflected<DravonJoiningDwellerInitialStateEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonJoiningDwellerInitialStateEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonJoiningDwellerInitialStateEntry>& builder);

    static constexpr u32 kVariantsFlags = 0x110000;

    // Whether `day` is inside the range.
    bool HoldsDay(i32 day) const
    {
        return (m_dayFrom < 0 || day >= m_dayFrom) && (m_dayTo < 0 || day <= m_dayTo);
    }

    i32 m_dayFrom = 0;
    i32 m_dayTo = 1;
    DynarraySafe<DravonJoiningDwellerInitialStateVariantEntry> m_variants;
};
