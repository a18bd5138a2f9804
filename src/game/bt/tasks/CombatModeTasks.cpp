/*
 * Sends combat-mode, turning and blocking orders as game events, and decides whether a branch may
 * start or go on by the combat state, distance or facing of the agent and its target. Each gate
 * asks the same helper in CombatModeParts from Condition and from Execute, so entry and recheck
 * follow one rule; they differ in which target they look up and in what a pass returns. Nothing is
 * remembered between updates: each test reads the characters as they stand at that moment. The
 * switching and blocking tasks do their work in Start and are finished at once.
 */
#include "game/bt/tasks/CombatModeTasks.h"

#include "core/math/Vector.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/characters/DravonDwellerWeaponRules.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/movement/DravonBlockEntityRequest.h"
#include "game/movement/DravonCombatModeRequest.h"
#include "game/movement/DravonTurnTowardsPointRequest.h"
#include "game/shelter/DravonScene.h"

static const DravonTaskRegistration<BTTaskDravonEntityEnableCombatMode> s_combatModeEnableRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckIfIsInCombatModeDecorator>
    s_combatModeSelfRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckIfTargetIsInCombatModeDecorator>
    s_combatModeTargetRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityIsTargetInWeaponsRangeDecorator>
    s_combatModeRangeRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityIsTurnedTowardsEnemyDecorator>
    s_combatModeFacingRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityRotateTowardsTargetDecorator>
    s_combatModeRotateRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityBlockTarget> s_combatModeBlockRegistration;

namespace CombatModeParts
{
// Given just to "FailOnNoWeapon", the one property here that is read through ReadBoundBool; the
// others are registered with 0 and read straight from their members.
constexpr u32 kInput = kBehaviourPropertyListenable;

// In combat mode by its controller's answer (none: not) and holding an item.
bool IsArmedInCombatMode(DravonGameEntity& character)
{
    // The event carries a pointer to this local, and the value is read as soon as the send
    // returns. It must start as false, because a character on which nothing handles the event
    // leaves it untouched.
    bool inCombatMode = false;
    character.SendGameEvent(DRAVON_EVENT_ISINCOMBATMODE, &inCombatMode, true);
    return inCombatMode && DravonDwellerWeaponRules::GetCarriedDefinition(character) != nullptr;
}

// Whether `agent` faces `target`: strictly (the target must lie off the
// agent's x) or not (a target at the agent's x counts). A character facing
// neither side faces nobody.
bool Faces(const DravonGameEntity& agent, const DravonGameEntity& target, bool strict)
{
    const float facing = BodyDirectionX(agent);
    // Has to leave before the product below: a facing of 0 makes that product 0, and the
    // non-strict test would then count a target on either side as faced.
    if (facing == 0.0f)
        return false;
    // Positive when the target lies on the faced side; just the sign matters. An agent at x 10
    // facing -1 gets (7 - 10) * -1 = 3 for a target at 7, which is faced, and -2 for one at 12,
    // which is not. A target at 10 gives 0, where strict and non-strict part.
    const float side = (target.GetGlobalPosition().x - agent.GetGlobalPosition().x) * facing;
    return strict ? side > 0.0f : side >= 0.0f;
}

// The range test of the weapon gate: `pass` in range or without a limit,
// 1 out of it; empty hands fail with `failOnNoWeapon`, else pass.
i32 RangeResult(DravonGameEntity& agent, const DravonGameEntity& target, bool failOnNoWeapon, i32 pass)
{
    const DravonItemElementConfig* weapon = DravonDwellerWeaponRules::GetCarriedDefinition(agent);
    // Decided before any distance is measured, so with empty hands and failOnNoWeapon off even a
    // far target passes.
    if (weapon == nullptr)
        return failOnNoWeapon ? kBehaviourFailure : pass;
    const float range = weapon->m_weaponRange;
    // The sign must be tested before squaring: a range of -1 would otherwise become 1 and act as a
    // limit of one unit.
    if (range < 0.0f)
        return pass;
    const float squared = SquaredDistanceXZ(target.GetGlobalPosition(), agent.GetGlobalPosition());
    // Both sides are squared, which spares a square root. With range 5, a target 3 away along x
    // and 4 in height gives 25 >= 25 and passes; 4 and 4 gives 32 and fails.
    return range * range >= squared ? pass : kBehaviourFailure;
}
} // namespace CombatModeParts

// ---- Combat mode of every dweller ----

