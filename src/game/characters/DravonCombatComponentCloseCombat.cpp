/*
 * Runs a close fight from the initiator's side. StartCloseCombat either pushes a climbing target
 * down and damages it at once, or hands over to ResolveCloseCombat, which arms the fighters,
 * weighs their hit probabilities, picks the winner, places the pair and sends them into their
 * animations. AcceptForcedCloseCombat is the entry for the side that was attacked. Damage of an
 * attack from behind is dealt here, while that of an open fight waits until the animations are
 * over. Event handlers may remove a character, so m_opponent is read again after them.
 * FinishCloseCombat closes the fight for one side.
 */
#include "game/characters/DravonCombatComponent.h"

#include "core/log/GameConsole.h"
#include "core/random/RandomMWC.h"
#include "game/characters/DravonCloseCombatPlacement.h"
#include "game/characters/DravonCloseCombatRecords.h"
#include "game/characters/DravonCloseCombatStateInfo.h"
#include "game/characters/DravonCombatComponentConfig.h"
#include "game/characters/DravonCombatQueries.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonDamageEvent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonCarriedItemQuery.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "scene/MeshEntity.h"

#include <cmath>
#include <string>

namespace DravonCombatComponentCloseCombat
{
// DravonCombatComponentUpdate.cpp spells the same name again to find the winner, so the two must
// change together.
constexpr const char* kLastResultVariable = "LastCloseCombatResult";
// The update code compares the stored result with a literal 1, so this value cannot change alone.
constexpr i32 kResultWon = 1;
constexpr i32 kResultLost = 2;
constexpr float kRadiansToDegrees = 57.2957795f;

const NameString& WeakCombatTag()
{
    // Built once, on the first call, so the returned reference stays valid for later calls.
    static const NameString s_tag("WeakCombat");
    return s_tag;
}

const NameString& CloseCombatSound()
{
    static const NameString s_entry("CloseCombat");
    return s_entry;
}

// Both fighters get the tag, whichever of them is weak. FinishCloseCombat takes it off its own
// entity only, so each side needs its own finish.
void TagWeakCombat(DravonGameEntity& a, DravonGameEntity& b)
{
    // On the meshes themselves: the fight's animations pick the tag up
    // without a tag-changed event.
    if (MeshEntity* body = a.GetCollidableChild())
        body->AddAnimationTag(WeakCombatTag());
    if (MeshEntity* body = b.GetCollidableChild())
        body->AddAnimationTag(WeakCombatTag());
}

void StartCloseCombatSound(DravonGameEntity& at)
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    Vector position = at.GetGlobalPosition();
    position.w = 1.0f;
    scene->StartSound(position, &at, CloseCombatSound(), NameString());
}

// The pad vibration of a hurt dweller, as the health component asks for it.
Vector DwellerDamageVibration()
{
    // One strength fills x, y and z; the duration travels in w.
    const DravonMainParams& params = GetDravonMainParams();
    const float strength = params.m_gamepadVibrationDwellerDamageStrength;
    return Vector(strength, strength, strength, params.m_gamepadVibrationDwellerDamageDuration);
}

// The amount is taken by value because the event carries its address: a handler that writes to it
// changes only this copy.
void ReduceStamina(DravonGameEntity& entity, float amount)
{
    entity.SendGameEvent(DRAVON_EVENT_REDUCESTAMINA, &amount, true);
}

// An empty name stands for empty hands; FinishCloseCombat relies on that and then puts nothing
// back.
NameString NameOfCarried(DravonGameEntity& entity)
{
    const DravonCarriedItem* carried = GetCarriedItemVariable(entity.GetAIBlackboard());
    return carried != nullptr && carried->item != nullptr ? carried->item->m_name : NameString();
}

