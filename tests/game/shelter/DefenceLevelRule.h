#pragma once
// The home's "Defense" rule for raids without a parameter script: every
// solve sets the level to the value's tens (rounded down), as a script's
// thresholds would; every value it solved is kept. A value too large or not
// a number leaves the level as it was.
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"

#include <cmath>
#include <vector>

namespace defencelevelrule
{
class DefenceLevels : public DravonComponent
{
public:
    DefenceLevels() : DravonComponent("DefenceLevels", nullptr) { SubscribeTo(DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY); }

    void HandleGameEvent(DravonComponentHost& host, i32, void*, void*) override
    {
        DravonItemEntity* home = DravonItemEntity::From(static_cast<DravonGameEntity*>(&host));
        if (home == nullptr)
            return;
        const NameString defense("Defense");
        const i32 index = home->FindParameterIndex(defense, true);
        const float value = home->GetParameterValue(defense);
        if (index >= 0 && std::isfinite(value) && std::fabs(value) < 1.0e6f)
            home->GetParameters()[index].m_level = static_cast<i32>(std::floor(value / 10.0f));
        m_solvedValues.push_back(value);
    }

    std::vector<float> m_solvedValues;
};
} // namespace defencelevelrule