void BTTaskDravonEntityEnableCombatMode::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityEnableCombatMode>& builder)
{
    using T = BTTaskDravonEntityEnableCombatMode;
    builder.Add("Enable", &T::m_enable, 0, "Wlacza (1) lub wylacza (0) tryb walki");
}

i32 BTTaskDravonEntityEnableCombatMode::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return kBehaviourSuccess;
    // A copy: switching a dweller's mode may change the scene's list.
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    scene->CopyDwellers(dwellers);
    for (const SafePointer<DravonGameEntity>& held : dwellers)
    {
        // Looked up when the dweller's turn comes, since switching an earlier one may have changed
        // the scene; an entry that no longer resolves is skipped.
        if (DravonGameEntity* dweller = held.Get())
        {
            // Built anew for each dweller, so nothing a handler writes into it reaches the next
            // one.
            DravonCombatModeRequest request;
            request.combatMode = m_enable;
            request.secondFlag = true;
            dweller->SendGameEvent(DRAVON_EVENT_SETCOMBATMODE, &request, true);
        }
    }
    return kBehaviourSuccess;
}

// ---- The agent in combat mode ----

void BTTaskDravonEntityCheckIfIsInCombatModeDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckIfIsInCombatModeDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckIfIsInCombatModeDecorator;
    builder.Add("InvertCondition", &T::m_invertCondition, 0,
                "Przepuszcza, gdy postac nie jest w trybie walki");
    builder.Add("CheckOnlyOnEnter", &T::m_checkOnlyOnEnter, 0,
                "Sprawdza tylko przy wejsciu; bez tego przerywa galaz, gdy warunek przestaje byc spelniony");
}

i32 BTTaskDravonEntityCheckIfIsInCombatModeDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    // A missing agent counts as unarmed instead of failing outright, so "InvertCondition" applies
    // to it too. The gate on the target treats a missing target differently.
    const bool armed = agent != nullptr && CombatModeParts::IsArmedInCombatMode(*agent);
    return DravonGateResult(armed, m_invertCondition);
}

i32 BTTaskDravonEntityCheckIfIsInCombatModeDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // On by default, so unless the tree turns it off, leaving combat mode or losing the item does
    // not end a child already running.
    if (m_checkOnlyOnEnter)
        return kBehaviourRunning;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    const bool armed = agent != nullptr && CombatModeParts::IsArmedInCombatMode(*agent);
    return DravonRecheckResult(true, armed, m_invertCondition);
}

// ---- The target in combat mode ----

void BTTaskDravonEntityCheckIfTargetIsInCombatModeDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckIfTargetIsInCombatModeDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckIfTargetIsInCombatModeDecorator;
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy cel nie jest w trybie walki");
    builder.Add("CheckOnlyOnEnter", &T::m_checkOnlyOnEnter, 0,
                "Sprawdza tylko przy wejsciu; bez tego przerywa galaz, gdy warunek przestaje byc spelniony");
}

i32 BTTaskDravonEntityCheckIfTargetIsInCombatModeDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Condition);
    // Must return before the inversion is applied: treated as merely unarmed, a missing target
    // would satisfy an inverted gate.
    if (target == nullptr)
        return kBehaviourFailure;
    return DravonGateResult(CombatModeParts::IsArmedInCombatMode(*target), m_invertCondition);
}

i32 BTTaskDravonEntityCheckIfTargetIsInCombatModeDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    if (m_checkOnlyOnEnter)
        return kBehaviourRunning;
    DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Run);
    // Reached just when the recheck is on; with "CheckOnlyOnEnter" the child goes on even if its
    // target is gone.
    if (target == nullptr)
        return kBehaviourFailure;
    return DravonRecheckResult(true, CombatModeParts::IsArmedInCombatMode(*target), m_invertCondition);
}

// ---- Weapon range ----

void BTTaskDravonEntityIsTargetInWeaponsRangeDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsTargetInWeaponsRangeDecorator>& builder)
{
    using T = BTTaskDravonEntityIsTargetInWeaponsRangeDecorator;
    // The name must stay the same as the string passed to ReadBoundBool in Condition and Execute.
    builder.Add("FailOnNoWeapon", &T::m_failOnNoWeapon, CombatModeParts::kInput,
                "Nie przepuszcza, gdy postac nie trzyma broni");
    builder.Add("BreakOnConditionChange", &T::m_breakOnConditionChange, 0,
                "Przerywa galaz, gdy cel wyjdzie poza zasieg");
}

