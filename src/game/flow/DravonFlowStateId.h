#pragma once
#include "platform/Types.h"

// The steps of the day/night cycle, as the day-flow controller numbers its
// flow states. 0 is "no state": the controller holds no object for it.
using DravonFlowStateId = u32;

inline constexpr DravonFlowStateId DRAVONFLOWSTATE_NONE = 0;
inline constexpr DravonFlowStateId DRAVONFLOWSTATE_INTRO = 1;
inline constexpr DravonFlowStateId DRAVONFLOWSTATE_INTROMOCKUP = 2;
inline constexpr DravonFlowStateId DRAVONFLOWSTATE_DAYBEGIN = 3;
inline constexpr DravonFlowStateId DRAVONFLOWSTATE_DAY = 4;
inline constexpr DravonFlowStateId DRAVONFLOWSTATE_ASKFORSCAVENGE = 5;
inline constexpr DravonFlowStateId DRAVONFLOWSTATE_SCAVENGE = 6;
inline constexpr DravonFlowStateId DRAVONFLOWSTATE_DEFEAT = 7;
inline constexpr DravonFlowStateId DRAVONFLOWSTATE_VICTORY = 8;
// Table size of the controller: ids 0 to 8.
inline constexpr u32 kDravonFlowStateCount = 9;

// The id's name as the flow log lines print it ("DRAVONFLOWSTATE_DAY");
// "UNKNOWN FLOWSTATE" for any id above 8. Never null.
const char* GetFlowStateName(DravonFlowStateId id);
