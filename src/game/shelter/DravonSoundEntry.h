#pragma once
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"

class DravonGameEntity;

// One live gameplay sound of the running scene, as characters hear it: how
// far it carries, where it sounds and who made it. The scene owns its
// entries (DravonScene::AddGameplaySound); others keep weak pointers, which
// read null once the sound has ended.
struct DravonSoundEntry : public SafePointerRoot
{
    // Heard within this distance (before the listener's own multiplier).
    float hearingRadius = 0.0f;
    Vector position = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    // Null once the entity is gone, or for a sound of nobody.
    SafePointer<DravonGameEntity> source;
};