// "LastCloseCombatResult" of both; a variable of another type is logged and
// left as it is.
void DravonSetLastCloseCombatResults(DravonGameEntity& winner, DravonGameEntity& loser)
{
    winner.GetAIBlackboard().SetInt(kLastResultVariable, kResultWon);
    loser.GetAIBlackboard().SetInt(kLastResultVariable, kResultLost);
}
} // namespace DravonCombatComponentCloseCombat

// The two paths differ in state as well: a climbing target is dealt with completely in this call,
// and neither m_inCloseCombat nor m_opponent is touched for it.
void DravonCombatComponent::StartCloseCombat(DravonGameEntity* target)
{
    using namespace DravonCombatComponentCloseCombat;
    DravonGameEntity* self = GetEntity();
    if (self == nullptr || target == nullptr)
        return;
    if (!target->IsClimbingUp(true))
    {
        m_closeCombatAnimationRunning = true;
        m_inCloseCombat = true;
        // Must be set before ResolveCloseCombat, which takes no argument and reads the opponent
        // from here.
        m_opponent = target;
        ResolveCloseCombat();
        return;
    }
    // A character hanging on a ladder or an edge is pushed down: no fight.
    const SafePointer<DravonGameEntity> victim(target);
    // The push may already remove the target, hence the safe pointer taken before it and the
    // checks after it.
    target->SendGameEvent(DRAVON_EVENT_PUSHDOWN, nullptr, true);
    // GetCloseCombatDamage raises this value to a power, and 1 to any power is 1, so the victim
    // takes the undiminished base damage.
    m_winProbability = 1.0f;
    if (victim.Get() != nullptr)
        DealCloseCombatDamage(self, victim.Get(), 1.0f, false, false, 0.0f);
    const DravonMainParams& params = GetDravonMainParams();
    ReduceStamina(*self, params.m_closeCombatStaminaCostOnWin);
    if (DravonGameEntity* live = victim.Get())
    {
        ReduceStamina(*live, params.m_closeCombatStaminaCostOnLoose);
        DravonSetLastCloseCombatResults(*self, *live);
    }
    StartCloseCombatSound(*self);
}

// Joins a fight somebody else started. It chooses no winner and sends no fight events; the
// initiator's component does that for both.
void DravonCombatComponent::AcceptForcedCloseCombat(DravonGameEntity* attacker)
{
    m_opponent = attacker;
    ++m_resolutions;
    // With this flag off, UpdateCombat on this side never ends the fight by itself. It only
    // abandons it if the opponent disappears; otherwise two components would deal the closing
    // damage.
    m_closeCombatAnimationRunning = false;
    m_inCloseCombat = true;
    DravonGameEntity* self = GetEntity();
    // A fight this character had scheduled for itself is dropped, since it is now busy with
    // another one.
    if (m_closeCombatScheduled && self != nullptr)
        self->SendGameEvent(DRAVON_EVENT_ENDCLOSECOMBATSCHEDULE, nullptr, true);
    m_closeCombatScheduled = false;
    m_scheduledOpponent = nullptr;
    if (self != nullptr)
        TakeCloseCombatWeapon(*self);
}

// Picks the weapon for the fight and remembers the one held before. The melee slot comes first;
// without a melee weapon only enemies fall back to the gun slot, and others keep what they hold.
void DravonCombatComponent::TakeCloseCombatWeapon(DravonGameEntity& self)
{
    using namespace DravonCombatComponentCloseCombat;
    // Has to be read before any CarryItem call below, or the fight's own weapon would be
    // remembered as the earlier one.
    m_weaponBeforeCloseCombat = NameOfCarried(self);
    DravonItemEntity* item = DravonItemEntity::From(&self);
    if (item == nullptr)
        return;
    const NameString melee = item->GetEquippedItemInSlot(DravonItemElementConfig::kSlotMeelee);
    if (!melee.IsEmpty())
    {
        // Fights with the melee weapon, taking it in hand unless it is there.
        if (m_weaponBeforeCloseCombat != melee)
            item->CarryItem(melee, 0);
        return;
    }
    if (!self.IsInGroups(DRAVON_GROUP_ENEMY))
        return;
    const NameString gun = item->GetEquippedItemInSlot(DravonItemElementConfig::kSlotGun);
    if (gun.IsEmpty())
        return;
    item->CarryItem(gun, 0);
    // Tells FinishCloseCombat to leave the gun in hand after the fight.
    m_gunDrawnForCloseCombat = true;
}

