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
    _Register();
}

MeshTemplateRenderingData::~MeshTemplateRenderingData()
{
    _Unregister();
    delete[] m_collisionVertices;
    delete[] m_collisionIndices;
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
