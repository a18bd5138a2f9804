/*
 * Opens the entity manager around each test and turns templates into named entities that scripts
 * reach through globals. The base set-up runs first because registering DestroyEntity needs its
 * Lua state. Spawn passes its result to SetGlobal, so it sets a global only for an entity that was
 * really made.
 */
#include "bindings/entities/EntityScriptScene.h"

#include "net/Player.h"
#include "script/ScriptCallInterface.h"

#include <lua.hpp>

namespace
{
struct NamedTemplate : EntityTemplate
{
    using Resource::SetResourceName;
};
} // namespace

void EntityScriptScene::SetUp()
{
    BoundHostTest::SetUp();
    ScriptCallInterface::Install(&m_calls);
    ASSERT_TRUE(
        m_manager.Init(Vector(-100.0f, -10.0f, -100.0f, 0.0f), Vector(100.0f, 10.0f, 100.0f, 0.0f), 10.0f));
    lua_register(m_state, "DestroyEntity", &DestroyEntity);
}

int EntityScriptScene::DestroyEntity(lua_State* state)
{
    EntityManager& manager = GetEntityManager();
    // luaL_checkstring raises a Lua error when the argument is no string, so the manager is not
    // asked in that case.
    manager.DestroyEntity(manager.FindEntityByName(luaL_checkstring(state, 1)));
    return 0;
}

void EntityScriptScene::TearDown()
{
    // Closing destroys the entities, which release their values through
    // the calls still installed.
    m_manager.Close();
    ScriptCallInterface::Install(nullptr);
}

EntityTemplate* EntityScriptScene::MakeTemplate(const char* name, const char* luaClass)
{
    auto entityTemplate = std::make_unique<NamedTemplate>();
    entityTemplate->SetResourceName(name);
    if (luaClass)
    {
        EXPECT_TRUE(entityTemplate->SetPropertyFromString("Lua class", luaClass));
    }
    return KeepTemplate<EntityTemplate>(std::move(entityTemplate));
}

Entity* EntityScriptScene::Spawn(EntityTemplate* entityTemplate, const char* name, const char* global,
                                 Entity* parent, const Matrix& location)
{
    Entity* entity =
        m_manager._CreateEntityInGame(entityTemplate, parent, location, 0, SafePointer<Player>());
    if (!entity)
    {
        // ADD_FAILURE marks the test as failed but lets it run on, so a caller that uses the
        // entity must be ready for null.
        ADD_FAILURE() << "no entity made from " << entityTemplate->GetName();
        return nullptr;
    }
    entity->SetName(name);
    if (global)
        SetGlobal(global, entity);
    return entity;
}

void EntityScriptScene::SetGlobal(const char* global, Entity* entity)
{
    if (entity)
        m_host.PushObject(entity);
    else
        lua_pushnil(m_state);
    lua_setglobal(m_state, global);
}
