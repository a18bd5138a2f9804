/*
 * Computes the numbers behind a close fight: one fighter's hit probability, the odds between two
 * fighters and the damage of the winner's blow. The hit probability starts from the configuration,
 * takes additions for surprise and injuries, and is then scaled by character, fluctuation and
 * shadow. It is not limited to 1, because DravonCloseCombatWinChance turns two such values into a
 * share between 0 and 1. The damage reads m_winProbability, so the outcome has to be stored before
 * it is asked for.
 */
#include "game/characters/DravonCombatComponent.h"

#include "game/characters/DravonCloseCombatRecords.h"
#include "game/characters/DravonCombatComponentConfig.h"
#include "game/characters/DravonCombatQueries.h"
#include "game/characters/DravonSensorQueries.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonHPQuery.h"
#include "game/items/DravonItemEntity.h"

#include <algorithm>
#include <cmath>

namespace DravonCombatComponentProbability
{
constexpr const char* kAwarenessVariable = "CloseCombatAwereness";

// Null means either that the variable is missing or that the entity it pointed to is gone.
DravonGameEntity* AwareOf(DravonGameEntity& entity)
{
    DravonBlackboardEntity* aware = GetEntityVariable(entity.GetAIBlackboard(), kAwarenessVariable);
    return aware != nullptr ? aware->entity.Get() : nullptr;
}

// The value of `name` as a multiplier: 1 for an entity without character
// parameters.
float MultiplierOf(DravonGameEntity& entity, const char* name)
{
    if (!entity.IsInGroups(DRAVON_GROUP_ITEM))
        return 1.0f;
    DravonItemEntity* item = DravonItemEntity::From(&entity);
    return item != nullptr ? item->GetParameterValueAsMultiplier(NameString(name)) : 1.0f;
}
} // namespace DravonCombatComponentProbability

// With period 2, amplitude 0.2 and cutoff 0.1, the raw swing is -0.2 at phase 0, 0 at 0.5, 0.2 at
// 1 and 0 again at 1.5; the clipping turns the extremes into -0.1 and 0.1. The phase is expected
// between 0 and the period.
float DravonCloseCombatFluctuation(float phase, float period, float amplitude, float cutoff)
{
    // Guards the divisions by half below, and also catches a period that is no number.
    if (!(period > 0.0f))
        return 0.0f;
    const float half = period * 0.5f;
    const float swing = phase > half ? amplitude - (phase - half) / half * 2.0f * amplitude
                                     : phase / half * 2.0f * amplitude - amplitude;
    const float limit = cutoff > 0.0f ? cutoff : 0.0f;
    return std::min(std::max(swing, -limit), limit);
}

float DravonCloseCombatWinChance(float initiatorProbability, float opponentProbability)
{
    const float sum = initiatorProbability + opponentProbability;
    // Both sides unable to hit (or a sum that is no number): even odds.
    if (!(sum > 0.0f))
        return 0.5f;
    const float chance = initiatorProbability / sum;
    if (!(chance > 0.0f))
        return 0.0f;
    return chance < 1.0f ? chance : 1.0f;
}