i32 BTTaskDravonEntityIsTargetInWeaponsRangeDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    const DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Condition);
    if (agent == nullptr || target == nullptr)
        return kBehaviourFailure;
    const bool failOnNoWeapon = ReadBoundBool(*this, &ctx, "FailOnNoWeapon", m_failOnNoWeapon);
    return CombatModeParts::RangeResult(*agent, *target, failOnNoWeapon, kBehaviourSuccess);
}

i32 BTTaskDravonEntityIsTargetInWeaponsRangeDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    if (!m_breakOnConditionChange)
        return kBehaviourRunning;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    const DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Run);
    if (agent == nullptr || target == nullptr)
        return kBehaviourFailure;
    const bool failOnNoWeapon = ReadBoundBool(*this, &ctx, "FailOnNoWeapon", m_failOnNoWeapon);
    // Passing Running as the pass value lets the entry test serve as the recheck. If the agent
    // loses its weapon midway, the child ends with "FailOnNoWeapon" and otherwise goes on at any
    // distance.
    return CombatModeParts::RangeResult(*agent, *target, failOnNoWeapon, kBehaviourRunning);
}

// ---- Facing the target ----

void BTTaskDravonEntityIsTurnedTowardsEnemyDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsTurnedTowardsEnemyDecorator>& builder)
{
    using T = BTTaskDravonEntityIsTurnedTowardsEnemyDecorator;
    builder.Add("BreakOnConditionChange", &T::m_breakOnConditionChange, 0,
                "Przerywa galaz, gdy postac przestanie byc zwrocona w strone celu");
}

i32 BTTaskDravonEntityIsTurnedTowardsEnemyDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    const DravonGameEntity* agent = GetTaskAgent(ctx);
    const DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Condition);
    if (agent == nullptr || target == nullptr)
        return kBehaviourFailure;
    // The last argument is the inversion, fixed to false because this gate offers no such
    // property.
    return DravonGateResult(CombatModeParts::Faces(*agent, *target, true), false);
}

i32 BTTaskDravonEntityIsTurnedTowardsEnemyDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    if (!m_breakOnConditionChange)
        return kBehaviourRunning;
    const DravonGameEntity* agent = GetTaskAgent(ctx);
    const DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Run);
    if (agent == nullptr || target == nullptr)
        return kBehaviourFailure;
    // Strict as at entry, so a child ends as soon as the two share the same x, before the target
    // is even behind the agent.
    return DravonRecheckResult(true, CombatModeParts::Faces(*agent, *target, true), false);
}

// ---- Turning towards the target ----

void BTTaskDravonEntityRotateTowardsTargetDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityRotateTowardsTargetDecorator>& builder)
{
    (void)builder;
}

i32 BTTaskDravonEntityRotateTowardsTargetDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    const DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Run);
    // Each of these cases only means no turn on this update, so the child keeps running. The
    // facing test is non-strict on purpose: with a target at the agent's own x the strict one
    // would fail whichever way the agent turned, and a turn would be requested on every update.
    if (agent == nullptr || target == nullptr || agent->IsDuringMovement() ||
        CombatModeParts::Faces(*agent, *target, false))
        return kBehaviourRunning;
    // No record is kept that a turn was requested, so the request is repeated on each update until
    // the agent faces the target or starts moving. The point is taken afresh each time and so
    // follows a moving target.
    DravonTurnTowardsPointRequest request;
    request.Point = target->GetGlobalPosition();
    request.AlwaysTurn = false;
    agent->SendGameEvent(DRAVON_EVENT_TURNTOWARDSPOINT, &request, true);
    return kBehaviourRunning;
}

// ---- Blocking the target ----

void BTTaskDravonEntityBlockTarget::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityBlockTarget>& builder)
{
    using T = BTTaskDravonEntityBlockTarget;
    builder.Add("Block", &T::m_block, 0, "Blokuje (1) lub zwalnia (0) ruch celu");
    builder.Add("StopMovement", &T::m_stopMovement, 0, "Zatrzymuje tez biezacy ruch celu");
}

i32 BTTaskDravonEntityBlockTarget::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // The block is not undone when this task or its branch ends, as there is no Finish here;
    // releasing the target takes another such task with "Block" off.
    if (DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Run))
    {
        DravonBlockEntityRequest request;
        request.Block = m_block ? 1 : 0;
        // Filled independently of Block, so a release can carry the stop flag as well.
        request.StopNow = m_stopMovement ? 1 : 0;
        target->SendGameEvent(DRAVON_EVENT_BLOCKENTITY, &request, true);
    }
    return kBehaviourSuccess;
}
