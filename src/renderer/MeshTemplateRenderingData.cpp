/*
 * Frees a mesh detail level's collision copies, passes resource flags on to its materials'
 * textures and finds shader presets by name. The walks are linear, in array order.
 */
#include "renderer/MeshTemplateRenderingData.h"

#include "reflection/NameCompare.h"
#include "resources/ResourceManager.h"

MeshTemplateRenderingData::~MeshTemplateRenderingData()
{
    // Both arrays must come from new[]; either may still be null, which delete[] ignores.
    delete[] m_collisionVertices;
    delete[] m_collisionIndices;
}

void MeshTemplateRenderingData::Destroy(MeshTemplateRenderingData* data)
{
    delete data;
}

void MeshTemplateRenderingData::AddResourceFlags(u32 flags)
{
    ResourceManager& manager = ResourceManager::Get();
    for (i32 p = 0; p < m_shaderPresets.Size(); ++p)
    {
        const DynarraySafe<MeshMaterial>& materials = m_shaderPresets[p].m_materials;
        for (i32 m = 0; m < materials.Size(); ++m)
        {
            // A slot without a texture is null and skipped; a texture used by several materials is
            // passed on once per use.
            for (Resource* texture : materials[m].m_textures)
            {
                if (texture != nullptr)
                    manager.AddResourceFlags(texture, flags);
            }
        }
    }
}

bool MeshTemplateRenderingData::TestRay(const Vector& from, const Vector& to, u32 flags, Vector& hitPoint,
                                        Vector& hitNormal) const
{
    (void)from;
    (void)to;
    (void)flags;
    (void)hitPoint;
    (void)hitNormal;
    return false;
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
