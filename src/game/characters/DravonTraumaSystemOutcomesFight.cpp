#include "game/characters/DravonTraumaSystem.h"

#include "game/characters/DravonCloseCombatRecords.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonTraumaEffectData.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonDamageEvent.h"
#include "game/entities/components/DravonHPQuery.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"

// The fight a dweller picks with another grown-up of the shelter.

namespace TraumaFightOutcome
{
constexpr u32 kPassingEntryFlags = 2;
// A loser left this close to this many hit points takes the rest of the
// way as extra damage.
constexpr float kLoserHPMargin = 15.0f;

float CurrentHP(DravonGameEntity& character)
{
    DravonHPQuery hp;
    character.SendGameEvent(DRAVON_EVENT_GETHP, &hp, true);
    return hp.Current;
}

bool IsMale(DravonGameEntity& character)
{
    DravonPersonalInfo info;
    character.SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, true);
    return info.m_isMale;
}

// The other grown-up with the most hit points (above 0), among the men
// when `menOnly`; null when none.
DravonGameEntity* StrongestOpponent(const DravonScene& scene, const DravonGameEntity* dweller, bool menOnly)
{
    DravonGameEntity* opponent = nullptr;
    float best = 0.0f;
    for (i32 i = 0; i < scene.GetDwellerCount(); ++i)
    {
        DravonGameEntity* candidate = scene.GetDweller(i);
        if (candidate == nullptr || candidate == dweller || candidate->HasTag("Kid"))
            continue;
        if (menOnly && !IsMale(*candidate))
            continue;
        const float hp = CurrentHP(*candidate);
        if (hp > best)
        {
            opponent = candidate;
            best = hp;
        }
    }
    return opponent;
}

bool HasOtherMan(const DravonScene& scene, const DravonGameEntity* dweller)
{
    for (i32 i = 0; i < scene.GetDwellerCount(); ++i)
    {
        DravonGameEntity* candidate = scene.GetDweller(i);
        if (candidate != nullptr && candidate != dweller && !candidate->HasTag("Kid") && IsMale(*candidate))
            return true;
    }
    return false;
}
} // namespace TraumaFightOutcome

void DravonTraumaSystem::ApplyFight(DravonGameEntity* dweller)
{
    const DravonScene* scene = GetRunningDravonScene();
    if (dweller == nullptr || scene == nullptr)
        return;
    using namespace TraumaFightOutcome;
    // The men are the candidates while there are any; only without one are
    // the women.
    DravonGameEntity* opponent = StrongestOpponent(*scene, dweller, HasOtherMan(*scene, dweller));
    if (opponent == nullptr)
        return;

    DravonCloseCombatSimulation fight;
    fight.Opponent = opponent;
    dweller->SendGameEvent(DRAVON_EVENT_SIMULATECLOSECOMBAT, &fight, true);
    DravonGameEntity* loser = fight.Winner == dweller ? opponent : dweller;
    const float hp = CurrentHP(*loser);
    float damage = fight.Damage;
    if (hp - damage <= kLoserHPMargin)
        damage += hp - kLoserHPMargin;

    const NameString opponentName = opponent->GetDwellerName();
    DravonDamageEvent hit;
    hit.Damage = damage;
    hit.Attacker = SafePointer<Entity>(fight.Winner);
    loser->SendGameEvent(DRAVON_EVENT_REDUCEHP, &hit, true);
    GetDravonDiary().LogTraumaEffect(dweller, TRAUMA_EFFECT_FIGHT, kPassingEntryFlags, opponentName);
}
