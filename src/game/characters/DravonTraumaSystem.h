#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;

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

    // Whether effect `effectId` may strike `dweller` at all.
    bool IsTraumaEffectApplicable(DravonGameEntity* dweller, u32 effectId);
    // The effect pass `pass` draws for `dweller`, 0 for none.
    u32 ChooseTraumaEffect(DravonGameEntity* dweller, u32 pass);
    // The day-begin entry point: at most one effect for the whole shelter,
    // or the group breakdown when every dweller is broken. Least form until
    // the daily choice is built: records "DravonTraumaSystem::ProcessDailyTrauma".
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
