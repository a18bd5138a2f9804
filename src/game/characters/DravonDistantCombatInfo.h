#pragma once

class DravonGameEntity;

// DRAVON_EVENT_CALCULATEDISTANTCOMBAT: a ranged shot of the receiver at
// `Target`. The sender sets the target and presets the answers; the
// shooter's combat component fills them (DravonCombatComponent::
// GetShotProbability).
struct DravonDistantCombatInfo
{
    DravonGameEntity* Target = nullptr;
    // Within ["Min HitProb", "Max HitProb"].
    float HitProbability = 0.0f;
    float Damage = 0.0f;
    // The damage as a share of the target's maximum hit points or of the
    // shooter's full damage (skull mode), 0 to 1.
    float DamageFraction = 0.0f;
    // The target plays a hit reaction.
    bool HitReaction = false;
    // The hit cannot be critical (skull mode: a gray skull).
    bool NoCritical = false;
};
