#pragma once
#include "platform/Types.h"

class DravonGameEntity;

// The payloads of the close-combat questions and orders characters send one
// another (DravonCombatComponent). The sender fills the inputs and presets
// the answers with the defaults given here; a character without a combat
// component leaves them as they are.

// DRAVON_EVENT_GETCLOSECOMBATHITPROBINFO: how likely the receiver is to win
// a close combat against `Asker`, its base close-combat probability, and
// whether it would fall on the asker by surprise (an ambush or a back
// attack). The defaults are those of a receiver that cannot fight.
struct DravonCloseCombatHitProbInfo
{
    DravonGameEntity* Asker = nullptr;
    float HitProbability = 1.0f;
    float BaseProbability = 0.0f;
    bool Ambush = true;
};

// DRAVON_EVENT_ISDURINGCLOSECOMBAT: whether the receiver is fighting, has an
// attack scheduled, whom it fights (null when nobody or gone) and how many
// close combats were resolved on it.
struct DravonCloseCombatStatus
{
    bool InCloseCombat = false;
    bool Scheduled = false;
    DravonGameEntity* Opponent = nullptr;
    i32 Resolutions = 0;
};

// DRAVON_EVENT_FINISHCLOSECOMBAT: the receiver's fight is over. It cools
// down for at least `Cooldown` seconds; unless `KeepTimers`, its last shot
// and its stop are taken as now (the loser starts its skull-mode penalty
// anew).
struct DravonFinishCloseCombatInfo
{
    float Cooldown = 0.0f;
    bool KeepTimers = false;
};

// DRAVON_EVENT_SIMULATECLOSECOMBAT: settles a fight of the receiver with
// `Opponent` that nobody watches: who won and the damage the loser takes.
struct DravonCloseCombatSimulation
{
    DravonGameEntity* Opponent = nullptr;
    DravonGameEntity* Winner = nullptr;
    float Damage = 0.0f;
};

// DRAVON_EVENT_ISATTACKINGFROMSHADOW, answered by the dweller controller:
// whether the dweller attacks out of the shadow, and whether it hides in a
// cover open on both sides. Two bytes, in this order.
struct DravonShadowAttackInfo
{
    bool FromShadow = false;
    bool HiddenInTwoSidedCover = false;
};
