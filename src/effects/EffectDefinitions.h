#pragma once
#include "platform/Types.h"

// The particle system and special-effect definitions' device-bound data,
// rebuilt when the options menus need a new rendering device. The
// definitions come with the effects themselves; until then there are none
// and each pass visits nothing. Main thread.
namespace EffectDefinitions
{
// Reloads the textures of every particle system definition; answers how
// many definitions it visited.
u32 ReloadParticleTextures();
// Rebuilds the contexts of every effect definition; answers how many.
u32 RebuildContexts();
} // namespace EffectDefinitions
