/*
 * Works out how likely a shot is to hit and how much it hurts, filling the shot record and
 * returning the probability. Situational modifiers are added to a base chance, then the sum is
 * scaled by the weapon's distance fall-off and an item parameter, and clamped. Two rule sets part
 * after the additive stage: the plain one multiplies damage factors and returns, while the skull
 * one turns cover into extra distance, takes off a fading aim penalty and, outside mixed mode,
 * scales damage by the chance.
 */
#include "game/characters/DravonCombatComponent.h"

#include "game/characters/DravonCombatComponentConfig.h"
#include "game/characters/DravonCombatQueries.h"
#include "game/characters/DravonDistantCombatInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonHPQuery.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonCarriedItemQuery.h"
#include "game/movement/DravonCoverInfo.h"
#include "game/movement/DravonItemActionState.h"
#include "game/movement/DravonMovementStateInfo.h"

#include <algorithm>
#include <cmath>

namespace DravonCombatShot
{
// The weapon's reach: past this angle its fall-off curve is spent.
constexpr float kFallOffLimit = 1.5708f;
// How much higher than the target a shooter stands to shoot from above.
constexpr float kTopAttackHeight = 1.32f;
// A facing this close to the line of fire turns the back (or the side).
constexpr float kFacingShare = 0.75f;
// Speed modes with a row entry of their own; later entries add nothing.
constexpr i32 kMovementRowLength = 9;

// Whether `x` takes cover against `y`: it runs a cover action, nothing else
// waits, and the cover stands between them or is open on both sides.
bool IsBehindCoverAgainst(DravonGameEntity& x, const DravonGameEntity& y)
{
    DravonItemActionState state;
    x.SendGameEvent(DRAVON_EVENT_ISRUNNINGITEMACTION, &state, true);
    if (!state.Running || state.HasPending || state.Action == nullptr || !state.Action->HasTag("Cover"))
        return false;
    DravonItemEntity* cover = state.Action->GetOwner();
    if (cover == nullptr)
        return false;
    // One such tag on any of the cover's actions is enough, not just on the running one, and it
    // makes the positions irrelevant.
    for (const VCDravonItemAction* action : cover->GetActions())
    {
        if (action != nullptr && action->HasTag("CoverBoth"))
            return true;
    }
    const float coverX = cover->GetGlobalPosition().x;
    const float xAt = DravonCombatQueries::BodyPosition(x).x;
    const float yAt = DravonCombatQueries::BodyPosition(y).x;
    // The product is negative only when the cover lies strictly between the two: cover at 5, x at
    // 4 and y at 9 gives 1 * -4. Standing exactly level with the cover gives 0, which does not
    // count.
    return (coverX - xAt) * (coverX - yAt) < 0.0f;
}

bool IsFullyInCover(DravonGameEntity& entity)
{
    DravonCoverInfo cover;
    entity.SendGameEvent(DRAVON_EVENT_ISINCOVER, &cover, true);
    return cover.InCover;
}

// The speed mode of the first moving record; -1 when the target stands.
i32 MovingMode(DravonGameEntity& entity)
{
    Dynarray<DravonMovementStateInfo> movements;
    entity.SendGameEventWithResults(DRAVON_EVENT_ISDURINGMOVEMENT, nullptr, &movements, true);
    for (const DravonMovementStateInfo& movement : movements)
    {
        if (movement.DuringMovement)
            return movement.GoToMode;
    }
    return -1;
}

float MovementModifier(i32 mode, bool dwellerShoots)
{
    const DravonMainParams& params = GetDravonMainParams();
    // The -1 of a standing target ends here, so callers can add the result without testing for
    // movement first.
    if (mode < 0 || mode >= kMovementRowLength)
        return 0.0f;
    switch (mode)
    {
    case 0:
        return dwellerShoots ? params.m_dwellersHitProbModWalkingTarget
                             : params.m_enemiesHitProbModWalkingTarget;
    case 1:
        return dwellerShoots ? params.m_dwellersHitProbModRunningTarget
                             : params.m_enemiesHitProbModRunningTarget;
    case 2:
        return dwellerShoots ? params.m_dwellersHitProbModSlowlyMovingTarget
                             : params.m_enemiesHitProbModSlowlyMovingTarget;
    default:
        return 0.0f;
    }
}

// The weapon's fall-off factor at distance `e`; 1 without a weapon.
float FallOff(const DravonItemElementConfig* weapon, float e)
{
    if (weapon == nullptr)
        return 1.0f;
    // Without the limit the cosine would climb again at long range and distant shots would
    // improve. With a slope of 0.1 and offset 0, distance 10 gives cos(1), about 0.54, and
    // everything beyond about 15.7 gives zero.
    const float x = std::min(e * weapon->m_combatSinA + weapon->m_combatSinB, kFallOffLimit);
    // The floor catches the tiny negative cosine at the rounded limit; the cap comes after the
    // scale, so close range can plateau at the maximum.
    return std::min(std::max(std::cos(x), 0.0f) * weapon->m_combatSinC, weapon->m_combatSinMax);
}

// Answers the neutral factor 1 for an entity that is not an item in the item group, so the result
// can be multiplied in unconditionally.
float PlainParameter(DravonGameEntity& entity, const char* name)
{
    const DravonItemEntity* item = DravonItemEntity::From(&entity);
    return item != nullptr && entity.IsInGroups(DRAVON_GROUP_ITEM) ? item->GetParameterValue(NameString(name))
                                                                   : 1.0f;
}

float MultiplierParameter(DravonGameEntity& entity, const char* name)
{
    DravonItemEntity* item = DravonItemEntity::From(&entity);
    return item != nullptr && entity.IsInGroups(DRAVON_GROUP_ITEM)
               ? item->GetParameterValueAsMultiplier(NameString(name))
               : 1.0f;
}

float ClampHitProbability(float p)
{
    const DravonMainParams& params = GetDravonMainParams();
    // The upper bound is applied last, so it wins if the two settings ever cross.
    return std::min(std::max(p, params.m_minHitProb), params.m_maxHitProb);
}
} // namespace DravonCombatShot