// The steps depend on each other: weapons first, then both probabilities, the winner, the places,
// the notifications, and last the states and the damage. If the opponent vanishes before the
// results are stored, the fight is abandoned.
void DravonCombatComponent::ResolveCloseCombat()
{
    using namespace DravonCombatComponentCloseCombat;
    DravonGameEntity* self = GetEntity();
    if (self == nullptr)
        return;
    ++m_resolutions;
    // Cleared before the weapon is chosen, so that a gun drawn for an earlier fight does not count
    // for this one.
    m_gunDrawnForCloseCombat = false;
    TakeCloseCombatWeapon(*self);

    // Sent before the probabilities are asked for, so that the opponent is already in the fight
    // when it answers.
    if (DravonGameEntity* opponent = m_opponent.Get())
        opponent->SendGameEvent(DRAVON_EVENT_FORCECLOSECOMBAT, self, true);
    if (m_opponent.Get() == nullptr)
    {
        AbandonCloseCombat();
        return;
    }

    bool selfAmbush = false;
    // Computed on this component, whose own fluctuation phase goes into it; the opponent is asked
    // by event for its own number.
    const float pS = GetCloseCombatHitProbability(self, m_opponent.Get(), &selfAmbush);
    DravonCloseCombatHitProbInfo answer;
    answer.Asker = self;
    if (DravonGameEntity* opponent = m_opponent.Get())
        opponent->SendGameEvent(DRAVON_EVENT_GETCLOSECOMBATHITPROBINFO, &answer, true);
    const float pO = answer.HitProbability;
    // Either of two signs makes an attack from behind: this answer, or the ambush found while
    // computing the probability.
    const bool selfFromBack = DravonCombatQueries::AskBool(*self, DRAVON_EVENT_HASATTACKEDFROMBACK);
    bool opponentFromBack = false;
    if (DravonGameEntity* opponent = m_opponent.Get())
        opponentFromBack = DravonCombatQueries::AskBool(*opponent, DRAVON_EVENT_HASATTACKEDFROMBACK);
    DravonGameEntity* opponent = m_opponent.Get();
    if (opponent == nullptr)
    {
        AbandonCloseCombat();
        return;
    }

    const DravonMainParams& params = GetDravonMainParams();
    // The initiator's share of both probabilities: 0.75 against 0.25 gives 0.75.
    const float p = DravonCloseCombatWinChance(pS, pO);
    m_instantKill = false;
    bool push = false;
    bool selfWins = false;
    // An attack from behind is won without a draw. The initiator is tested first, so it wins when
    // both sides qualify.
    if (selfFromBack || selfAmbush)
    {
        selfWins = true;
        m_backAttackMode = true;
        m_winProbability = p;
        // The threshold is compared with the attacker's own hit probability, not with its share p,
        // so a strong opponent does not prevent the instant kill.
        m_instantKill = pS >= params.m_closeCombatBackAttackInstantKillProbabilityThreshold;
    }
    else if (opponentFromBack || answer.Ambush)
    {
        m_backAttackMode = true;
        // m_winProbability belongs to the winner, whoever that is, because the damage is computed
        // from it. With p at 0.75 a winning opponent gets 0.25.
        m_winProbability = 1.0f - p;
        m_instantKill = pO >= params.m_closeCombatBackAttackInstantKillProbabilityThreshold;
    }
    else
    {
        m_backAttackMode = false;
        const u32 draw = RandomMWC();
        // With p at 0.75 the limit is 75, so remainders 0 to 74 win and 75 to 99 lose. At 0 the
        // initiator cannot win, at 1 it cannot lose.
        selfWins = static_cast<i32>(draw % 100u) < static_cast<i32>(p * 100.0f);
        if (selfWins)
        {
            m_winProbability = p;
            // The winner's configured base probability decides, not the one computed for this
            // fight; the losing branch below tests the opponent's in the same way.
            if (params.m_weakCloseCombatThreshold >= Settings().m_baseCloseCombatHitProbability)
                TagWeakCombat(*self, *opponent);
        }
        else
        {
            m_winProbability = 1.0f - p;
            if (!(answer.BaseProbability > params.m_weakCloseCombatThreshold))
                TagWeakCombat(*self, *opponent);
            // Only an enemy that attacked a dweller and lost the draw gets the push variant.
            push = self->IsInGroups(DRAVON_GROUP_ENEMY) && opponent->IsInGroups(DRAVON_GROUP_DWELLER);
        }
    }

    // Push and attack from behind exclude each other, since push is set only in the branch that
    // clears m_backAttackMode.
    const float range = push ? params.m_closeCombatInitialPushAnimationRange
                             : (m_backAttackMode ? params.m_closeCombatBackAttackAnimationRange
                                                 : params.m_closeCombatAnimationRange);
    const DravonScene* scene = GetRunningDravonScene();
    // The scene may be missing; the placement then gets a null object and works from the two
    // positions.
    const DravonCloseCombatSpots spots = DravonPlaceCloseCombat(
        scene != nullptr ? scene->GetDravonObject() : nullptr, self->GetGlobalPosition(),
        opponent->GetGlobalPosition(), range, params.m_depthOfMovement);

    GameConsole::PrintMessage(0, 0, "CLOSE COMBAT %s vs %s win prob %f", self->GetName().c_str(),
                              opponent->GetName().c_str(), static_cast<double>(p));

    DravonGameEntity* winner = selfWins ? self : opponent;
    DravonGameEntity* loser = selfWins ? opponent : self;
    // The loser hears of the result first. Its handler may remove the opponent, so the winner is
    // told only while m_opponent still holds.
    loser->SendGameEvent(DRAVON_EVENT_NOTIFYCLOSECOMBAT, winner, true);
    if (m_opponent.Get() != nullptr)
        winner->SendGameEvent(DRAVON_EVENT_NOTIFYCLOSECOMBAT, loser, true);
    opponent = m_opponent.Get();
    if (opponent == nullptr)
    {
        AbandonCloseCombat();
        return;
    }
    // Must be stored before the fight can end, because the closing code reads the winner back from
    // the blackboard.
    DravonSetLastCloseCombatResults(selfWins ? *self : *opponent, selfWins ? *opponent : *self);
    m_inCloseCombat = true;
    // Makes this side's UpdateCombat watch the animations and end the fight for both.
    m_closeCombatAnimationRunning = true;

    // 2 is an attack from behind that kills at once, 3 one that does not, 1 the push and 0 an open
    // fight. Both sides receive the same mode.
    const i32 mode = m_backAttackMode ? (m_instantKill ? 2 : 3) : (push ? 1 : 0);
    DravonCloseCombatStateInfo selfState;
    selfState.Opponent = opponent;
    selfState.Spot = spots.Initiator;
    selfState.Facing = spots.Direction;
    selfState.Winner = selfWins;
    selfState.Mode = mode;
    bool selfEntersState = true;
    if (m_backAttackMode && !selfWins)
    {
        // Caught from behind: turned away, in place at once and hit twice as
        // hard before any animation.
        selfState.Facing = -spots.Direction;
        // Placed directly because a victim that is killed here gets no state event that would
        // carry the spot.
        self->SetGlobalPosition(spots.Initiator);
        // The hit direction is the angle of the facing in the x-y plane, in degrees: a facing of
        // (0, 1) gives 90.
        const float degrees = std::atan2(selfState.Facing.y, selfState.Facing.x) * kRadiansToDegrees;
        const bool killed = DealCloseCombatDamage(opponent, self, 2.0f, true, m_instantKill, degrees);
        // A killed victim must not start the fight animation, and an instant kill skips it
        // whatever the damage handler reported.
        selfEntersState = !killed && !m_instantKill;
    }
    if (selfEntersState)
        self->SendGameEvent(DRAVON_EVENT_ENTERCLOSECOMBATSTATE, &selfState, true);

    // The state event and the damage above may have removed the opponent, so the pointer is
    // fetched again.
    opponent = m_opponent.Get();
    if (opponent != nullptr)
    {
        DravonCloseCombatStateInfo opponentState;
        opponentState.Opponent = self;
        opponentState.Spot = spots.Opponent;
        // In an open fight the two face each other, so the opponent gets the reversed direction.
        opponentState.Facing = -spots.Direction;
        opponentState.Winner = !selfWins;
        opponentState.Mode = mode;
        bool opponentEntersState = true;
        if (m_backAttackMode && selfWins)
        {
            // Same direction as the attacker's facing, which turns the victim's back to it.
            opponentState.Facing = spots.Direction;
            opponent->SetGlobalPosition(spots.Opponent);
            const float degrees =
                std::atan2(opponentState.Facing.y, opponentState.Facing.x) * kRadiansToDegrees;
            const bool killed = DealCloseCombatDamage(self, opponent, 2.0f, true, m_instantKill, degrees);
            opponentEntersState = !killed && !m_instantKill;
        }
        // Fetched again because the damage just dealt may have removed the opponent.
        opponent = m_opponent.Get();
        if (opponent != nullptr && opponentEntersState)
            opponent->SendGameEvent(DRAVON_EVENT_ENTERCLOSECOMBATSTATE, &opponentState, true);
    }

    opponent = m_opponent.Get();
    if (opponent != nullptr)
    {
        DravonPersonalInfo selfInfo;
        DravonPersonalInfo opponentInfo;
        self->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &selfInfo, true);
        opponent->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &opponentInfo, true);
        DravonScene* running = GetRunningDravonScene();
        // Between two dwellers only the initiator's entry is written, since the second branch is
        // an else. The flag passed to the diary is true when the dweller started the fight.
        if (self->IsInGroups(DRAVON_GROUP_DWELLER))
        {
            GetDravonDiary().LogCloseCombat(self, opponentInfo.m_name, true, 0);
            if (running != nullptr)
                running->BeginDwellerHitSlowdown(self, opponent);
        }
        else if (opponent->IsInGroups(DRAVON_GROUP_DWELLER))
        {
            GetDravonDiary().LogCloseCombat(opponent, selfInfo.m_name, false, 0);
            if (running != nullptr)
                running->BeginDwellerHitSlowdown(opponent, self);
        }
    }
    // Played at the initiator, which also works when the opponent is gone by now.
    StartCloseCombatSound(*self);
}

