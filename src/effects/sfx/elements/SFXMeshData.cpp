/*
 * Works out the passes a mesh takes part in as a bit mask, and finds a shader preset by trying a
 * chain of names until one matches.
 */
#include "effects/sfx/elements/SFXMeshData.h"

#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/MeshEntity.h"
#include "scene/templates/MeshTemplate.h"

namespace sfxmesh
{
u32 PassMaskOf(const MeshTemplateRenderingData& data, bool withOutlines)
{
    // A mesh with forward and outlines switched on gives 0x31, or 0x11 when outlines are not asked
    // for.
    u32 mask = 0x10;
    if (data.m_drawnInForwardPass != 0)
        mask |= 0x1;
    if (data.m_drawnInGBufferPass != 0)
        mask |= 0x2;
    if (data.m_drawnInSolidNonDeferredPass != 0)
        mask |= 0x8;
    if (withOutlines && data.m_hasOutlines != 0)
        mask |= 0x20;
    return mask;
}

i32 FindShaderPresetIndex(const MeshTemplate& mesh, const NameString& name, bool withForced)
{
    i32 index = mesh.FindShaderPreset(name);
    if (index < 0 && withForced)
        index = mesh.FindShaderPreset(MeshEntity::GetForcedShaderPreset());
    if (index < 0)
        index = mesh.FindShaderPreset(MeshEntity::GetDefaultShaderPresetName());
    // The result is never negative, so 0 can also mean that no name matched.
    return index < 0 ? 0 : index;
}
} // namespace sfxmesh
