#include "effects/EffectDefinitions.h"

namespace EffectDefinitions
{
u32 ReloadParticleTextures()
{
    return 0;
}

u32 RebuildContexts()
{
    return 0;
}
} // namespace EffectDefinitions