// Reads shot.Target and writes the other fields; which ones depends on the branch taken, so a
// caller must not expect each field to be set on every path.
float DravonCombatComponent::GetShotProbability(DravonDistantCombatInfo& shot)
{
    using namespace DravonCombatShot;
    const DravonMainParams& params = GetDravonMainParams();
    DravonGameEntity* shooter = GetEntity();
    DravonGameEntity* target = shot.Target;
    if (shooter == nullptr || target == nullptr)
    {
        // Without both parties only the clamped base chance is written; damage and reaction stay
        // as the caller left them.
        shot.HitProbability = ClampHitProbability(Settings().m_baseHitProbability);
        return shot.HitProbability;
    }
    const Vector shooterAt = DravonCombatQueries::BodyPosition(*shooter);
    const Vector targetAt = DravonCombatQueries::BodyPosition(*target);
    const float d = DravonCombatQueries::PlaneDistance(shooterAt, targetAt);
    const bool dwellerShoots = shooter->IsInGroups(DRAVON_GROUP_DWELLER);
    const bool skull = params.m_skullCombatModeEnabled;

    float p = Settings().m_baseHitProbability;
    const bool targetCovered = IsBehindCoverAgainst(*target, *shooter);
    // Skull mode leaves cover out of this sum because it charges for it later as added distance;
    // doing both would count it twice.
    if (!skull && targetCovered)
        p += IsFullyInCover(*target) ? params.m_hitProbModCoveredTarget
                                     : params.m_hitProbModCoveredButLeanedTarget;

    const i32 targetMoving = MovingMode(*target);
    p += MovementModifier(targetMoving, dwellerShoots);

    bool backAttack = false;
    Vector facing(0.0f, 0.0f, 0.0f, 0.0f);
    if (DravonCombatQueries::BodyFacing(*target, facing))
    {
        const float towardsTarget =
            targetAt.x > shooterAt.x ? 1.0f : (targetAt.x < shooterAt.x ? -1.0f : 0.0f);
        // A positive product means the target looks away from the shooter: a target to the right
        // with facing.x 0.9 passes, with -0.9 it looks back and fails. Equal x positions give 0
        // and never pass.
        if (towardsTarget * facing.x > kFacingShare)
        {
            p += dwellerShoots ? params.m_dwellersHitProbModBackAttack : params.m_enemiesHitProbModBackAttack;
            backAttack = true;
        }
        // Cannot hold together with a back attack: the facing has unit length, and two components
        // above 0.75 would need a squared length over 1.125.
        if (std::fabs(facing.y) > kFacingShare)
            p += params.m_hitProbModSideAttack;
    }
    if (shooterAt.z - targetAt.z > kTopAttackHeight)
        p += params.m_hitProbModTopAttack;
    // The same test with the roles swapped, since cover open on one side protects only against an
    // opponent across it.
    const bool shooterCovered = IsBehindCoverAgainst(*shooter, *target);
    if (shooterCovered)
        p += params.m_hitProbModAttackFromCover;
    if (dwellerShoots)
    {
        DravonCarriedItemQuery carried;
        target->SendGameEvent(DRAVON_EVENT_GETCARRIEDITEM, &carried, true);
        if (carried.itemName.IsEmpty())
            p += params.m_hitProbModTargetNotInCombat;
    }

    const DravonCarriedItem* carried = GetCarriedItemVariable(shooter->GetAIBlackboard());
    const DravonItemElementConfig* weapon = carried != nullptr ? carried->item : nullptr;

    if (!skull)
    {
        // Scaling follows all the additions, so distance shrinks the bonuses and penalties as well
        // as the base chance.
        p *= FallOff(weapon, d);
        p *= PlainParameter(*shooter, "ShotProbabilityMult");
        const float probability = ClampHitProbability(p);
        shot.HitProbability = probability;
        const float boost = weapon != nullptr && !(d > weapon->m_damageBoostMaxDistance)
                                ? weapon->m_damageBoostMultiplier
                                : 1.0f;
        const float back = backAttack ? params.m_damageMultOnBackAttack : 1.0f;
        // Damage here does not depend on the probability; a distance exactly at the boost limit
        // still earns the boost.
        shot.Damage =
            MultiplierParameter(*shooter, "DamageMultiplier") * params.m_baseDistanceDamage * back * boost;
        // Only ever raised here, so a reaction the caller has already set survives a frontal shot.
        if (backAttack)
            shot.HitReaction = true;
        return probability;
    }

    // An effective distance that feeds the fall-off alone: a target 6 away with a cover penalty of
    // 2 is shot at as if it were 8 away.
    float e = d;
    if (targetCovered)
        e += IsFullyInCover(*target) ? params.m_skullCombatModePenaltyOnCoveredTarget
                                     : params.m_skullCombatModePenaltyOnCoveredButLeanedTarget;
    else if (target->IsInGroups(DRAVON_GROUP_DWELLER) && targetMoving < 0 &&
             DravonCombatQueries::AskBool(*target, DRAVON_EVENT_ISINCROUCHMODE))
        e += params.m_skullCombatModePenaltyOnCrouchTarget;
    p *= FallOff(weapon, e);
    p *= PlainParameter(*shooter, "ShotProbabilityMult");
    // Added after the fall-off, so this bonus keeps its full size at any range.
    if (shooterCovered)
        p += params.m_skullCombatModeBonusOnCoveredButLeaned;

    // Moving and shooting spoil the aim for a while, less and less.
    const float cooldown = params.m_skullCombatModePenaltyCooldownTime;
    // While still running no time has passed since stopping, which keeps the movement penalty at
    // its full value.
    const float sinceStop = m_running ? 0.0f : DravonCombatQueries::SecondsSince(m_stoppedMovingTime);
    const float sinceShot = DravonCombatQueries::SecondsSince(m_lastShotTime);
    float penalty = 0.0f;
    // Fades linearly: with a cooldown of 2 s, half a second after stopping leaves 0.75 of the
    // penalty. A cooldown of zero fails the test, so the division is never reached.
    if (sinceStop < cooldown)
        penalty += (1.0f - sinceStop / cooldown) * params.m_skullCombatModePenaltyOnMove;
    if (sinceShot < cooldown)
        penalty += (1.0f - sinceShot / cooldown) * params.m_skullCombatModePenaltyOnShoot;
    // Both penalties can overlap and sum past 1, which would turn the factor below negative.
    penalty = std::min(penalty, 1.0f);
    const float probability = ClampHitProbability((1.0f - penalty) * p);

    const float full = MultiplierParameter(*shooter, "DamageMultiplier") * params.m_baseDistanceDamage;
    float damage = full;
    if (!params.m_mixedCombatMode)
        damage *= probability;
    if (backAttack)
        damage *= params.m_damageMultOnBackAttack;
    // Full damage is the ceiling, so a back attack only wins back what the probability took: full
    // 10 at chance 0.4 doubled gives 8, at 0.7 it gives 14, cut to 10. In mixed mode a multiplier
    // above 1 therefore changes nothing.
    damage = std::max(std::min(damage, full), 0.0f);
    const float ratio = full > 0.0f ? damage / full : 0.0f;
    DravonHPQuery hp;
    target->SendGameEvent(DRAVON_EVENT_GETHP, &hp, true);

    if (params.m_mixedCombatMode)
    {
        shot.DamageFraction = probability;
        shot.HitReaction = true;
        shot.NoCritical = true;
    }
    else
    {
        // A target that tells no maximum cannot be fractured.
        const float share = params.m_skullFractureFromMaxWeaponDamage ? ratio
                            : hp.Maximum > 0.0f                       ? damage / hp.Maximum
                                                                      : 0.0f;
        shot.DamageFraction = std::min(share, 1.0f);
        // Needs the capped fraction from the line before. A shaken aim rules out a critical
        // however large the fraction is.
        shot.NoCritical = penalty >= params.m_skullCombatModeGraySkullThreshold ||
                          !(shot.DamageFraction > params.m_skullCombatModeMinimalDamagePercentForCritic);
        // Must follow NoCritical, which the first choice reads: with orange shock on, a dweller's
        // target reacts exactly when a critical is possible.
        shot.HitReaction = dwellerShoots && params.m_orangeShockMode
                               ? !shot.NoCritical
                               : ratio > params.m_skullCombatModeHitAnimationThreshold;
    }
    shot.HitProbability = probability;
    shot.Damage = damage;
    return probability;
}
