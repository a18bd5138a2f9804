#pragma once
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A template named in memory, as the template manager names loaded ones.
struct NamedTemplate : EntityTemplate
{
    using Resource::SetResourceName;
};

// A manager with a first scene over a 200 x 200 world, and templates made in
// memory.
class ManagerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 0.0f), Vector(100.0f, 10.0f, 100.0f, 0.0f), 10.0f));
    }
    void TearDown() override { Manager.Close(); }

    EntityTemplate* MakeTemplate(const char* name, const char* luaClass = nullptr, u32 passes = 0)
    {
        auto entityTemplate = std::make_unique<NamedTemplate>();
        entityTemplate->SetResourceName(name);
        if (luaClass)
        {
            EXPECT_TRUE(entityTemplate->SetPropertyFromString("Lua class", luaClass));
        }
        EXPECT_TRUE(entityTemplate->SetPropertyFromString("Initialization pass count",
                                                          std::to_string(passes).c_str()));
        Templates.push_back(std::move(entityTemplate));
        return Templates.back().get();
    }

    Entity* Create(EntityTemplate* entityTemplate, Entity* parent = nullptr, u32 flags = 0)
    {
        return Manager._CreateEntity(entityTemplate, parent, Matrix::ONE, flags, SafePointer<Player>());
    }
    Entity* CreateInGame(EntityTemplate* entityTemplate, Entity* parent = nullptr, u32 flags = 0)
    {
        return Manager._CreateEntityInGame(entityTemplate, parent, Matrix::ONE, flags, SafePointer<Player>());
    }

    // Declared first, destroyed last: entities hold uses of the templates.
    std::vector<std::unique_ptr<EntityTemplate>> Templates;
    EntityManager Manager;
};
