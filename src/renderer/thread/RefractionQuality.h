#pragma once
#include "platform/Types.h"

// The refraction quality level the game chose: forward draws use a
// material's refraction variant only when the level is at least the
// material's threshold (2 for every loaded material). The game sets it on
// the main thread; the render thread reads it per draw (a frame-old value is
// fine). Until the game sets one it is 2, so refracting materials draw as
// authored.
inline constexpr u32 kDefaultRefractionQualityLevel = 2;

u32 GetRefractionQualityLevel();
void SetRefractionQualityLevel(u32 level);
