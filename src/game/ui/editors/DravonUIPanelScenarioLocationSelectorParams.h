#pragma once
#include "core/containers/Dynarray.h"
#include "game/config/DravonKeyValueNameString.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "platform/Types.h"

// What the location selector ("ScenarioLocationSelector") is opened with:
// the caller's location list, which the selector reads at Open and
// rewrites with the player's choice every time it closes, and the number of
// locations the scenario needs (only shown). The list belongs to the caller
// and must outlive the opening.
class DravonUIPanelScenarioLocationSelectorParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelScenarioLocationSelectorParams"; }

    // Pairs of location name (Key) and location version name (Value).
    DynarraySafe<DravonKeyValueNameString>* m_locationList = nullptr;
    i32 m_minimum = 0;
};
