#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class DravonTraumaEffectData;

// The game's one trauma system: each day begin it may strike one dweller
// with a trauma effect, and it carries the effects out. Its saved record has
// no keys: it keeps nothing between days.
class DravonTraumaSystem : public RTTIReflected<DravonTraumaSystem, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTraumaSystem";
    static void RegisterRTTI(RTTIClassBuilder<DravonTraumaSystem>& builder) { (void)builder; }

    // ---- The daily choice (…TraumaSystemChoice.cpp) ----

    // Whether effect `effectId` may strike `dweller` at all.
    bool IsTraumaEffectApplicable(DravonGameEntity* dweller, u32 effectId);
    // The effect pass `pass` draws for `dweller`, 0 for none.
    u32 ChooseTraumaEffect(DravonGameEntity* dweller, u32 pass);
    // The day-begin entry point: at most one effect for the whole shelter,
    // or the group breakdown when every dweller is broken. Least form until
    // the daily choice is built: records "DravonTraumaSystem::ProcessDailyTrauma".
    void ProcessDailyTrauma();

    // ---- The outcomes (…TraumaSystemOutcomes*.cpp) ----
    // Every outcome writes what happened into the diary; a dweller it
    // removes dies with the outcome's reason and leaves the running scene at
    // once, with the diary blocked meanwhile so that the trauma entry stands
    // for the death. Nothing happens without a running scene.

    // Carries out effect `effectId` on `dweller` (null: nothing). Nothing
    // happens once the third story's build-up has been triggered. An id
    // without a definition in "Trauma Effects" is carried out all the same,
    // with a warning; its diary entry then has no group and no name.
    void ApplyTraumaEffect(DravonGameEntity* dweller, u32 effectId);
    // A kid's protector (or the dweller closest to it) helps it with one
    // item of the ChildHelp definition.
    void ApplyChildHelp(DravonGameEntity* kid);
    // A kid leaves with its protector (or the dweller closest to it, or the
    // first scavenger away, brought back); alone through LeftShelter when
    // there is nobody.
    void ApplyChildLeft(DravonGameEntity* kid);
    // `dweller` fights the strongest other adult (men first); nothing when
    // no other adult has hit points left.
    void ApplyFight(DravonGameEntity* dweller);
    // Every dweller is broken (the daily choice's first rule).
    void ApplyGroupBreakdown();
    // `dweller`, away scavenging, takes its life: it leaves the scavengers'
    // list and the player leaves the location.
    void ApplyAwaySuicide(DravonGameEntity* dweller);

private:
    // `dweller` dies with `reason` and leaves the running scene at once;
    // with `blockDiary` the diary refuses every entry meanwhile.
    static void RemoveWithReason(DravonGameEntity* dweller, const char* reason, bool blockDiary);
    // The kid's living protector, else the other living dweller of the
    // scene with the most interaction points with it (the first of equals);
    // null when there is none.
    static DravonGameEntity* FindKidCompanion(DravonGameEntity* kid);
    // The other living dweller of the scene with the most interaction
    // points with `kid` (the first of equals); null when there is none.
    static DravonGameEntity* FindClosestToKid(DravonGameEntity* kid);
    // The name of FindKidCompanion's answer for the diary; nobody reads as
    // an empty personal-information record ("INVALID").
    static NameString GetKidCompanionName(DravonGameEntity* kid);
    // Effect 6: `dweller` keeps the least tired other dweller awake
    // (`definition` may be null: the default "MaxTiredValue").
    static void ApplyChat(DravonGameEntity* dweller, const DravonTraumaEffectData* definition);
    // Effect 5: `dweller` leaves with what it takes of the shelter's stock.
    static void ApplyRobbery(DravonGameEntity* dweller);
};

// The game's one trauma system, built before main and destroyed at exit.
DravonTraumaSystem& GetDravonTraumaSystem();
