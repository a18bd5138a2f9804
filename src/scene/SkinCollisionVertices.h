#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

// Skins the collision copy of a mesh's positions on the processor, for ray
// tests against an animated mesh.
//
// Each of the `vertexCount` vertices at `data` (`stride` bytes apart) starts
// with its position: three f32 (format bit 0x1), or with format bit 0x4 four
// SHORT4N values, normalised (negative / 32768, others / 32767) and decoded
// as value x `decodeScale` + `decodeOffset`. Four bone index bytes and four
// weight bytes follow the position. The skinned position is the sum over the
// influences of (weight / 255) x (bone matrix applied to (x, y, z, 1)): the
// first influence always counts, the following ones while their weight is
// not 0. An index at or beyond `paletteCount` adds nothing.
//
// `palette` holds per bone the three rows of its transposed 3 x 4 matrix
// (12 f32, as MeshHierarchyInstance keeps them). `out` receives three f32
// per vertex. False, nothing written, when the format has no blend data
// (0x2) or the stride cannot hold the position and the blend data.
bool SkinCollisionVertices(u32 format, const u8* data, u32 stride, u32 vertexCount, const float* palette,
                           u32 paletteCount, const Vector& decodeOffset, const Vector& decodeScale,
                           float* out);
