#pragma once
#include "platform/Types.h"

// The particle system and special-effect definitions' device-bound data,
// rebuilt when the options menus need a new rendering device. Every live
// particle system definition takes part; the effect contexts come with the
// effects themselves, and until then that pass visits nothing. Main thread.
namespace EffectDefinitions
{
// Rebuilds the resources (shaders, texture or mesh) of every particle
// system definition with finished loads; answers how many it visited.
u32 ReloadParticleTextures();
// Rebuilds the contexts of every effect definition; answers how many.
u32 RebuildContexts();
} // namespace EffectDefinitions