// Returns whether the hit killed the victim. Set m_winProbability on this component first, since
// the damage depends on it, also when the opponent is the attacker.
bool DravonCombatComponent::DealCloseCombatDamage(DravonGameEntity* attacker, DravonGameEntity* victim,
                                                  float multiplier, bool backAttack, bool instantKill,
                                                  float directionDegrees)
{
    using namespace DravonCombatComponentCloseCombat;
    if (victim == nullptr)
        return false;
    DravonDamageEvent hit;
    // A null attacker is accepted here; the damage then lacks only the personal multiplier.
    hit.Damage = GetCloseCombatDamage(attacker, multiplier);
    hit.Attacker = attacker;
    hit.InstantKill = instantKill;
    // An instant kill outranks the back attack kind, so a hit with both flags is reported as an
    // instant kill.
    hit.HitKind = instantKill ? DRAVON_HIT_INSTANT_KILL
                              : (backAttack ? DRAVON_HIT_BACK_ATTACK : DRAVON_HIT_CLOSE_COMBAT);
    hit.EffectsAlreadyRaised = true;
    hit.DeathAnimationFlag = true;
    hit.HitDirection = directionDegrees;
    // The vibration is requested here, and the event then goes out marked as having its effects
    // raised.
    if (hit.Damage > 0.0f && victim->IsInGroups(DRAVON_GROUP_DWELLER))
        GetDravonGameDelegate().RequestVibration(DwellerDamageVibration());
    victim->SendGameEvent(DRAVON_EVENT_REDUCEHP, &hit, true);
    // Killed is filled in by the handler of the event, so it means something only after the send.
    return hit.Killed;
}

