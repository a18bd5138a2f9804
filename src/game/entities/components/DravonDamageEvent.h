#pragma once
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class Entity;

// How a hit was dealt (DravonDamageEvent::HitKind).
enum DravonHitKind : i32
{
    DRAVON_HIT_OTHER = 0,
    DRAVON_HIT_SHOT = 1,
    DRAVON_HIT_INSTANT_KILL = 2,
    DRAVON_HIT_BACK_ATTACK = 3,
    DRAVON_HIT_CLOSE_COMBAT = 4,
};

// The payload of DRAVON_EVENT_REDUCEHP: one hit on the entity. Senders fill
// it; the health component (DravonHPComponent) answers Killed. One record is
// shared by every listener of the event on the entity, so listeners after
// the health component see the answer.
struct DravonDamageEvent
{
    // Hit points to remove; 0 or less removes nothing.
    float Damage = 0.0f;
    // Who hit; may be empty.
    SafePointer<Entity> Attacker;
    bool Critical = false;
    i32 HitKind = DRAVON_HIT_OTHER;
    float CooldownTime = 0.0f;
    // The victim was hit behind cover.
    bool InCover = false;
    // 1: hit from the front; any other value: from the back.
    i32 ShotSide = 0;
    // Health drops to 0 whatever the damage.
    bool InstantKill = false;
    // Answer: this hit killed the entity.
    bool Killed = false;
    // The sender already gave the hit feedback.
    bool EffectsAlreadyRaised = false;
    // Played instead of the generated hit animation; empty by default.
    NameString HitAnimation;
    // Copied into the hit animation's suffer request.
    bool SufferFlag = false;
    // Passed to the entity's Die when the hit kills.
    bool DeathAnimationFlag = false;
    // Degrees; passed to the entity's Die when the hit kills.
    float HitDirection = 0.0f;
};
