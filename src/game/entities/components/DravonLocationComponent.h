#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// What a location scene is: its music and the tags the behaviour trees'
// location checks test. The running scene points at the configuration of
// the location component attached last.
class DravonLocationComponentConfig
    : public RTTIReflected<DravonLocationComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLocationComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonLocationComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonLocationComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // Kept with the location; the music player reads it.
    NameString m_music;
    DynarraySafe<NameString> m_locationTags;
};

// Makes its configuration the running scene's active location while it is
// attached. Outside a running scene it does nothing.
class DravonLocationComponent : public RTTIReflected<DravonLocationComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLocationComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonLocationComponent>&) {}

    // Listens to DRAVON_EVENT_NEWSCENEPLAY, which it leaves unanswered.
    explicit DravonLocationComponent(DravonLocationComponentConfig* config);

    // The base's work; then the running scene's active location := this
    // configuration (the last attached wins).
    void OnAddToHost(DravonComponentHost& host) override;
    // The base's work; the scene's active location is cleared only when it
    // is this configuration, so that detaching an older one leaves the
    // newer one active.
    void OnRemoveFromHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;

private:
    DravonLocationComponentConfig* LocationConfig() const;
};
