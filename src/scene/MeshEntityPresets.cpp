/*
 * Selects which shader and skinning preset a mesh entity renders with, by name, and posts the
 * resulting index to its rendering context. m_shaderPresetName keeps the entity's lasting choice,
 * while the temporary setters change only the applied index, so the lasting choice can be restored
 * from the name. A custom preset per entity takes precedence in calls that set flag bit 1. All
 * shader changes end in ApplyShaderPreset, which also refreshes the material colours.
 */
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "resources/templates/TemplateManager.h"
#include "scene/MeshEntity.h"
#include "scene/rendering/MeshEntityRenderingContext.h"
#include "scene/templates/MeshTemplate.h"

// Shader and skinning presets. Lookups by interned name compare the names'
// pool entries; lookups by text ignore case. Both go through the template,
// which answers -1 without current mesh data.

namespace
{
// Being local to the function, the name is built on first use and does not depend on the order in
// which other files' statics are set up.
NameString& ForcedShaderPreset()
{
    static NameString s_forced;
    return s_forced;
}

// The live mesh entities, in live-entity order. Applying a preset posts to
// rendering contexts only, so the list cannot change under the walk.
template <class Visit> void ForEachLiveMesh(Visit visit)
{
    for (Entity* entity : GetLiveEntities())
    {
        if (!entity->IsKindOf(ENTITY_MESH))
            continue;
        if (MeshEntity* mesh = MeshEntity::From(entity))
            visit(*mesh);
    }
}
} // namespace

const NameString& MeshEntity::GetForcedShaderPreset()
{
    return ForcedShaderPreset();
}

// An unset or empty setting in the template manager falls back to the literal name Default.
NameString MeshEntity::GetDefaultShaderPresetName()
{
    const char* name = TemplateManager::GetDefaultShaderPreset();
    return NameString(name != nullptr && name[0] != '\0' ? name : "Default");
}

// Tries the given name, then the default one. The result can still be -1, which ApplyShaderPreset
// accepts.
i32 MeshEntity::ResolveShaderPreset(const NameString& name) const
{
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    if (meshTemplate == nullptr)
        return -1;
    const i32 index = meshTemplate->FindShaderPreset(name);
    return index >= 0 ? index : meshTemplate->FindShaderPreset(GetDefaultShaderPresetName());
}

// A negative index asks for the default preset. If the default is found at 3, then 3 is applied;
// if it is missing as well, 0 is used, so the stored index is never negative.
void MeshEntity::ApplyShaderPreset(i32 index)
{
    if (index < 0)
    {
        const MeshTemplate* meshTemplate = GetMeshTemplate();
        index = meshTemplate != nullptr ? meshTemplate->FindShaderPreset(GetDefaultShaderPresetName()) : -1;
    }
    m_shaderPresetIndex = static_cast<u8>(index > 0 ? index : 0);
    if (MeshEntityRenderingContext* context = GetMeshRenderingContext())
    {
        context->PostShaderPreset(m_shaderPresetIndex);
        // The colours are read through m_shaderPresetIndex, so this must follow the assignment
        // above.
        RefreshMaterialColors();
    }
}

void MeshEntity::SetShaderPreset(const NameString& name)
{
    // The name is stored even if the template lacks it, so it can be resolved again later, for
    // instance by ReturnAllMeshesToDefaultShaderPreset.
    m_shaderPresetName = name;
    ApplyShaderPreset(ResolveShaderPreset(name));
}

bool MeshEntity::HasShaderPreset(const NameString& name) const
{
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    return meshTemplate != nullptr && meshTemplate->FindShaderPreset(name) >= 0;
}

// Only remembers the index; nothing changes on screen until a call with flag bit 1 applies it. A
// name that is not found clears an earlier custom preset.
i32 MeshEntity::SetCustomTemporaryShaderPreset(const char* name)
{
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    const i32 index = meshTemplate != nullptr ? meshTemplate->FindShaderPresetNoCase(name) : -1;
    // kNoCustomShaderPreset marks an empty slot, so an index that reaches it cannot be stored and
    // counts as not found.
    m_customShaderPresetIndex =
        index >= 0 && index < kNoCustomShaderPreset ? static_cast<u8>(index) : kNoCustomShaderPreset;
    return m_customShaderPresetIndex != kNoCustomShaderPreset ? index : -1;
}

// Leaves m_shaderPresetName alone, which is what makes the change temporary. The text lookup
// ignores case, unlike the fallback to the default, which goes by interned name.
void MeshEntity::TemporarySetShaderPreset(const char* name, u32 flags)
{
    if (m_customShaderPresetIndex != kNoCustomShaderPreset && (flags & 1) != 0)
    {
        ApplyShaderPreset(m_customShaderPresetIndex);
        return;
    }
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    i32 index = meshTemplate != nullptr ? meshTemplate->FindShaderPresetNoCase(name) : -1;
    if (index < 0 && meshTemplate != nullptr)
        index = meshTemplate->FindShaderPreset(GetDefaultShaderPresetName());
    ApplyShaderPreset(index);
}

// Follows the same precedence as TemporarySetShaderPreset, but finds the preset by interned name.
void MeshEntity::ApplyShaderPresetByName(const NameString& name, u32 flags)
{
    if (m_customShaderPresetIndex != kNoCustomShaderPreset && (flags & 1) != 0)
    {
        ApplyShaderPreset(m_customShaderPresetIndex);
        return;
    }
    ApplyShaderPreset(ResolveShaderPreset(name));
}

void MeshEntity::TemporarySetShaderPresetForAllMeshes(const char* name, u32 flags)
{
    ForcedShaderPreset().Set(name);
    const NameString forced = ForcedShaderPreset();
    ForEachLiveMesh(
        [&](MeshEntity& mesh)
        {
            if (mesh.m_customShaderPresetIndex != kNoCustomShaderPreset && (flags & 1) != 0)
            {
                mesh.ApplyShaderPreset(mesh.m_customShaderPresetIndex);
                return;
            }
            const MeshTemplate* meshTemplate = mesh.GetMeshTemplate();
            const i32 index = meshTemplate != nullptr ? meshTemplate->FindShaderPreset(forced) : -1;
            // There is no fallback to the default here: a mesh whose template lacks the forced
            // preset keeps the one it has.
            if (index >= 0)
                mesh.ApplyShaderPreset(index);
        });
}

void MeshEntity::ReturnAllMeshesToDefaultShaderPreset()
{
    ForcedShaderPreset().Clear();
    // Each mesh goes back to the preset named by its own m_shaderPresetName, and to the default
    // only if that name cannot be found.
    ForEachLiveMesh([](MeshEntity& mesh)
                    { mesh.ApplyShaderPreset(mesh.ResolveShaderPreset(mesh.m_shaderPresetName)); });
}

void MeshEntity::SetSkinningPreset(const NameString& name)
{
    m_skinningPresetName = name;
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    m_skinningPresetIndex = meshTemplate != nullptr ? meshTemplate->FindSkinningPreset(name) : -1;
    // Skinning has no default to fall back on. An unknown name leaves the index at -1 and posts
    // nothing, so the context is not told of the change.
    if (m_skinningPresetIndex < 0)
        return;
    if (MeshEntityRenderingContext* context = GetMeshRenderingContext())
        context->PostSkinningPreset(m_skinningPresetIndex);
}
