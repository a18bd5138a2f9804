#include "effects/EffectDefinitions.h"

#include "effects/particles/ParticleSystem.h"

namespace EffectDefinitions
{
u32 ReloadParticleTextures()
{
    return ParticleSystem::ReloadAllResources();
}

u32 RebuildContexts()
{
    return 0;
}
} // namespace EffectDefinitions