// Ends the fight for this character alone. The cooldown, the flag and the timers are handled
// before the entity is looked up, so they are updated even without one.
void DravonCombatComponent::FinishCloseCombat(const DravonFinishCloseCombatInfo& finish)
{
    using namespace DravonCombatComponentCloseCombat;
    AddCooldown(finish.Cooldown);
    m_inCloseCombat = false;
    // A loser's finish does not keep the timers: both restart from the same moment, as if it had
    // just shot and just stopped.
    if (!finish.KeepTimers)
    {
        m_lastShotTime = DravonCombatQueries::Now();
        m_stoppedMovingTime = m_lastShotTime;
    }
    DravonGameEntity* self = GetEntity();
    if (self == nullptr)
        return;
    // Back to the weapon held before the fight, unless the fight's gun was
    // drawn for it.
    const DravonCarriedItem* carried = GetCarriedItemVariable(self->GetAIBlackboard());
    // The swap is skipped when nothing is in hand now, when the earlier weapon is already there,
    // or when the hands were empty before the fight. In that last case the melee weapon stays in
    // hand.
    if (carried != nullptr && carried->item != nullptr &&
        carried->item->m_name != m_weaponBeforeCloseCombat && !m_gunDrawnForCloseCombat &&
        !m_weaponBeforeCloseCombat.IsEmpty())
    {
        if (DravonItemEntity* item = DravonItemEntity::From(self))
            item->CarryItem(m_weaponBeforeCloseCombat, 0);
    }
    if (MeshEntity* body = self->GetCollidableChild())
        body->RemoveAnimationTag(WeakCombatTag());
}

