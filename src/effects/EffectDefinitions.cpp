/*
 * Forwards each rebuild request to the class that holds the definitions and returns its count
 * unchanged.
 */
#include "effects/EffectDefinitions.h"

#include "effects/particles/ParticleSystem.h"
#include "effects/sfx/SFXDefinition.h"

namespace EffectDefinitions
{
u32 ReloadParticleTextures()
{
    return ParticleSystem::ReloadAllResources();
}

u32 RebuildContexts()
{
    return SFXDefinition::RebuildAllContexts();
}
} // namespace EffectDefinitions
