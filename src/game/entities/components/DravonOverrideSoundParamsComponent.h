#pragma once
#include "core/containers/Dynarray.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/components/DravonOverrideSoundParamsEntries.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// Per-entity changes of how loud its sound entries play and how far the
// characters hear its gameplay sounds, by sound entry name.
class DravonOverrideSoundParamsComponentConfig
    : public RTTIReflected<DravonOverrideSoundParamsComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonOverrideSoundParamsComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonOverrideSoundParamsComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonOverrideSoundParamsComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    DynarraySafe<DravonOverrideHearableSoundParamsEntry> m_hearableSoundsMultipliers;
    DynarraySafe<DravonOverrideGameplaySoundParamsEntry> m_gameplaySoundsMultipliers;
};

// Answers DRAVON_EVENT_GETSOUNDENTRYVOLUMEMULTIPLIER (206) from
// "HearableSoundsMultipliers" and DRAVON_EVENT_GETGAMEPLAYSOUNDRANGEMULTIPLIER
// (207) from "GameplaySoundsMultipliers": the multiplier is first set to 1.0
// (so a sound the list does not name answers the neutral value, whatever an
// earlier listener wrote), then the first entry, in list order, whose
// "Sounds" holds the name sets it. Names compare by interned identity.
class DravonOverrideSoundParamsComponent
    : public RTTIReflected<DravonOverrideSoundParamsComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonOverrideSoundParamsComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonOverrideSoundParamsComponent>&) {}

    explicit DravonOverrideSoundParamsComponent(DravonOverrideSoundParamsComponentConfig* config);

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;
};
