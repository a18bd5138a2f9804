#pragma once
#include "core/names/NameString.h"
#include "scene/entities/EntityGameplayDelegate.h"
#include "scene/triggers/TriggerEntity.h"

class DravonAmbientTriggerEntity;

// The delegate an ambient trigger owns: a game entity coming in starts the
// trigger's group entry, one going out (or the clearing) fades it out.
class DravonAmbientTriggerGameplayDelegate
    : public RTTIReflected<DravonAmbientTriggerGameplayDelegate, EntityGameplayDelegate>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAmbientTriggerGameplayDelegate";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonAmbientTriggerGameplayDelegate>&) {}

    // `trigger` owns the delegate and outlives it.
    explicit DravonAmbientTriggerGameplayDelegate(DravonAmbientTriggerEntity* trigger) : m_trigger(trigger) {}

    void OnTriggerEnter(Entity* entity) override;
    void OnTriggerExit(Entity* entity) override;
    void OnTriggerCleared() override;

private:
    DravonAmbientTriggerEntity* m_trigger;
};

// A trigger (template kind 777) that plays the sound-table entry
// `Ambient name` as an ambient group sound of the sound-group player while
// game entities are inside. It keeps no count: the first game entity in
// starts the entry (the player refreshes a matching one that plays) and the
// first one out fades it, even while others stay. Other entities change
// nothing. Main thread only.
class DravonAmbientTriggerEntity : public RTTIReflected<DravonAmbientTriggerEntity, TriggerEntity>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAmbientTriggerEntity";
    static void RegisterRTTI(RTTIClassBuilder<DravonAmbientTriggerEntity>& builder);

    // Installs its owned delegate.
    DravonAmbientTriggerEntity();

    const NameString& GetAmbientName() const { return m_ambientName; }
    void SetAmbientName(const NameString& name) { m_ambientName = name; }

private:
    NameString m_ambientName;
};
