#pragma once
#include "core/time/Time.h"
#include "game/bt/DravonTaskBlock.h"
#include "game/characters/DravonDistantCombatInfo.h"
#include "game/movement/DravonSingleShotRecord.h"

// A character firing the weapon it holds at its "AttackTarget" from a tree.

struct BTTaskDravonEntityShootData
{
    // The request for the current bullet; Result kNothingDone while the
    // bullet waits to be asked for.
    DravonSingleShotRecord ShotRequest;
    // The combat-cooldown question was answered "no" in this run.
    bool CooldownChecked = false;
    i32 BulletsFired = 0;
    // Seconds of the gameplay clock before the next bullet may be asked for,
    // counted down by the time since the run last counted it, so that a
    // tree updated less often than every frame keeps the burst's spacing.
    float BulletDelay = 0.0f;
    Time LastCountdown;
    // Hit probability and damage of the burst, computed at its first bullet
    // and kept for the rest of it (and until the next run's first bullet).
    DravonDistantCombatInfo CombatInfo = {nullptr, 1.0f, 0.0f, 1.0f, false, false};
};

// One run is one firing command: a burst of the weapon's "BulletsPerShot"
// bullets (at least one), "BulletTimeInterval" seconds apart. Each bullet
// waits for the movement component to take the shot and for the shot's
// moment, then gets its own hit roll (the shared generator, against the
// burst's hit probability times "HitProbabilityMultiplier", read through
// its binding at every roll), damage, sound, "Ammo" and chance of a
// collected shell. A target out of the agent's sight, or only remembered,
// is never hit, but the bullet is fired all the same.
//
// Succeeds when the burst is complete or the "Ammo" is used up; fails
// without a weapon or a live target, or when the movement component refuses
// or fails the shot. Every end of a run, an interrupted one too, starts the
// weapon's cooldown ("CooldownTime" times the agent's "WeaponCooldownMult"),
// which the next run waits for. Logs nothing itself.
class BTTaskDravonEntityShoot
    : public RTTIReflectedNode<BTTaskDravonEntityShoot, DravonActionTask<BTTaskDravonEntityShootData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityShoot";
    static constexpr const char* kTaskHelpText =
        "Strzela seria z trzymanej broni do celu ataku: rzut na trafienie dla kazdego pocisku, amunicja i "
        "luski.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityShoot>& builder);

    // 0 when the agent's equipment holds "Ammo" and it holds a weapon.
    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;

private:
    float m_hitProbabilityMultiplier = 1.0f;
};
