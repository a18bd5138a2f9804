#pragma once
#include "rendercore/RenderTaskStream.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/rendering/MeshEntityRenderingContext.h"
#include "scene/templates/MeshTemplate.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace meshtest
{
// A mesh template named in memory, as the template manager names loaded
// ones.
struct NamedMeshTemplate : MeshTemplate
{
    using Resource::SetResourceName;
};

// Mesh data whose shader presets carry the given names, each with one plain
// white material, and skinning presets with the given names.
inline MeshTemplateRenderingData* MakeMeshData(std::initializer_list<const char*> shaderPresets,
                                               std::initializer_list<const char*> skinningPresets = {})
{
    auto* data = new MeshTemplateRenderingData();
    for (const char* name : shaderPresets)
    {
        MeshShaderPreset preset;
        preset.m_name = NameString(name);
        preset.m_materials.Add(MeshMaterial());
        data->m_shaderPresets.Add(preset);
    }
    for (const char* name : skinningPresets)
    {
        MeshSkinningPreset preset;
        preset.m_name = NameString(name);
        data->m_skinningPresets.Add(preset);
    }
    return data;
}

inline Matrix At(const Vector& position)
{
    Matrix location = Matrix::ONE;
    location.rows[3] = Vector(position.x, position.y, position.z, 1.0f);
    return location;
}

// A scene over -100..100 (cells of 10) whose render tasks run on this thread
// at each flush, with mesh templates made in memory. Entities belong to the
// manager; no preset stays forced after a test.
class MeshScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
    }
    void TearDown() override
    {
        MeshEntity::ReturnAllMeshesToDefaultShaderPreset();
        Manager.Close();
        Sync();
    }

    // A template whose level-0 mesh data is `meshData` (owned by it; null:
    // none).
    MeshTemplate* MakeTemplate(MeshTemplateRenderingData* meshData, const char* name = "Mesh")
    {
        auto made = std::make_unique<NamedMeshTemplate>();
        made->SetResourceName(name);
        made->SetTypeId(ENTITY_MESH);
        made->SetMeshData(0, meshData);
        MeshTemplate* result = made.get();
        Templates.push_back(std::move(made));
        return result;
    }

    MeshEntity* Place(MeshTemplate* meshTemplate, const Vector& position = Vector(0.0f, 0.0f, 0.0f, 1.0f),
                      u32 flags = 0)
    {
        Entity* entity =
            Manager._CreateEntity(meshTemplate, nullptr, At(position), flags, SafePointer<Player>());
        MeshEntity* mesh = MeshEntity::From(entity);
        EXPECT_NE(mesh, nullptr);
        return mesh;
    }

    MeshEntity* PlaceInGame(MeshTemplate* meshTemplate, const Vector& position)
    {
        Entity* entity =
            Manager._CreateEntityInGame(meshTemplate, nullptr, At(position), 0, SafePointer<Player>());
        MeshEntity* mesh = MeshEntity::From(entity);
        EXPECT_NE(mesh, nullptr);
        return mesh;
    }

    // Runs every posted render task.
    static void Sync() { RenderTaskStream::FlushTasks(true); }
    // How many render tasks `action` posts.
    template <class Action> static u64 TasksPostedBy(Action action)
    {
        Sync();
        const u64 before = RenderTaskStream::GetExecutedTaskCount();
        action();
        Sync();
        return RenderTaskStream::GetExecutedTaskCount() - before;
    }
    static MeshEntityRenderingContext* ContextOf(const MeshEntity* mesh)
    {
        return mesh->GetMeshRenderingContext();
    }

    // Declared first, destroyed last: entities hold uses of the templates.
    std::vector<std::unique_ptr<MeshTemplate>> Templates;
    EntityManager Manager;
};
} // namespace meshtest
