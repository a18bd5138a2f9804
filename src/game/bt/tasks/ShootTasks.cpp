#include "game/bt/tasks/ShootTasks.h"

#include "core/math/Vector.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/characters/DravonDwellerWeaponRules.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonSensorQueries.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonDamageEvent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonShotState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "scene/MeshEntity.h"

static const DravonTaskRegistration<BTTaskDravonEntityShoot> s_shootTaskRegistration;

namespace ShootTaskParts
{
constexpr const char* kAmmoName = "Ammo";

// What the agent holds; null for empty hands or a clashing variable
// (logged by the accessor).
DravonCarriedItem* CarriedOf(DravonGameEntity& agent)
{
    DravonCarriedItem* carried = GetCarriedItemVariable(agent.GetAIBlackboard());
    return carried != nullptr && carried->item != nullptr ? carried : nullptr;
}

// The agent's equipment container when it holds "Ammo"; null otherwise,
// and always for a character that keeps no equipment.
DravonInventoryContainer* AmmoContainerOf(DravonGameEntity& agent)
{
    DravonItemEntity* item = DravonItemEntity::From(&agent);
    return item != nullptr ? item->FindInEquipment(NameString(kAmmoName)) : nullptr;
}

bool IsDweller(const DravonGameEntity& entity)
{
    return entity.IsInGroups(DRAVON_GROUP_DWELLER);
}

// Where the shooter fires from: its body's position (the character's own
// without a body).
Vector BodyPosition(const DravonGameEntity& character)
{
    const MeshEntity* body = character.GetCollidableChild();
    return body != nullptr ? body->GetGlobalPosition() : character.GetGlobalPosition();
}

// +1 when the two bodies point to opposite sides along x (as two characters
// facing each other do), -1 otherwise, also when either points along
// neither side. The product's sign does not depend on which way the
// direction vector points relative to the face, as long as both share it.
i32 ShotDirection(const DravonGameEntity& shooter, const DravonGameEntity& target)
{
    const float a = BodyDirectionX(shooter);
    const float b = BodyDirectionX(target);
    return (a > 0.0f && b < 0.0f) || (a < 0.0f && b > 0.0f) ? 1 : -1;
}

// The combat diary entry and the slow-down of a shot between the two, told
// from the side of the dweller involved; nothing when neither is one.
void RecordShot(DravonGameEntity& agent, DravonGameEntity& target)
{
    DravonPersonalInfo agentInfo;
    DravonPersonalInfo targetInfo;
    agent.SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &agentInfo, true);
    target.SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &targetInfo, true);
    DravonScene* scene = GetRunningDravonScene();
    if (IsDweller(agent))
    {
        GetDravonDiary().LogCombat(&agent, targetInfo.m_name, true, 0);
        if (scene != nullptr)
            scene->BeginDwellerHitSlowdown(&agent, &target);
    }
    else if (IsDweller(target))
    {
        GetDravonDiary().LogCombat(&target, agentInfo.m_name, false, 0);
        if (scene != nullptr)
            scene->BeginDwellerHitSlowdown(&target, &agent);
    }
}

// Whether the agent sees the target now (not only remembers it).
bool HasLineOfFire(DravonGameEntity& agent, DravonGameEntity& target)
{
    DravonInRangeQuery sight;
    sight.Subject = &target;
    agent.SendGameEvent(DRAVON_EVENT_ISINRANGE, &sight, true);
    return sight.InSight && !sight.Remembered;
}

// The hit on the target, with the one-sided cover between the two along x
// taking its own share first.
void DealHit(DravonGameEntity& agent, DravonGameEntity& target, const DravonDistantCombatInfo& burst,
             const DravonItemElementConfig& weapon)
{
    DravonGameEntity* cover = nullptr;
    const bool covered = target.GetCoverBetween(BodyPosition(agent), cover);
    if (covered && cover != nullptr)
    {
        DravonDamageEvent coverHit;
        coverHit.Damage = 1.0f;
        coverHit.Attacker = SafePointer<Entity>(&agent);
        cover->SendGameEvent(DRAVON_EVENT_REDUCEHP, &coverHit, true);
    }
    DravonDamageEvent hit;
    hit.Damage = burst.Damage;
    hit.Attacker = SafePointer<Entity>(&agent);
    hit.Critical = burst.HitReaction;
    hit.HitKind = DRAVON_HIT_SHOT;
    hit.CooldownTime = weapon.m_hitReactionTime;
    hit.InCover = covered;
    hit.ShotSide = ShotDirection(agent, target);
    target.SendGameEvent(DRAVON_EVENT_REDUCEHP, &hit, true);
}

