#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "game/items/DravonItemPoolItemEntry.h"
#include "game/shelter/DravonGameStateEntityState.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

class DravonGameEntity;

// A visitor who takes a dweller with him for some days. Accepting sends the
// answering dweller out of the shelter and keeps his whole entity state in
// `m_dwellerState` (stored with the visit, so a saved game holds him); each
// morning away counts a day, and after `m_backAfterDays` he is rebuilt from
// that state, comes back into the shelter and the kind's return effects run.
// The visit stays in kCharacterAway while he is away.
//
// Only a shelter with more than one living adult can spare one.
//
// Main thread only.
class DravonDemandCharacterVisitEntry
    : public RTTIReflected<DravonDemandCharacterVisitEntry, DravonVisitEntry>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDemandCharacterVisitEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonDemandCharacterVisitEntry>& builder);

    // Editor list of the reward.
    static constexpr u32 kListFlags = 0x100000;
    // The cause of a death the visit brought.
    static constexpr const char* kKilledDuringVisitCause = "KilledDuringVisit";
    // The comfort state of a dweller back from a visit.
    static constexpr i32 kComfortBackFromVisit = 2;
    // Creation flag of an entity that returns to the shelter.
    static constexpr u32 kReturningEntityCreationFlags = 2;

    // More than one living adult dweller.
    bool CanHelp() const override;
    i32 GetPanelMode() const override { return kPanelDemandCharacter; }
    // 1 while a dweller's state is kept here, else 0.
    i32 GetHeldCharacterCount() const override;
    // Whether the kept state is the dweller `guid`'s (never for the null
    // GUID).
    bool HoldsCharacter(const SimpleGUID& guid) const override;

    // With fewer than two living adults, or when the answering dweller is
    // gone, nothing happens (logged). Otherwise the accepting steps with the
    // answering dweller as the diary's subject; he leaves the shelter, his
    // state is kept, the focus moves on to the next dweller, and the visit
    // is kCharacterAway.
    void OnAccept() override;
    // In kCharacterAway only: one more day away; once they reach
    // `m_backAfterDays` the dweller is rebuilt and placed in the shelter,
    // the return effects run and the visit is finished. A dweller who
    // cannot be rebuilt keeps the visit away until a later morning.
    void OnDayBegin() override;
    // The dweller who walked off with the visitor leaves the world; then the
    // base day's end.
    void Leave() override;
    // The won war: a dweller kept here is rebuilt, placed in the shelter and
    // his return is in the diary, without a reward. Nothing when none is
    // kept.
    void ReturnHeldCharacter() override;

    // What happens to the returned dweller; nothing in this kind (no reward,
    // no diary entry, no comfort change).
    virtual void ApplyReturnEffects() {}
    // A living returned dweller gets the drawn reward into the shelter's
    // stock and his return in the diary; dead or not, his comfort state is
    // set back, his parameters tick once and his activated items tick.
    // Nothing when the held character is gone.
    void OnCharacterReturned();

    // The dweller away or just back; null when none.
    DravonGameEntity* GetHeldCharacter() const { return m_heldCharacter.Get(); }

    i32 m_backAfterDays = 0;
    i32 m_dayCounter = 0;
    DynarraySafe<DravonItemPoolItemEntry> m_reward;
    DravonGameStateEntityState m_dwellerState;

protected:
    // A new character from `m_dwellerState`: made as a returning entity of
    // the kept template, reads the kept state, takes the kept GUID, joins
    // the "Default" layer and the running scene with the kept component
    // states; the kept state is then cleared, and the character takes the
    // focus when he is now the scene's only dweller. Null (the state kept)
    // when nothing is kept or the template makes no game entity.
    DravonGameEntity* RestoreCharacter();
    // Kills `character` with the visit's cause.
    static void KillDuringVisit(DravonGameEntity& character);

private:
    SafePointer<DravonGameEntity> m_heldCharacter;
};

// The dweller comes back wounded, or dead when the wound reaches his hit
// points. The wound is drawn between `m_minWounds` and `m_maxWounds`,
// divided by his guard multiplier, less `m_subWounds`, and never below 0.
class DravonWoundsVisitEntry : public RTTIReflected<DravonWoundsVisitEntry, DravonDemandCharacterVisitEntry>
{
public:
    static constexpr const char* kRTTIClassName = "DravonWoundsVisitEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonWoundsVisitEntry>& builder);

    // One draw of the shared LCG; then OnCharacterReturned. Nothing when the
    // held character is gone.
    void ApplyReturnEffects() override;
    // The wound for a draw `r` (0..65535) and a guard multiplier; a
    // multiplier that is not a positive finite number counts as 1 (logged).
    float ComputeWound(u32 r, float guardMultiplier) const;

    i32 m_minWounds = 40;
    i32 m_maxWounds = 80;
    i32 m_subWounds = 30;
};

// The dweller may be shot on the way: killed when the draw falls at or below
// `m_chanceOfKillBySniper`.
class DravonSniperVisitEntry : public RTTIReflected<DravonSniperVisitEntry, DravonDemandCharacterVisitEntry>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSniperVisitEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonSniperVisitEntry>& builder);

    // One draw of the shared LCG; then OnCharacterReturned. Nothing when the
    // held character is gone.
    void ApplyReturnEffects() override;

    float m_chanceOfKillBySniper = 0.1f;
};
