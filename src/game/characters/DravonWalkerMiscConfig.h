#pragma once
#include "core/names/NameString.h"
#include "game/characters/DravonWalkingConfig.h"
#include "game/entities/DravonComponent.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A walker's footstep and fall sound entries and its path-finding options,
// handed to its movement component on request (DravonWalkerMiscInfo.h).
class DravonWalkerMiscConfig : public RTTIReflected<DravonWalkerMiscConfig, DravonWalkingConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonWalkerMiscConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonWalkerMiscConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonWalkerMiscComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // Sound entries played for walking steps, running steps and a fall.
    NameString m_walkSoundId{"Walk"};
    NameString m_runSoundId{"Run"};
    NameString m_fallSoundId{"Fall"};
    bool m_oneAtATime = true;
    // Doors do not matter to this walker's paths.
    bool m_ignoreDoors = false;
    // Link kinds added to the walker's ignore mask in path searches.
    u32 m_addIgnoreMask = 0;
};

// Answers DRAVON_EVENT_GET_WALKER_MISC_CONFIG with its configuration's
// values; keeps no state and saves nothing.
class DravonWalkerMiscComponent : public RTTIReflected<DravonWalkerMiscComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonWalkerMiscComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonWalkerMiscComponent>&) {}

    // Listens to DRAVON_EVENT_GET_WALKER_MISC_CONFIG.
    explicit DravonWalkerMiscComponent(DravonWalkerMiscConfig* config);

    // Copies the configuration into the event's DravonWalkerMiscInfo (a null
    // payload is left alone); every other event goes to the base.
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;

private:
    const DravonWalkerMiscConfig& MiscConfig() const;
};
