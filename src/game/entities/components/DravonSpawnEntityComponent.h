#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class TriggerEntity;

// A one-shot spawner: after `SpawnAfterTime` seconds of gameplay time, or as
// soon as a game entity carrying one of `TriggerEnablingTags` stands in the
// trigger named `NameOfTriggerEnablingSpawn`, it creates `TemplateName` at
// its own place and removes its entity from the scene.
class DravonSpawnEntityComponentConfig
    : public RTTIReflected<DravonSpawnEntityComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSpawnEntityComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonSpawnEntityComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonSpawnEntityComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // The template the spawner creates.
    NameString m_templateName;
    // Seconds of gameplay time before the spawner fires; negative: no timer.
    float m_spawnAfterTime = 10.0f;
    // The trigger entity whose tagged visitors fire the spawner.
    NameString m_nameOfTriggerEnablingSpawn;
    // Any of these tags on a game entity inside the trigger fires it.
    DynarraySafe<NameString> m_triggerEnablingTags;
};

// The spawner's run: the trigger found when it was attached and the gameplay
// time counted so far (not saved: a loaded spawner counts afresh). It fires
// at most once; firing schedules its own entity's removal.
class DravonSpawnEntityComponent : public RTTIReflected<DravonSpawnEntityComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSpawnEntityComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonSpawnEntityComponent>&) {}

    // Subscribes to DRAVON_EVENT_UPDATE.
    explicit DravonSpawnEntityComponent(DravonSpawnEntityComponentConfig* config);

    // Looks the configured trigger up by name; it is kept only when its
    // template type derives from the engine's trigger type.
    void OnAddToHost(DravonComponentHost& host) override;
    // Each update: the timer first, then the trigger's inside list.
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;

    // Creates the template at the spawner entity's world location matrix,
    // adds it to the running scene, raises
    // DRAVON_EVENT_ONSPAWNEDONSCENEFROMSPAWNPOINT (52) on it with recursion
    // and plays the main configuration's "EntitySpawnSoundEntryName" without
    // a source. Nothing when the template cannot be created.
    void Spawn(DravonGameEntity& spawner);

    // The trigger kept at attach; null when none was or it is gone.
    TriggerEntity* GetTrigger() const;
    float GetElapsed() const { return m_elapsed; }
    bool HasFired() const { return m_fired; }

private:
    const DravonSpawnEntityComponentConfig& Config() const;
    // Whether a game entity carrying a listed tag stands in the trigger.
    bool IsTriggerEnabled() const;
    // Spawn, then the running scene removes the spawner's entity.
    void Fire(DravonGameEntity& spawner);

    SafePointer<TriggerEntity> m_trigger;
    float m_elapsed = 0.0f;
    // Outside a running scene nothing removes the spawner: this keeps it
    // from firing on every later update.
    bool m_fired = false;
};
