/*
 * Advances a character's combat state by one time step and brings a running fight to its end.
 * UpdateCombat starts scheduled fights, counts down the cooldown, watches the current fight, notes
 * when running stops and moves the probability fluctuation along. A fight ends in one of two ways:
 * EndCloseCombatWhenAnimationsAreOver settles it for both sides, while AbandonCloseCombat closes
 * only this side once the opponent is gone. Both read the winner from the blackboard result stored
 * when the fight was resolved.
 */
#include "game/characters/DravonCombatComponent.h"

#include "game/characters/DravonCloseCombatRecords.h"
#include "game/characters/DravonCombatQueries.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/DravonMovementStateInfo.h"
#include "scene/MeshEntity.h"

namespace DravonCombatComponentUpdate
{
constexpr const char* kLastResultVariable = "LastCloseCombatResult";

// A fighter outside the enemy group gets the dweller cooldowns. Only the loser's timers restart in
// FinishCloseCombat, since KeepTimers follows the win.
DravonFinishCloseCombatInfo FinishFor(const DravonGameEntity& fighter, bool won)
{
    const DravonMainParams& params = GetDravonMainParams();
    DravonFinishCloseCombatInfo finish;
    const bool enemy = fighter.IsInGroups(DRAVON_GROUP_ENEMY);
    if (won)
        finish.Cooldown =
            enemy ? params.m_closeCombatEnemyCooldownOnWin : params.m_closeCombatDwellerCooldownOnWin;
    else
        finish.Cooldown =
            enemy ? params.m_closeCombatEnemyCooldownOnLoose : params.m_closeCombatDwellerCooldownOnLoose;
    finish.KeepTimers = won;
    return finish;
}
} // namespace DravonCombatComponentUpdate

void DravonCombatComponent::UpdateCombat()
{
    DravonGameEntity* self = GetEntity();
    if (self == nullptr)
        return;
    const float step = DravonCombatQueries::Step();

    // The schedule waits while the other character is in a fight and is asked about again on the
    // next update. It ends without a fight if that character is dead or gone.
    if (m_closeCombatScheduled)
    {
        DravonGameEntity* scheduled = m_scheduledOpponent.Get();
        DravonCloseCombatStatus status;
        if (scheduled != nullptr && !scheduled->IsDead())
            scheduled->SendGameEvent(DRAVON_EVENT_ISDURINGCLOSECOMBAT, &status, true);
        // Read again because the status event may have removed the character.
        scheduled = m_scheduledOpponent.Get();
        if (scheduled == nullptr || scheduled->IsDead())
        {
            self->SendGameEvent(DRAVON_EVENT_ENDCLOSECOMBATSCHEDULE, nullptr, true);
            m_closeCombatScheduled = false;
            m_scheduledOpponent = nullptr;
        }
        else if (!status.InCloseCombat)
        {
            // Cleared before the fight starts, so that code running inside StartCloseCombat no
            // longer finds a fight scheduled.
            m_closeCombatScheduled = false;
            m_scheduledOpponent = nullptr;
            StartCloseCombat(scheduled);
            self->SendGameEvent(DRAVON_EVENT_ENDCLOSECOMBATSCHEDULE, nullptr, true);
        }
    }

    if (m_cooldown > 0.0f)
    {
        m_cooldown -= step;
        // The end event is sent once, on the step that uses up the cooldown; later updates skip
        // the block because the value is then exactly 0.
        if (!(m_cooldown > 0.0f))
        {
            m_cooldown = 0.0f;
            self->SendGameEvent(DRAVON_EVENT_ENDCOMBATCOOLDOWN, nullptr, true);
        }
    }

    // A missing opponent is handled first, for either side of a fight. The second branch needs the
    // animation flag, which AcceptForcedCloseCombat leaves off.
    if (m_inCloseCombat && m_opponent.Get() == nullptr)
        AbandonCloseCombat();
    else if (m_inCloseCombat && m_closeCombatAnimationRunning)
        EndCloseCombatWhenAnimationsAreOver();

    Dynarray<DravonMovementStateInfo> movements;
    self->SendGameEventWithResults(DRAVON_EVENT_ISDURINGMOVEMENT, nullptr, &movements, true);
    const float threshold = GetDravonMainParams().m_skullCombatModePenaltyOnMoveDistanceThreshold;
    bool running = false;
    for (const DravonMovementStateInfo& movement : movements)
    {
        // One movement that meets all three conditions is enough to count as running.
        if (movement.DuringMovement && movement.GoToMode == 1 && movement.FootstepDistance >= threshold)
            running = true;
    }
    // The time is taken only on the update where running stops, not on later ones.
    if (m_running && !running)
        m_stoppedMovingTime = DravonCombatQueries::Now();
    m_running = running;

    const float period = Settings().m_closeCombatHitProbabilityFluctuationPeriod;
    m_fluctuationPhase += step;
    if (!(period > 0.0f))
        m_fluctuationPhase = 0.0f;
    else if (m_fluctuationPhase >= period)
    {
        // Subtracting the period keeps the remainder, so the wave does not jump: with period 1, a
        // phase of 0.9 plus a step of 0.3 becomes 0.2.
        m_fluctuationPhase -= period;
        // A step longer than a period still leaves the phase within it.
        if (m_fluctuationPhase >= period)
            m_fluctuationPhase = 0.0f;
    }

    if (m_dwellersInSight == 0)
        m_timeSinceAnyDwellerInSight += step;
}

