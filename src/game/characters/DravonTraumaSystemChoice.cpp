#include "game/characters/DravonTraumaSystem.h"

#include "game/flow/GameSystemCallLog.h"

// The daily trauma choice: which effects may strike a dweller, how likely
// each is, and the one effect a day begin applies.

bool DravonTraumaSystem::IsTraumaEffectApplicable(DravonGameEntity* dweller, u32 effectId)
{
    (void)dweller;
    (void)effectId;
    return false;
}

u32 DravonTraumaSystem::ChooseTraumaEffect(DravonGameEntity* dweller, u32 pass)
{
    (void)dweller;
    (void)pass;
    return 0;
}

void DravonTraumaSystem::ProcessDailyTrauma()
{
    RecordGameSystemCall("DravonTraumaSystem::ProcessDailyTrauma");
}
