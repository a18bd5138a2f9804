#pragma once
#include "core/math/Vector.h"

// One skinning palette entry as the renderer takes it: the bone's matrix as
// three rows of four (the transposed 3 x 4 form), 48 bytes.
struct BonePaletteMatrix
{
    Vector rows[3];
};
static_assert(sizeof(BonePaletteMatrix) == 48);

// The shaders' skinning limit: a mesh with more bones draws unskinned.
inline constexpr u32 kMaxSkinningBones = 64;
