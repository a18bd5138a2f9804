#pragma once
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"
#include "scene/CompoundEntity.h"
#include "scene/mesh/MeshEntityScene.h"
#include "scene/templates/CompoundTemplate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// Compound entities built from templates made in memory and listed in the
// program's template directory under paths, as compound elements name them.
namespace compoundkit
{
struct NamedCompoundTemplate : CompoundTemplate
{
    using Resource::SetResourceName;
};

inline Vector At(float x, float y = 0.0f, float z = 0.0f)
{
    return Vector(x, y, z, 1.0f);
}

// An element named `name` (empty: unnamed) of the template at `path`, placed
// at `position`, with `children`.
inline CompoundTemplateElement Element(const char* name, const char* path, const Vector& position = At(0.0f),
                                       std::initializer_list<CompoundTemplateElement> children = {})
{
    CompoundTemplateElement element;
    element.m_name.Set(name);
    element.m_templateName.Set(path);
    element.m_locationMatrix = meshtest::At(position);
    for (const CompoundTemplateElement& child : children)
        element.m_children.Add(child);
    return element;
}

inline std::vector<std::string> Names(const Dynarray<Entity*>& entities)
{
    std::vector<std::string> names;
    for (const Entity* entity : entities)
        names.push_back(entity->GetName().c_str());
    return names;
}

// A mesh scene (`Base`, a meshtest::MeshScene) with a template directory.
// Mesh templates have the shader presets "Default", "Rusty" and "Clean" and a
// unit box.
template <class Base> class CompoundSceneOf : public Base
{
protected:
    using Base::Manager;

    void SetUp() override
    {
        Base::SetUp();
        ASSERT_TRUE(TemplateManager::Get().Init());
        ASSERT_NE(TemplateManager::Get().GetRootFolder(), nullptr);
    }
    void TearDown() override
    {
        // Entities first: a template in use stays loaded.
        Manager.Close();
        TemplateManager::Get().UnloadAll();
        Base::TearDown();
    }

    // A mesh template listed at `path`.
    MeshTemplate* MakeMesh(const char* path)
    {
        MeshTemplate* mesh = this->MakeTemplate(meshtest::MakeMeshData({"Default", "Rusty", "Clean"}), path);
        List(path, mesh);
        return mesh;
    }

    // A compound template listed at `path` with `elements`.
    CompoundTemplate* MakeCompound(const char* path, std::initializer_list<CompoundTemplateElement> elements)
    {
        auto made = std::make_unique<NamedCompoundTemplate>();
        made->SetResourceName(path);
        for (const CompoundTemplateElement& element : elements)
            made->GetElements().Add(element);
        CompoundTemplate* result = made.get();
        Compounds.push_back(std::move(made));
        List(path, result);
        return result;
    }

    // Lists `entityTemplate` in the directory at `path` ("Folder/Name") with
    // a GUID of its own. The directory's stub holds one reference, which it
    // gives back when the directory is unloaded.
    void List(const char* path, EntityTemplate* entityTemplate)
    {
        TemplateFolder* folder = TemplateManager::Get().GetRootFolder();
        const char* name = path;
        while (const char* separator = std::strchr(name, '/'))
        {
            const u32 length = static_cast<u32>(separator - name);
            TemplateFolder* sub = folder->FindSubfolder(name, length);
            if (sub == nullptr)
            {
                sub = new TemplateFolder(std::string(name, length).c_str(), folder);
                ASSERT_TRUE(folder->AddSubfolder(sub));
            }
            folder = sub;
            name = separator + 1;
        }
        SimpleGUID guid;
        guid.m_bytes[0] = 0xC0;
        guid.m_bytes[15] = static_cast<u8>(++m_listed);
        auto* stub = new EntityTemplateStub();
        stub->SetFileName(name);
        stub->SetGUID(guid);
        stub->SetTypeId(entityTemplate->GetTypeId());
        entityTemplate->SetGUID(guid);
        entityTemplate->AddRef();
        stub->AdoptTemplate(entityTemplate);
        ASSERT_TRUE(folder->AddStub(stub));
        ASSERT_TRUE(TemplateManager::Get().RegisterStub(stub));
    }

    CompoundEntity* Create(CompoundTemplate* compoundTemplate, u32 flags = 0)
    {
        Entity* entity =
            Manager._CreateEntity(compoundTemplate, nullptr, Matrix::ONE, flags, SafePointer<Player>());
        CompoundEntity* compound = CompoundEntity::From(entity);
        EXPECT_NE(compound, nullptr);
        return compound;
    }

    CompoundEntity* CreateInGame(CompoundTemplate* compoundTemplate)
    {
        Entity* entity =
            Manager._CreateEntityInGame(compoundTemplate, nullptr, Matrix::ONE, 0, SafePointer<Player>());
        CompoundEntity* compound = CompoundEntity::From(entity);
        EXPECT_NE(compound, nullptr);
        return compound;
    }

    static Dynarray<Entity*> PartsOf(const CompoundEntity* compound, bool nested = true)
    {
        Dynarray<Entity*> parts;
        compound->GetParts(parts, nested);
        return parts;
    }

    std::vector<std::unique_ptr<CompoundTemplate>> Compounds;

private:
    u32 m_listed = 0;
};

using CompoundScene = CompoundSceneOf<meshtest::MeshScene>;
} // namespace compoundkit
