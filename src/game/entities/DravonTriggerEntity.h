#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "scene/entities/EntityGameplayDelegate.h"
#include "scene/triggers/TriggerEntity.h"

class DravonGameEntity;
class DravonTriggerEntity;
class DravonTriggerTemplate;

// The states of a presence record.
enum DravonTriggerPresenceState : u32
{
    kTriggerPresenceEntered = 0,
    kTriggerPresenceStaying = 1,
    kTriggerPresenceLeft = 2,
};

// One receiver's presence in a gameplay trigger: its state and the receiver,
// held weakly (a receiver destroyed meanwhile reads null).
struct DravonTriggerPresence
{
    u32 state = kTriggerPresenceEntered;
    SafePointer<DravonGameEntity> receiver;
};

// The delegate a gameplay trigger owns: the trigger's reports go to its
// HandleEnter and HandleExit; a clearing is an exit of every recorded
// receiver.
class DravonTriggerGameplayDelegate
    : public RTTIReflected<DravonTriggerGameplayDelegate, EntityGameplayDelegate>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTriggerGameplayDelegate";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonTriggerGameplayDelegate>&) {}

    // `trigger` owns the delegate and outlives it.
    explicit DravonTriggerGameplayDelegate(DravonTriggerEntity* trigger) : m_trigger(trigger) {}

    void OnTriggerEnter(Entity* entity) override;
    void OnTriggerExit(Entity* entity) override;
    void OnTriggerCleared() override;

private:
    DravonTriggerEntity* m_trigger;
};

// The gameplay trigger placed in scenes (template kind 774). While a game
// entity is inside, its receiver (the game entity named
// `OverrideReceiverName`, else the entering entity itself) carries the
// trigger's tags and animation tags, and integer counters on the receiver's
// AI blackboard tell its behaviour what happens:
//  - `OnEnterMessage` is a one-step pulse: raised when the receiver's record
//    becomes entered, lowered at the next UpdatePresence;
//  - `OnLeaveMessage` the same for the record becoming left;
//  - `OnStayMessage` counts: one up per enter, one down per exit of a record
//    that was entered or staying.
// A dweller that is no guest also switches the ambient condition tags
// "exterior" and "ambientalt" that the template's `AnimationTags` name. With
// `EventOnEnter` the first game entity up the entering entity's parent
// chain (the entity itself first) is told through OnEnterTrigger.
//
// The running scene lists the trigger, prewarms its effects when it takes
// it, and calls UpdatePresence once per step. Records are not saved: a
// loaded trigger starts with none. Main thread only; the handlers re-check
// what they hold, since the game entities' hooks may destroy entities.
class DravonTriggerEntity : public RTTIReflected<DravonTriggerEntity, TriggerEntity>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTriggerEntity";
    static void RegisterRTTI(RTTIClassBuilder<DravonTriggerEntity>& builder);

    // Installs its owned delegate.
    DravonTriggerEntity();
    ~DravonTriggerEntity() override;

    // The gameplay trigger behind `entity`: null unless it is one.
    static DravonTriggerEntity* From(Entity* entity);
    // The template as a gameplay trigger template; null when it is none.
    const DravonTriggerTemplate* GetTriggerTemplate() const;

    // `entity` came into the trigger or left it (see the class comment).
    // Entities that are no game entities take part only in the parent walk
    // of `EventOnEnter`.
    void HandleEnter(Entity* entity);
    void HandleExit(Entity* entity);
    // The one-step pulses of the records entered or left since the last
    // call are lowered; entered records become staying, left ones are
    // removed (the last record moves into the gap), and so are staying ones
    // whose receiver is gone. The blackboard steps go to the override
    // receiver when there is one, else to the record's receiver, and are
    // skipped when that is gone.
    void UpdatePresence();
    // The receiving game entity for `entity`: the entity named
    // `OverrideReceiverName` when it is a game entity, else `entity` as a
    // game entity (null when it is none).
    DravonGameEntity* GetReceiver(Entity* entity) const;

    // The trigger's own tags: added unless the same name is there, removed
    // wherever it is (keeping the order), tested by name identity.
    void AddTag(const NameString& tag);
    void RemoveTag(const NameString& tag);
    bool HasTag(const NameString& tag) const;

    // With the tag "ArdenhallDLC": each direct child that is a special effect
    // advances by kPrewarmSeconds, so that its effect shows as long running.
    // Nothing without the tag.
    void PrewarmEffects();
    static constexpr float kPrewarmSeconds = 20.0f;

    const DynarraySafe<DravonTriggerPresence>& GetPresence() const { return m_presence; }
    bool GetEventOnEnter() const { return m_eventOnEnter; }
    void SetEventOnEnter(bool on) { m_eventOnEnter = on; }
    const NameString& GetOnEnterMessage() const { return m_onEnterMessage; }
    void SetOnEnterMessage(const NameString& name) { m_onEnterMessage = name; }
    const NameString& GetOnLeaveMessage() const { return m_onLeaveMessage; }
    void SetOnLeaveMessage(const NameString& name) { m_onLeaveMessage = name; }
    const NameString& GetOnStayMessage() const { return m_onStayMessage; }
    void SetOnStayMessage(const NameString& name) { m_onStayMessage = name; }
    const NameString& GetOverrideReceiverName() const { return m_overrideReceiverName; }
    void SetOverrideReceiverName(const NameString& name) { m_overrideReceiverName = name; }
    const DynarraySafe<NameString>& GetAnimationTags() const { return m_animationTags; }
    DynarraySafe<NameString>& GetAnimationTags() { return m_animationTags; }
    const DynarraySafe<NameString>& GetTags() const { return m_tags; }

private:
    // The game entity named `OverrideReceiverName`; null when the name is
    // empty or names no game entity.
    DravonGameEntity* FindOverrideReceiver() const;
    // The trigger's and the template's tags on the receiver, added when it
    // comes in, removed when it goes.
    void ApplyReceiverTags(const SafePointer<DravonGameEntity>& receiver, bool entering);
    // The same for the animation tags on the receiver's collidable mesh.
    void ApplyMeshTags(const SafePointer<DravonGameEntity>& receiver, bool entering);
    // The ambient condition tags a non-guest dweller switches.
    void SwitchAmbientTags(DravonGameEntity& entity, bool entering);
    // The first game entity from `entity` up its parent chain hears
    // OnEnterTrigger.
    void TellEnteringGameEntity(Entity* entity);

    bool m_eventOnEnter = false;
    NameString m_onEnterMessage;
    NameString m_onLeaveMessage;
    NameString m_onStayMessage;
    NameString m_overrideReceiverName;
    DynarraySafe<NameString> m_animationTags;
    DynarraySafe<NameString> m_tags;
    DynarraySafe<DravonTriggerPresence> m_presence;
};
