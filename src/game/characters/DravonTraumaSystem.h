#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class DravonTraumaEffectData;

// What the daily trauma choice decided for one day begin.
struct DravonDailyTraumaStrike
{
    // Every dweller is Broken: the group breakdown, nothing else.
    bool groupBreakdown = false;
    // The dweller struck and its effect; null and 0 when none is.
    DravonGameEntity* dweller = nullptr;
    u32 effectId = 0;
};

// The game's one trauma system: each day begin it may strike one dweller
// with a trauma effect, and it carries the effects out. Its saved record has
// no keys: it keeps nothing between days.
class DravonTraumaSystem : public RTTIReflected<DravonTraumaSystem, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTraumaSystem";
    static void RegisterRTTI(RTTIClassBuilder<DravonTraumaSystem>& builder) { (void)builder; }

    // ---- The daily choice (…TraumaSystemChoice.cpp) ----
    // Reads the running scene's dwellers, the emotional influence
    // configuration's "Trauma Effects", the campaign state's inventory and
    // steal table and the stimulant configuration. Main thread only.

    // Whether effect `effectId` may strike `dweller` at all (false for a
    // null dweller). Ids without a rule of their own (0, Suicide, Cry,
    // ProtectorLeft, Frozen and every id above Frozen) always may.
    bool IsTraumaEffectApplicable(DravonGameEntity* dweller, u32 effectId);
    // The effect pass `pass` draws for `dweller`, 0 for none. Every call for
    // a dweller draws exactly one percentage from RandomLCG, whether any
    // effect of the pass is possible or not; the possible effects of the
    // pass share the range 0 to 100 in list order. Null: 0, no draw.
    u32 ChooseTraumaEffect(DravonGameEntity* dweller, u32 pass);
    // The day's decision, before anything of it is carried out: the group
    // breakdown when the list is not empty and every dweller is Broken (no
    // draws at all); else, pass by pass, every dweller's ChooseTraumaEffect,
    // and the most depressed dweller with an effect (the earlier in the
    // scene's list of equals) in the first pass that gives any. Passes that
    // no definition names draw as the others do, without a loop per pass.
    DravonDailyTraumaStrike ChooseDailyTrauma();
    // The day-begin entry point: carries out ChooseDailyTrauma, so at most
    // one effect strikes the whole shelter. Records
    // "DravonTraumaSystem::ProcessDailyTrauma" for the day-flow tests.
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
