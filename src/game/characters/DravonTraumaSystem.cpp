#include "game/characters/DravonTraumaSystem.h"

#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"

static const RTTIRegistration<DravonTraumaSystem> s_traumaSystemRegistration;

namespace
{
DravonTraumaSystem g_traumaSystem;
} // namespace

DravonTraumaSystem& GetDravonTraumaSystem()
{
    return g_traumaSystem;
}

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

void DravonTraumaSystem::DailyStep()
{
    RecordGameSystemCall("DravonTraumaSystem::DailyStep");
}
