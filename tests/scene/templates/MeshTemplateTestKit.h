#pragma once
#include "core/math/Matrix.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/entities/DebugDrawQueue.h"
#include "scene/templates/MeshTemplate.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace meshtemplatetest
{
// Templates named in memory, as the template manager names loaded ones.
struct NamedMeshTemplate : MeshTemplate
{
    using Resource::SetResourceName;
};

// Root (no palette entry) -> Spine (palette 0) -> Head (palette 1), each
// bind matrix a translation up the Y axis: Root at 1, Spine 0.5 above it,
// Head `headOffset` above Spine.
inline MeshHierarchy* MakeSkeleton(float headOffset = 0.25f)
{
    MeshBone bones[3];
    bones[0].name.Set("Root");
    bones[1].name.Set("Spine");
    bones[1].parent = 0;
    bones[1].paletteIndex = 0;
    bones[2].name.Set("Head");
    bones[2].parent = 1;
    bones[2].paletteIndex = 1;
    Matrix bind[3];
    bind[0].LoadTranslation(0.0f, 1.0f, 0.0f);
    bind[1].LoadTranslation(0.0f, 0.5f, 0.0f);
    bind[2].LoadTranslation(0.0f, headOffset, 0.0f);
    Matrix palette[2];
    palette[0].LoadIdentity();
    palette[1].LoadIdentity();
    auto* hierarchy = new MeshHierarchy();
    EXPECT_TRUE(hierarchy->SetSkeleton(bones, bind, 3, palette, 2));
    return hierarchy;
}

// Mesh data with shader presets "Default" and "Blue" and one skinning preset
// "Skin".
inline MeshTemplateRenderingData* MakeMeshData()
{
    auto* data = new MeshTemplateRenderingData();
    MeshShaderPreset preset;
    preset.m_name.Set("Default");
    data->m_shaderPresets.Add(preset);
    preset.m_name.Set("Blue");
    data->m_shaderPresets.Add(preset);
    MeshSkinningPreset skinning;
    skinning.m_name.Set("Skin");
    data->m_skinningPresets.Add(skinning);
    return data;
}

// Records the mesh draws it is asked for.
class RecordingMeshDrawQueue : public DebugDrawQueue
{
public:
    struct Draw
    {
        bool Wireframe;
        const MeshTemplateRenderingData* Mesh;
        Matrix World;
        Matrix Second;
        BoundingBox4 Bounds;
        Vector Colour;
        u8 Flag;
        i32 ShaderPreset;
        i32 SkinningPreset;
    };
    void DrawDebugBoxEx(const Vector&, const Vector&, const Matrix&, const Vector&, u8, u8) override {}
    void DrawDebugMeshTemplate(const MeshTemplateRenderingData* mesh, const Matrix& world,
                               const Matrix& second, const BoundingBox4& bounds, const Vector& colour,
                               u8 flag, i32 shaderPreset, i32 skinningPreset) override
    {
        Draws.push_back({false, mesh, world, second, bounds, colour, flag, shaderPreset, skinningPreset});
    }
    void DrawDebugMeshWireframe(const MeshTemplateRenderingData* mesh, const Matrix& world,
                                const Vector& colour) override
    {
        Draws.push_back({true, mesh, world, Matrix(), BoundingBox4(), colour, 0, -1, -1});
    }
    std::vector<Draw> Draws;
};

class InstalledMeshDrawQueue
{
public:
    InstalledMeshDrawQueue() { SetDebugDrawQueue(&Queue); }
    ~InstalledMeshDrawQueue() { SetDebugDrawQueue(nullptr); }
    RecordingMeshDrawQueue Queue;
};

// Sets the process-wide mesh detail level for one test.
class ScopedGlobalDetailLevel
{
public:
    explicit ScopedGlobalDetailLevel(i32 level) : m_previous(GetGlobalMeshDetailLevel())
    {
        SetGlobalMeshDetailLevel(level);
    }
    ~ScopedGlobalDetailLevel() { SetGlobalMeshDetailLevel(m_previous); }

private:
    i32 m_previous;
};

// Runs the render tasks still pending when it goes out of scope: declared
// before a mesh entity, it lets the entity's context release reach the
// stream's handler, which deletes the context.
class RunPendingRenderTasksAtExit
{
public:
    RunPendingRenderTasksAtExit() = default;
    ~RunPendingRenderTasksAtExit() { RenderTaskStream::FlushTasks(true); }
    RunPendingRenderTasksAtExit(const RunPendingRenderTasksAtExit&) = delete;
    RunPendingRenderTasksAtExit& operator=(const RunPendingRenderTasksAtExit&) = delete;
};
} // namespace meshtemplatetest
