#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

class Entity;

// Behaviour that game code attaches to an entity: trigger volumes, ambient
// triggers and the game's own entity delegate derive from it. The hooks are
// empty here.
//
// An entity holds its delegate through a weak pointer and an owned flag (see
// Entity::SetGameplayDelegate): an owned delegate dies with the entity or
// when it is replaced; a borrowed one only loses its owner. Main thread only.
class EntityGameplayDelegate : public RTTIReflected<EntityGameplayDelegate, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "EntityGameplayDelegate";
    static void RegisterRTTI(RTTIClassBuilder<EntityGameplayDelegate>&) {}

    EntityGameplayDelegate() = default;
    ~EntityGameplayDelegate() override = default;
    EntityGameplayDelegate(const EntityGameplayDelegate&) = delete;
    EntityGameplayDelegate& operator=(const EntityGameplayDelegate&) = delete;

    // The entity the delegate is attached to; null while detached.
    Entity* GetOwner() const { return m_owner; }
    // Called by the entity when it attaches or detaches the delegate.
    void SetOwner(Entity* owner) { m_owner = owner; }

    // The owner is a topmost trigger: `entity` came into it, left it, or its
    // inside list was cleared (no exits are reported then).
    virtual void OnTriggerEnter(Entity* entity) { (void)entity; }
    virtual void OnTriggerExit(Entity* entity) { (void)entity; }
    virtual void OnTriggerCleared() {}
    // Three values that the game's entity delegate forwards to its owner's
    // game logic.
    virtual void OnGameLogicValues(i32 first, i32 second, i32 third)
    {
        (void)first;
        (void)second;
        (void)third;
    }
    // A sound entry named `entryName` plays at the owner: the factor its
    // volume is multiplied by, which the caller set to 1 first.
    virtual void GetSoundEntryVolumeMultiplier(const NameString& entryName, float& multiplier)
    {
        (void)entryName;
        (void)multiplier;
    }
    // The owner's targeting rotation started or stopped.
    virtual void OnProcTargetingAnimRotStart() {}
    virtual void OnProcTargetingAnimRotStop() {}

private:
    Entity* m_owner = nullptr;
};
