#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

#include <climits>

// The payload records of the parameter events an item entity raises on its
// host; the parameter component answers or handles them. All are sent with
// recursion into the child hosts.

// The level given with a value when the level is not being changed.
inline constexpr i32 kDravonNoParameterLevel = INT_MAX;

// DRAVON_EVENT_PARAMETERVALUECHANGED (127): a parameter was written. Level
// is kDravonNoParameterLevel when only the value changed.
struct DravonParameterValueChange
{
    NameString Name;
    float Value = 0.0f;
    i32 Level = kDravonNoParameterLevel;
};

// DRAVON_EVENT_INCREASEPARAMETERLEVEL (126): move the parameter's level by
// Step (positive raises, negative lowers; its size is the amount), rounding
// as LevelChangeBehaviour says (0 none, 1 floor, 2 ceil).
struct DravonParameterLevelStep
{
    NameString Name;
    float Step = 0.0f;
    u32 LevelChangeBehaviour = 0;
};

// DRAVON_EVENT_GET_MAX_LEVEL (129): the highest level of the parameter.
// The sender presets Answer to 0, what an entity without a parameter
// component is told.
struct DravonParameterLevelQuery
{
    NameString Name;
    i32 Answer = 0;
};

// DRAVON_EVENT_TICKPARAMETERS (97): let the parameters drift; the names in
// LockedStates are held by spread-out influences and are not ticked.
struct DravonTickParametersRequest
{
    bool Flag = false;
    DynarraySafe<NameString>* LockedStates = nullptr;
};
