#pragma once
#include "platform/Types.h"

// The particle system and special-effect definitions' device-bound data,
// rebuilt when the options menus need a new rendering device. Every live
// particle system definition and every live effect context takes part. Main
// thread.
namespace EffectDefinitions
{
// Rebuilds the resources (shaders, texture or mesh) of every particle
// system definition with finished loads; answers how many it visited.
u32 ReloadParticleTextures();
// Rebuilds every live context of every effect definition, keeping where
// each element was; answers how many contexts it rebuilt.
u32 RebuildContexts();
} // namespace EffectDefinitions
