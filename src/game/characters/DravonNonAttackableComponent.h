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

// The protection's state in a running game: whether the first-time text has
// been used.
class DravonNonAttackableComponent : public RTTIReflected<DravonNonAttackableComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonNonAttackableComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonNonAttackableComponent>& builder);

    explicit DravonNonAttackableComponent(DravonNonAttackableComponentConfig* config);

    bool m_isEverUsed = false;
};
