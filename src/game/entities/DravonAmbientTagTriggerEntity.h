#pragma once
#include "core/names/NameString.h"
#include "scene/entities/EntityGameplayDelegate.h"
#include "scene/triggers/TriggerEntity.h"

class DravonAmbientTagTriggerEntity;

// The delegate an ambient tag trigger owns: game entities coming in and
// going out switch the trigger's ambient tag.
class DravonAmbientTagTriggerGameplayDelegate
    : public RTTIReflected<DravonAmbientTagTriggerGameplayDelegate, EntityGameplayDelegate>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAmbientTagTriggerGameplayDelegate";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonAmbientTagTriggerGameplayDelegate>&) {}

    // `trigger` owns the delegate and outlives it.
    explicit DravonAmbientTagTriggerGameplayDelegate(DravonAmbientTagTriggerEntity* trigger)
        : m_trigger(trigger)
    {
    }

    void OnTriggerEnter(Entity* entity) override;
    void OnTriggerExit(Entity* entity) override;
    void OnTriggerCleared() override;

private:
    DravonAmbientTagTriggerEntity* m_trigger;
};

// A trigger (template kind 778) that adds the ambient condition tag
// `Ambient tag` to the sound-group player while game entities are inside.
// It adds the tag once however many come in, and takes it away when any of
// them goes out or the trigger is cleared; other entities change nothing.
// Whether the tag is applied is not saved: a loaded trigger starts without.
// Main thread only.
class DravonAmbientTagTriggerEntity : public RTTIReflected<DravonAmbientTagTriggerEntity, TriggerEntity>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAmbientTagTriggerEntity";
    static void RegisterRTTI(RTTIClassBuilder<DravonAmbientTagTriggerEntity>& builder);

    // Installs its owned delegate.
    DravonAmbientTagTriggerEntity();

    const NameString& GetAmbientTag() const { return m_ambientTag; }
    void SetAmbientTag(const NameString& tag) { m_ambientTag = tag; }
    // Whether this trigger has put its tag into the player's set.
    bool IsApplied() const { return m_applied; }

    // The delegate's steps: the tag goes in when it is not applied, out when
    // it is.
    void ApplyTag();
    void WithdrawTag();

private:
    NameString m_ambientTag;
    bool m_applied = false;
};
