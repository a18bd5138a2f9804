#include "game/characters/DravonTraumaSystem.h"

#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"

// What each trauma effect does to the shelter, and the breakdown of a
// shelter whose dwellers are all broken.

void DravonTraumaSystem::ApplyTraumaEffect(DravonGameEntity* dweller, u32 effectId)
{
    if (dweller == nullptr)
        return;
    RecordGameSystemCall("DravonTraumaSystem::ApplyTraumaEffect");
    DravonAppliedTraumaEffect applied;
    applied.dwellerName = dweller->GetDwellerName();
    applied.effectId = effectId;
    m_appliedEffects.Add(applied);
}

void DravonTraumaSystem::ApplyChildHelp(DravonGameEntity* kid)
{
    (void)kid;
}

void DravonTraumaSystem::ApplyChildLeft(DravonGameEntity* kid)
{
    (void)kid;
}

void DravonTraumaSystem::ApplyFight(DravonGameEntity* dweller)
{
    (void)dweller;
}

void DravonTraumaSystem::ApplyGroupBreakdown()
{
    RecordGameSystemCall("DravonTraumaSystem::ApplyGroupBreakdown");
}

void DravonTraumaSystem::ApplyAwaySuicide(DravonGameEntity* dweller)
{
    (void)dweller;
}
