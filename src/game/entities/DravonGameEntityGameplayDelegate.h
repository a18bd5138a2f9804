#pragma once
#include "core/weak/SafePointer.h"
#include "scene/entities/EntityGameplayDelegate.h"

class DravonGameEntity;

// The gameplay delegate a game entity makes for itself in Init and lends to
// its children that have none: the sound system's question about a sound
// entry playing at the entity (or at one of those children) goes to the game
// entity. The engine moves a delegate's owner to whichever entity it was last
// set on, so the delegate keeps its game entity in a weak pointer of its
// own; once that entity is gone the question keeps the caller's value.
// Main thread only.
class DravonGameEntityGameplayDelegate
    : public RTTIReflected<DravonGameEntityGameplayDelegate, EntityGameplayDelegate>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGameEntityGameplayDelegate";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonGameEntityGameplayDelegate>&) {}

    explicit DravonGameEntityGameplayDelegate(DravonGameEntity* entity);

    // The entity's GetSoundEntryVolumeMultiplier while the entity lives.
    void GetSoundEntryVolumeMultiplier(const NameString& entryName, float& multiplier) override;

    DravonGameEntity* GetGameEntity() const { return m_entity.Get(); }

private:
    SafePointer<DravonGameEntity> m_entity;
};
