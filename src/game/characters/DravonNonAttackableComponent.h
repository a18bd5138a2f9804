#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One story event that ends an entity's protection from attack. A plain
// record embedded by value.
class DravonNonAttackableComponentEventsConfig
    : public RTTIReflected<DravonNonAttackableComponentEventsConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonNonAttackableComponentEventsConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonNonAttackableComponentEventsConfig>& builder);

    NameString m_turnOffOnEvent;
    NameString m_turnOffOnEventGroup;
};

// An entity that may not be attacked while its component is active (it then
// carries the tag "UNATTACKABLE"): what the player is told on trying, and the
// events or the tag that end the protection.
class DravonNonAttackableComponentConfig
    : public RTTIReflected<DravonNonAttackableComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonNonAttackableComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonNonAttackableComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonNonAttackableComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // Text keys: shown on an attempt to attack, and the first time.
    NameString m_attackAttemptText;
    NameString m_firstTimeText;
    // Any of these events ends the protection.
    DynarraySafe<DravonNonAttackableComponentEventsConfig> m_turnOffEvents;
    // A tag of the entity that ends the protection.
    NameString m_turnOffOnTag;
};

class DravonGameEntity;

// The protection of a character or object from the player's attack orders.
// Every time the component joins a host the entity gets the tag
// "UNATTACKABLE", which the dweller controller honours: an attack or
// close-combat order on such an entity is refused, and the ordered dweller
// says the attack-attempt text instead (TakeAttackAttemptText). On each
// DRAVON_EVENT_UPDATE while the tag is there, the first of "TurnOffEvents"
// that the diary holds (an entry with an empty group or event name never
// counts), or the entity carrying "TurnOffOnTag", takes the tag away for
// good within the scene. The first time the entity is seen the selected
// dweller may remark on it (SayFirstTimeTextOnSight).
//
// IsEverUsed turns true at the first text taken, either one, and never
// back, so the first-time text is said at most once and never after an
// attack attempt. The class row keeps it out of saved games.
class DravonNonAttackableComponent : public RTTIReflected<DravonNonAttackableComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonNonAttackableComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonNonAttackableComponent>& builder);

    static constexpr const char* kUnattackableTag = "UNATTACKABLE";

    // `config` may be null: no texts, and only removing the tag by hand
    // ends the protection.
    explicit DravonNonAttackableComponent(DravonNonAttackableComponentConfig* config);

    // The base subscription, then the tag "UNATTACKABLE" on the entity.
    void OnAddToHost(DravonComponentHost& host) override;
    // DRAVON_EVENT_UPDATE: the end of the protection, as the class says.
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    // Marks the component used and answers "AttackAttemptText" (empty for
    // none: the order is still refused, silently).
    NameString TakeAttackAttemptText();
    // Marks the component used and answers "FirstTimeText".
    NameString TakeFirstTimeText();
    bool IsEverUsed() const { return m_isEverUsed; }

    // The sight update's remark on `seen`: when it has this component that
    // was never used, the component's first-time text is taken and, when
    // it is not empty, the selected dweller (if any) says it.
    static void SayFirstTimeTextOnSight(DravonGameEntity& seen);

    // Reflected ("IsEverUsed").
    bool m_isEverUsed = false;

private:
    void EndProtectionWhenAllowed(DravonGameEntity& entity) const;

    DravonNonAttackableComponentConfig* m_protectionConfig = nullptr;
};