// The additions come before the multipliers, so character, fluctuation and shadow scale them too.
// Call it on the component of self, because the fluctuation phase and the settings are taken from
// this object. The ambush pointer may be null.
float DravonCombatComponent::GetCloseCombatHitProbability(DravonGameEntity* self, DravonGameEntity* opponent,
                                                          bool* ambush)
{
    using namespace DravonCombatComponentProbability;
    if (ambush != nullptr)
        *ambush = false;
    const DravonMainParams& params = GetDravonMainParams();
    const DravonCombatComponentConfig& settings = Settings();
    float p = settings.m_baseCloseCombatHitProbability;
    if (self == nullptr)
        return p;

    // Dominance needs one-sided awareness: self knows of the opponent, and the opponent is not
    // aware of self.
    if (opponent != nullptr && AwareOf(*self) == opponent && AwareOf(*opponent) != self)
        p += params.m_closeCombatProbabilityAddFromDominance;

    // A character without hit points to tell (no answer, maximum 0) counts
    // as unhurt.
    DravonHPQuery hp;
    self->SendGameEvent(DRAVON_EVENT_GETHP, &hp, true);
    // The addition grows with the share of hit points lost: at 30 of 100 with a parameter of 0.2
    // it is 0.2 * 0.7 = 0.14.
    if (hp.Maximum > 0.0f)
        p += params.m_closeCombatProbabilityMultiplierFromDamage * (hp.Maximum - hp.Current) / hp.Maximum;

    p *= MultiplierOf(*self, "HitProbability");
    p *= 1.0f + DravonCloseCombatFluctuation(m_fluctuationPhase,
                                             settings.m_closeCombatHitProbabilityFluctuationPeriod,
                                             settings.m_closeCombatHitProbabilityFluctuationAmplitude,
                                             settings.m_closeCombatHitProbabilityFluctuationAmplitudeCutoff);

    // Only dwellers can gain from shadow or from an approach from behind; for others the ambush
    // flag stays false.
    if (opponent == nullptr || !self->IsInGroups(DRAVON_GROUP_DWELLER))
        return p;
    const Vector selfAt = self->GetGlobalPosition();
    const Vector opponentAt = opponent->GetGlobalPosition();
    const float distance = DravonCombatQueries::PlaneDistance(selfAt, opponentAt);

    DravonShadowAttackInfo shadow;
    self->SendGameEvent(DRAVON_EVENT_ISATTACKINGFROMSHADOW, &shadow, true);
    DravonInRangeQuery sight;
    sight.Subject = self;
    opponent->SendGameEvent(DRAVON_EVENT_ISINRANGE, &sight, true);
    // Two-sided cover counts only within the range, limit included, and while the opponent does
    // not truly see self. FromShadow is enough alone, without either check.
    if ((shadow.HiddenInTwoSidedCover && !(distance > params.m_closeCombatAttackFromShadowRange) &&
         !sight.TrulySeen) ||
        shadow.FromShadow)
    {
        // The shadow raises or lowers the probability itself, whereas the approach from behind
        // further down only sets the flag.
        p *= params.m_closeCombatAttackFromShadowProbMultiplier;
        if (ambush != nullptr)
            *ambush = true;
    }

    // From behind an opponent that has long seen no dweller. An opponent
    // that cannot tell (no combat component) has just seen one.
    const float unseen =
        DravonCombatQueries::AskFloat(*opponent, DRAVON_EVENT_GETTIMESINCEANYDWELLERINSIGHT, 0.0f);
    if (unseen >= params.m_closeCombatBackAttackMiminalTimeSinceDwellerInSight &&
        distance < params.m_closeCombatBackAttackMaxRange && !opponent->IsClimbingUp(false))
    {
        // An opponent without a body to face with is taken as facing self.
        Vector facing;
        const bool hasFacing = DravonCombatQueries::BodyFacing(*opponent, facing);
        // Only x counts. With the opponent at 5 facing +1, self at 3 gives -2 and is behind, while
        // self at 7 gives 2 and is in front. Less than 0.1 in front still counts as behind, and so
        // does a facing with no x part.
        const bool inFront = !hasFacing || (facing.x != 0.0f && (selfAt.x - opponentAt.x) * facing.x >= 0.1f);
        if (!inFront && ambush != nullptr)
            *ambush = true;
    }
    return p;
}

// The owner supplies only the personal multiplier; the win probability is this component's, even
// when the owner is the opponent.
float DravonCombatComponent::GetCloseCombatDamage(DravonGameEntity* owner, float multiplier) const
{
    const DravonMainParams& params = GetDravonMainParams();
    float base = params.m_closeCombatBaseDamage;
    if (owner != nullptr)
        base *= DravonCombatComponentProbability::MultiplierOf(*owner, "CloseCombatDamageMultiplier");
    // With a win probability of 0.5, a power of 2, a base of 40 and a multiplier of 2, the damage
    // is 0.25 * 40 * 2 = 20.
    return std::pow(m_winProbability, params.m_closeCombatProbabilityPowerForDamage) * base * multiplier;
}