// One "Ammo" used and, with the main configuration's probability, its
// shell kept when the container has room for one. The "Ammo" left.
i32 UseAmmo(DravonInventoryContainer& container)
{
    const NameString ammo(kAmmoName);
    container.RemoveItems(ammo, 1, false);
    const DravonItemElementConfig* definition = GetDravonItemConfig().GetEntryWithName(kAmmoName);
    // An over-full container (negative room) keeps no shell either.
    if (definition != nullptr && !definition->m_shellName.IsEmpty() &&
        container.GetFreeCapacityFor(definition->m_shellName, false) > 0 &&
        DrawTaskFraction() < GetDravonMainParams().m_probabilityOfShellCollecting)
        container.AddItems(definition->m_shellName, 1);
    return container.GetItemCount(ammo);
}

void Rumble(DravonGameEntity& agent)
{
    if (!IsDweller(agent))
        return;
    const DravonMainParams& params = GetDravonMainParams();
    GetDravonGameDelegate().VibrateGamepad(params.m_gamepadVibrationDwellerAttacksStrength,
                                           params.m_gamepadVibrationDwellerAttacksStrength, 0.0f,
                                           params.m_gamepadVibrationDwellerAttacksDuration);
}
} // namespace ShootTaskParts

void BTTaskDravonEntityShoot::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityShoot>& builder)
{
    builder.Add("HitProbabilityMultiplier", &BTTaskDravonEntityShoot::m_hitProbabilityMultiplier,
                kBehaviourPropertyListenable, "Mnoznik szansy trafienia kazdego pocisku");
}

i32 BTTaskDravonEntityShoot::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    return ShootTaskParts::AmmoContainerOf(*agent) != nullptr &&
                   DravonDwellerWeaponRules::GetCarriedDefinition(*agent) != nullptr
               ? kBehaviourSuccess
               : kBehaviourFailure;
}

i32 BTTaskDravonEntityShoot::Start(BehaviourTreeInstance& ctx, u32 base)
{
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr || DravonDwellerWeaponRules::GetCarriedDefinition(*agent) == nullptr)
        return kBehaviourFailure;
    BTTaskDravonEntityShootData* data = TaskData(ctx, base);
    data->CooldownChecked = false;
    data->ShotRequest.Result = DravonSingleShotRecord::kNothingDone;
    data->BulletsFired = 0;
    data->BulletDelay = 0.0f;
    data->LastCountdown = GetTaskClockNow();
    return kBehaviourRunning;
}

