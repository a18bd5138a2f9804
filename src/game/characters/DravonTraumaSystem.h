#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;

// What the daily trauma choice decided for one day begin.
struct DravonDailyTraumaStrike
{
    // Every dweller is Broken: the group breakdown, nothing else.
    bool groupBreakdown = false;
    // The dweller struck and its effect; null and 0 when none is.
    DravonGameEntity* dweller = nullptr;
    u32 effectId = 0;
};

// One trauma effect as the trauma system was asked to apply it.
struct DravonAppliedTraumaEffect
{
    // The dweller's name (its personal information) when it was applied.
    NameString dwellerName;
    // The effect id, 0 ("None") to 24 ("Frozen").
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

    // ---- The outcomes (…TraumaSystemOutcomes.cpp) ----

    // Applies the trauma effect `effectId` to `dweller` (null: nothing).
    // Least form until the outcomes are built: records
    // "DravonTraumaSystem::ApplyTraumaEffect" and keeps what it was asked.
    void ApplyTraumaEffect(DravonGameEntity* dweller, u32 effectId);
    void ApplyChildHelp(DravonGameEntity* kid);
    void ApplyChildLeft(DravonGameEntity* kid);
    void ApplyFight(DravonGameEntity* dweller);
    // Every dweller is broken. Least form: records
    // "DravonTraumaSystem::ApplyGroupBreakdown".
    void ApplyGroupBreakdown();
    void ApplyAwaySuicide(DravonGameEntity* dweller);

    // The effects applied since the last Clear, oldest first.
    const DynarraySafe<DravonAppliedTraumaEffect>& GetAppliedEffects() const { return m_appliedEffects; }
    void Clear() { m_appliedEffects.Clear(); }

private:
    DynarraySafe<DravonAppliedTraumaEffect> m_appliedEffects;
};

// The game's one trauma system, built before main and destroyed at exit.
DravonTraumaSystem& GetDravonTraumaSystem();
