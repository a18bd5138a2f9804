#include "renderer/meshes/MeshTemplateRenderingData.h"

void MeshTemplateRenderingData::DrawPreset(const Matrix& world, const Vector& colorMultiplier, bool mirrored,
                                           u8 outlineState, i32 outlineOverride, i32 presetIndex,
                                           i32 skinningPresetIndex, const BonePaletteMatrix* bones,
                                           u32 boneCount, u32 kind, u32 passFlags, float visibility,
                                           float randomValue, const Dynarray<Vector>* materialColors)
{
    (void)world;
    (void)colorMultiplier;
    (void)mirrored;
    (void)outlineState;
    (void)outlineOverride;
    (void)presetIndex;
    (void)skinningPresetIndex;
    (void)bones;
    (void)boneCount;
    (void)kind;
    (void)passFlags;
    (void)visibility;
    (void)randomValue;
    (void)materialColors;
}

void MeshTemplateRenderingData::DrawShadow(const Matrix& world, bool mirrored, i32 presetIndex,
                                           i32 skinningPresetIndex, const BonePaletteMatrix* bones,
                                           u32 boneCount)
{
    (void)world;
    (void)mirrored;
    (void)presetIndex;
    (void)skinningPresetIndex;
    (void)bones;
    (void)boneCount;
}

bool MeshTemplateRenderingData::DrawOutlines(const Matrix& world, i32 presetIndex, i32 skinningPresetIndex,
                                             const BonePaletteMatrix* bones, u32 boneCount)
{
    (void)world;
    (void)presetIndex;
    (void)skinningPresetIndex;
    (void)bones;
    (void)boneCount;
    return false;
}

void MeshTemplateRenderingData::DrawEdges(const Matrix& matrix, const Vector& color,
                                          const BonePaletteMatrix* bones, u32 boneCount)
{
    (void)matrix;
    (void)color;
    (void)bones;
    (void)boneCount;
}
