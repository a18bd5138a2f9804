#pragma once
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A looping sound-table entry played at the entity while its component is
// attached.
class DravonAmbientSoundComponentConfig
    : public RTTIReflected<DravonAmbientSoundComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAmbientSoundComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonAmbientSoundComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonAmbientSoundComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    NameString m_soundTableEntryName;
};

// Starts "SoundTableEntryName" at its entity through the ambient sound-group
// player on DRAVON_EVENT_ONAFTERINIT (47) and stops it when detached. The
// handle is the player's answer: -1 for an empty name (nothing plays), 0
// before the start and after the stop. The sound is not saved: a loaded
// entity starts it again.
class DravonAmbientSoundComponent : public RTTIReflected<DravonAmbientSoundComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAmbientSoundComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonAmbientSoundComponent>&) {}

    explicit DravonAmbientSoundComponent(DravonAmbientSoundComponentConfig* config);

    // The base's work, then the sound of the handle is stopped and the
    // handle becomes 0.
    void OnRemoveFromHost(DravonComponentHost& host) override;
    // 47: starts the sound; a sound started before is stopped first, so
    // that no loop is left without its handle.
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;

    i32 GetSoundHandle() const { return m_soundHandle; }

private:
    i32 m_soundHandle = 0;
};
