#include "renderer/meshes/MeshTemplateRenderingData.h"

#include "reflection/NameCompare.h"

namespace
{
const RTTIRegistration<MeshTemplateRenderingData> s_meshTemplateRenderingDataRegistration;
} // namespace

MeshTemplateRenderingData::MeshTemplateRenderingData()
{
    m_vertexDeclarationDesc.Init();
    m_instancingDeclarationDesc.Init();
}

MeshTemplateRenderingData::~MeshTemplateRenderingData()
{
    delete[] m_collisionVertices;
    delete[] m_collisionIndices;
}

bool MeshTemplateRenderingData::LoadBinary(SolidReader& reader, u32 version, const char* templateName)
{
    (void)reader;
    (void)version;
    (void)templateName;
    return false;
}

bool MeshTemplateRenderingData::SaveBinary(Dynarray<u8>& out, u32 modeFlags)
{
    (void)out;
    (void)modeFlags;
    return false;
}

void MeshTemplateRenderingData::OnDataLoaded()
{
    MarkReady();
}

void MeshTemplateRenderingData::PrepareForDeletion(bool renderTask, bool wait)
{
    (void)renderTask;
    (void)wait;
    for (MeshShaderPreset& preset : m_shaderPresets)
    {
        for (MeshMaterial& material : preset.m_materials)
            material.ReleaseResources();
    }
}

void MeshTemplateRenderingData::RenderThreadHook()
{
    delete this;
}

void MeshTemplateRenderingData::ReselectAllShaders() {}

void MeshTemplateRenderingData::AddResourceFlags(u32 flags)
{
    for (MeshShaderPreset& preset : m_shaderPresets)
    {
        for (MeshMaterial& material : preset.m_materials)
            material.AddResourceFlags(flags);
    }
}

u32 MeshTemplateRenderingData::GetOutlineMask(i32 presetIndex) const
{
    const MeshShaderPreset* preset = GetShaderPreset(presetIndex);
    return preset != nullptr ? preset->m_outlineMask : 0;
}

const MeshShaderPreset* MeshTemplateRenderingData::GetShaderPreset(i32 presetIndex) const
{
    return presetIndex >= 0 && presetIndex < m_shaderPresets.Size() ? &m_shaderPresets[presetIndex] : nullptr;
}

i32 MeshTemplateRenderingData::FindShaderPresetNoCase(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (i32 i = 0; i < m_shaderPresets.Size(); ++i)
    {
        if (CompareNamesNoCase(m_shaderPresets[i].m_name.c_str(), name) == 0)
            return i;
    }
    return -1;
}

void MeshTemplateRenderingData::_BuildCollisionVertices(const VertexDeclarationDesc& declaration,
                                                        const u8* vertexData, u32 vertexCount)
{
    (void)declaration;
    (void)vertexData;
    (void)vertexCount;
}

void MeshTemplateRenderingData::CreatePipelineStates() {}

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