// Puts a tag for the opponent's weapon on this character's own body. Passing null only removes the
// previous tag.
void DravonCombatComponent::TagOpponentWeapon(DravonGameEntity* opponent)
{
    DravonGameEntity* self = GetEntity();
    MeshEntity* body = self != nullptr ? self->GetCollidableChild() : nullptr;
    // The old tag goes first, while its name is still known; once the field is overwritten nothing
    // could take it off the body.
    if (!m_opponentWeaponTag.IsEmpty())
    {
        if (body != nullptr)
            body->RemoveAnimationTag(m_opponentWeaponTag);
        m_opponentWeaponTag = NameString();
    }
    if (opponent == nullptr)
        return;
    DravonCarriedItemQuery carried;
    opponent->SendGameEvent(DRAVON_EVENT_GETCARRIEDITEM, &carried, true);
    // Melee comes before the gun, the same order in which TakeCloseCombatWeapon chooses.
    const DravonItemElementConfig* weapon = carried.slotItems[DravonItemElementConfig::kSlotMeelee];
    if (weapon == nullptr)
        weapon = carried.slotItems[DravonItemElementConfig::kSlotGun];
    if (weapon == nullptr)
        return;
    const NameString& name = !weapon->m_animationTag.IsEmpty() ? weapon->m_animationTag : weapon->m_name;
    // A weapon with the animation tag "Axe" gives "Enemy-Axe"; one without a tag uses its item
    // name. The result is stored even without a body, so it can be cleared later.
    m_opponentWeaponTag = NameString((std::string("Enemy-") + name.c_str()).c_str());
    if (body != nullptr)
        body->AddAnimationTag(m_opponentWeaponTag);
}
