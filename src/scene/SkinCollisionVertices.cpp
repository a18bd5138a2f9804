/*
 * Skins collision vertices on the CPU: each vertex's position is decoded, its bone matrices are
 * blended by weight, and the blended matrix is applied once. The output is three tightly packed
 * floats per vertex, whatever the input stride.
 */
#include "scene/SkinCollisionVertices.h"

#include "renderer/meshes/MeshRayTest.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"

#include <cstring>

namespace collisionskinning
{
using Lanes = float __attribute__((vector_size(16)));

constexpr u32 kInfluences = 4;
// Three rows of four floats per bone, the fourth of each row being the translation.
constexpr u32 kPaletteFloats = 12;

inline Lanes Load(const float* values)
{
    Lanes lanes;
    std::memcpy(&lanes, values, sizeof(lanes));
    return lanes;
}

// Needs a w of 1 in the point for the translation to count in full.
inline float Dot4(Lanes a, Lanes b)
{
    const Lanes product = a * b;
    return (product[0] + product[1]) + (product[2] + product[3]);
}
} // namespace collisionskinning

bool SkinCollisionVertices(u32 format, const u8* data, u32 stride, u32 vertexCount, const float* palette,
                           u32 paletteCount, const Vector& decodeOffset, const Vector& decodeScale,
                           float* out)
{
    using namespace collisionskinning;
    const bool packed = (format & kMeshCollisionPositionsShort4N) != 0;
    const u32 positionBytes = packed ? 8 : 12;
    // A vertex is a position, four bone bytes and four weight bytes, so the stride must be at
    // least 16 packed or 20 unpacked. Null buffers are accepted only for zero vertices.
    if ((format & kMeshCollisionBlendData) == 0 || stride < positionBytes + 2 * kInfluences ||
        (vertexCount != 0 && (data == nullptr || out == nullptr)))
        return false;

    for (u32 v = 0; v < vertexCount; ++v)
    {
        const u8* vertex = data + static_cast<size_t>(v) * stride;
        Vector position;
        if (packed)
        {
            position = DecodePackedPosition(vertex, decodeOffset, decodeScale);
        }
        else
        {
            float stored[3];
            std::memcpy(stored, vertex, sizeof(stored));
            position = Vector(stored[0], stored[1], stored[2], 1.0f);
        }
        const u8* bones = vertex + positionBytes;
        const u8* weights = bones + kInfluences;

        // The weighted sum of the bones' rows, applied once.
        Lanes rows[3] = {};
        for (u32 k = 0; k < kInfluences; ++k)
        {
            // Influences must be stored without gaps: weights 128, 0, 127, 0 would end after the
            // first.
            if (k > 0 && weights[k] == 0)
                break;
            // A skipped bone's weight is not shared among the others; if none remains, the vertex
            // lands at the origin.
            if (bones[k] >= paletteCount || palette == nullptr)
                continue;
            const Lanes weight = Lanes{1.0f, 1.0f, 1.0f, 1.0f} * (static_cast<float>(weights[k]) / 255.0f);
            const float* bone = palette + static_cast<size_t>(bones[k]) * kPaletteFloats;
            for (u32 r = 0; r < 3; ++r)
                rows[r] += Load(bone + r * 4) * weight;
        }
        const Lanes point = Load(&position.x);
        float* skinned = out + static_cast<size_t>(v) * 3;
        skinned[0] = Dot4(rows[0], point);
        skinned[1] = Dot4(rows[1], point);
        skinned[2] = Dot4(rows[2], point);
    }
    return true;
}
