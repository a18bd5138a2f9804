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

// The record of the dwellers' trauma processing, as saved games carry it.
// It has no keys yet: the characters' trauma rules bring its state.
//
// Least stand-in until the characters' trauma rules run: ApplyTraumaEffect
// keeps what it was asked, in order, and records its call.
class DravonTraumaSystem : public RTTIReflected<DravonTraumaSystem, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTraumaSystem";
    static void RegisterRTTI(RTTIClassBuilder<DravonTraumaSystem>& builder) { (void)builder; }

    // Applies the trauma effect `effectId` to `dweller` (null: nothing).
    // Records "DravonTraumaSystem::ApplyTraumaEffect".
    void ApplyTraumaEffect(DravonGameEntity* dweller, u32 effectId);

    // ---- The daily step ----
    // The dwellers' daily trauma and morale processing (suicide, freezing,
    // leaving, depression, addictions), once a morning. Least form until the
    // characters' trauma rules run: records "DravonTraumaSystem::DailyStep".
    void DailyStep();
    // ---- End of the daily step ----

    // The effects applied since the last Clear, oldest first.
    const DynarraySafe<DravonAppliedTraumaEffect>& GetAppliedEffects() const { return m_appliedEffects; }
    void Clear() { m_appliedEffects.Clear(); }

private:
    DynarraySafe<DravonAppliedTraumaEffect> m_appliedEffects;
};

// The game's one trauma system, built before main and destroyed at exit.
DravonTraumaSystem& GetDravonTraumaSystem();