// Does nothing until neither fighter is in its animation. Then the order is finish, leave state,
// damage, stamina and push, with the pointers checked along the way.
void DravonCombatComponent::EndCloseCombatWhenAnimationsAreOver()
{
    using namespace DravonCombatComponentUpdate;
    DravonGameEntity* self = GetEntity();
    DravonGameEntity* opponent = m_opponent.Get();
    if (self == nullptr || opponent == nullptr)
        return;
    if (DravonCombatQueries::AskBool(*self, DRAVON_EVENT_ISDURINGCLOSECOMBATANIMATION) ||
        DravonCombatQueries::AskBool(*opponent, DRAVON_EVENT_ISDURINGCLOSECOMBATANIMATION))
        return;
    // Asking about the animations runs handlers, which may have removed the opponent.
    if (m_opponent.Get() == nullptr)
    {
        AbandonCloseCombat();
        return;
    }

    const bool selfWon = self->GetAIBlackboard().GetInt(kLastResultVariable) == 1;
    DravonGameEntity* winner = selfWon ? self : opponent;
    DravonGameEntity* loser = selfWon ? opponent : self;
    // The pair is held weakly: a handler below may remove either side.
    const SafePointer<DravonGameEntity> winnerAlive(winner);
    const SafePointer<DravonGameEntity> loserAlive(loser);
    // Both records are filled before the first send, while both characters are known to exist.
    DravonFinishCloseCombatInfo winnerFinish = FinishFor(*winner, true);
    DravonFinishCloseCombatInfo loserFinish = FinishFor(*loser, false);
    winner->SendGameEvent(DRAVON_EVENT_FINISHCLOSECOMBAT, &winnerFinish, true);
    if (DravonGameEntity* live = loserAlive.Get())
        live->SendGameEvent(DRAVON_EVENT_FINISHCLOSECOMBAT, &loserFinish, true);
    self->SendGameEvent(DRAVON_EVENT_LEAVECLOSECOMBATSTATE, nullptr, true);
    if (DravonGameEntity* live = m_opponent.Get())
        live->SendGameEvent(DRAVON_EVENT_LEAVECLOSECOMBATSTATE, nullptr, true);
    // An open fight is paid for here, with the win probability stored at its start. An attack from
    // behind already dealt its damage in ResolveCloseCombat and must not hit twice.
    if (!m_backAttackMode && loserAlive.Get() != nullptr)
        DealCloseCombatDamage(winnerAlive.Get(), loserAlive.Get(), 1.0f, false, false, 0.0f);
    const DravonMainParams& params = GetDravonMainParams();
    // Local copies, because the event takes a pointer to a value that is not const.
    float winCost = params.m_closeCombatStaminaCostOnWin;
    float loseCost = params.m_closeCombatStaminaCostOnLoose;
    if (DravonGameEntity* live = winnerAlive.Get())
        live->SendGameEvent(DRAVON_EVENT_REDUCESTAMINA, &winCost, true);
    if (DravonGameEntity* live = loserAlive.Get())
        live->SendGameEvent(DRAVON_EVENT_REDUCESTAMINA, &loseCost, true);
    // After an attack from behind the loser is not pushed away either.
    if (!m_backAttackMode)
    {
        i32 pushedBack = 1;
        if (DravonGameEntity* live = loserAlive.Get())
            live->SendGameEvent(DRAVON_EVENT_PUSHAFTERCLOSECOMBAT, &pushedBack, true);
    }
    m_inCloseCombat = false;
    m_closeCombatAnimationRunning = false;
}

// Closes the fight for this character alone: cooldown and state are handled, but no damage,
// stamina cost or push follows.
void DravonCombatComponent::AbandonCloseCombat()
{
    using namespace DravonCombatComponentUpdate;
    // Cleared first, so that handlers of the events below find no opponent.
    m_opponent = nullptr;
    DravonGameEntity* self = GetEntity();
    if (self != nullptr)
    {
        // The stored result selects the cooldown and decides whether the timers restart.
        const bool selfWon = self->GetAIBlackboard().GetInt(kLastResultVariable) == 1;
        DravonFinishCloseCombatInfo finish = FinishFor(*self, selfWon);
        self->SendGameEvent(DRAVON_EVENT_FINISHCLOSECOMBAT, &finish, true);
        self->SendGameEvent(DRAVON_EVENT_LEAVECLOSECOMBATSTATE, nullptr, true);
        // The tag describes a weapon whose owner is no longer the opponent, so it leaves the body
        // and the field together.
        if (!m_opponentWeaponTag.IsEmpty())
        {
            if (MeshEntity* body = self->GetCollidableChild())
                body->RemoveAnimationTag(m_opponentWeaponTag);
            m_opponentWeaponTag = NameString();
        }
    }
    m_inCloseCombat = false;
    m_closeCombatAnimationRunning = false;
}
