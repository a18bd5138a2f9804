/*
 * Queues debug drawing of the template's current detail level, either shaded with presets or as a
 * wireframe. Both methods return false only when there is no current mesh data; without a queue
 * they draw nothing and still return true.
 */
#include "core/math/Matrix.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/entities/DebugDrawQueue.h"
#include "scene/templates/MeshTemplate.h"

bool MeshTemplate::DrawDebug(const Matrix& matrix, const HDRColor& color, u32 flags, const char* name,
                             void* extra)
{
    if (m_currentMeshData == nullptr)
        return false;
    i32 shaderPreset = FindShaderPresetNoCase(name);
    // An unknown shader preset falls back to the first one, while an unknown or absent skinning
    // preset stays -1.
    if (shaderPreset < 0)
        shaderPreset = 0;
    const i32 skinningPreset =
        extra != nullptr ? FindSkinningPreset(NameString(static_cast<const char*>(extra))) : -1;
    if (DebugDrawQueue* queue = GetDebugDrawQueue())
    {
        Vector colour;
        color.ToLinearVector(colour);
        Matrix identity;
        identity.LoadIdentity();
        queue->DrawDebugMeshTemplate(m_currentMeshData, matrix, identity, GetStaticBounds(), colour,
                                     (flags & 0x4) != 0 ? 1 : 0, shaderPreset, skinningPreset);
    }
    return true;
}

bool MeshTemplate::DrawDebugSimple(const Matrix& matrix, u32 flags)
{
    if (m_currentMeshData == nullptr)
        return false;
    if (DebugDrawQueue* queue = GetDebugDrawQueue())
    {
        Vector colour(1.0f, 1.0f, 1.0f, 1.0f);
        // Flag 0x2 keeps plain white; otherwise the template's wireframe colour replaces it.
        if ((flags & 0x2) == 0)
            GetWireframeColor().ToLinearVector(colour);
        queue->DrawDebugMeshWireframe(m_currentMeshData, matrix, colour);
    }
    return true;
}