i32 BTTaskDravonEntityShoot::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    using namespace ShootTaskParts;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    const DravonItemElementConfig* weapon =
        agent != nullptr ? DravonDwellerWeaponRules::GetCarriedDefinition(*agent) : nullptr;
    if (weapon == nullptr)
        return kBehaviourFailure;
    DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Run);
    if (target == nullptr)
        return kBehaviourFailure;
    BTTaskDravonEntityShootData* data = TaskData(ctx, base);

    // The combat cooldown holds back the first bullet only: asked until it
    // answers "no", then not again in this run.
    if (!data->CooldownChecked)
    {
        bool cooling = false;
        agent->SendGameEvent(DRAVON_EVENT_ISDURINGCOMBATCOOLDOWN, &cooling, true);
        if (cooling)
            return kBehaviourRunning;
        data->CooldownChecked = true;
    }
    if (GetTaskClockNow() < CarriedOf(*agent)->busyUntil)
        return kBehaviourRunning;
    const Time now = GetTaskClockNow();
    data->BulletDelay -= static_cast<float>(static_cast<double>(now.Ticks() - data->LastCountdown.Ticks()) /
                                            static_cast<double>(Time::Frequency()));
    data->LastCountdown = now;
    if (data->BulletDelay > 0.0f)
        return kBehaviourRunning;

    // The movement component takes the shot: 0 goes on now, 2 and 3 wait,
    // anything else (an unanswered request too) is a refusal.
    data->ShotRequest.Target = target;
    if (data->ShotRequest.Result != DravonSingleShotRecord::kShotTaken)
    {
        agent->SendGameEvent(DRAVON_EVENT_SINGLESHOT, &data->ShotRequest, true);
        const i32 result = data->ShotRequest.Result;
        if (result == DravonSingleShotRecord::kEnteringAction ||
            result == DravonSingleShotRecord::kLeavingAction)
            return kBehaviourRunning;
        if (result != DravonSingleShotRecord::kShotTaken)
            return kBehaviourFailure;
    }
    DravonShotState moment;
    agent->SendGameEvent(DRAVON_EVENT_HASSHOTOCCURED, &moment, true);
    if (!moment.ShotOccurred)
        return moment.HitReactionActive ? kBehaviourFailure : kBehaviourRunning;

    // The bullet is fired.
    target->AddShooter(agent);
    if (data->BulletsFired <= 0)
    {
        data->CombatInfo.Target = target;
        agent->SendGameEvent(DRAVON_EVENT_CALCULATEDISTANTCOMBAT, &data->CombatInfo, true);
    }
    if (DravonScene* scene = GetRunningDravonScene())
        scene->StartSound(agent->GetGlobalPosition(), agent, weapon->m_soundId, NameString());
    RecordShot(*agent, *target);
    if (HasLineOfFire(*agent, *target))
    {
        const float probability =
            data->CombatInfo.HitProbability *
            ReadBoundFloat(*this, &ctx, "HitProbabilityMultiplier", m_hitProbabilityMultiplier);
        const DravonMainParams& params = GetDravonMainParams();
        const bool alwaysHits = params.m_skullCombatModeEnabled && !params.m_mixedCombatMode;
        // The roll is drawn in either mode: the shared generator advances
        // the same way whatever the rules.
        if (DrawTaskFraction() < probability || alwaysHits)
            DealHit(*agent, *target, data->CombatInfo, *weapon);
    }
    agent->SendGameEvent(DRAVON_EVENT_SHOTOCCURED, target, true);
    if (weapon->m_damageOnUsage)
    {
        if (DravonItemEntity* item = DravonItemEntity::From(agent))
            item->DamageEquippedItem(weapon->m_name, 1.0f);
    }
    DravonInventoryContainer* ammo = AmmoContainerOf(*agent);
    const i32 ammoLeft = ammo != nullptr ? UseAmmo(*ammo) : 0;
    Rumble(*agent);

    if (ammoLeft <= 0)
        return kBehaviourSuccess;
    // The wear above may have broken the weapon out of the hand: the next
    // update then fails the run.
    const DravonItemElementConfig* held = DravonDwellerWeaponRules::GetCarriedDefinition(*agent);
    data->ShotRequest.Result = DravonSingleShotRecord::kNothingDone;
    if (held == nullptr)
        return kBehaviourRunning;
    ++data->BulletsFired;
    if (static_cast<u32>(data->BulletsFired) < held->m_bulletsPerShot)
    {
        data->BulletDelay = held->m_bulletTimeInterval;
        return kBehaviourRunning;
    }
    return kBehaviourSuccess;
}

void BTTaskDravonEntityShoot::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    (void)base;
    (void)interrupted;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonCarriedItem* carried = agent != nullptr ? ShootTaskParts::CarriedOf(*agent) : nullptr;
    if (carried == nullptr)
        return;
    const DravonItemEntity* character = DravonItemEntity::From(agent);
    const float multiplier =
        character != nullptr ? character->GetParameterValue(NameString("WeaponCooldownMult")) : 0.0f;
    carried->busyUntil =
        AddSecondsToTime(GetTaskClockNow(), static_cast<double>(multiplier * carried->item->m_cooldownTime));
}
