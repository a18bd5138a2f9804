#pragma once
#include "bindings/support/BoundHostTest.h"

#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "script/LuaScriptCalls.h"

#include <memory>
#include <string>
#include <vector>

// A bound host over the program's entity manager, opened on a 200 x 200
// world, with entity templates made in memory. Entities a test creates are
// handed to scripts as globals. The host's script calls are installed for
// the fixture's lifetime, as the program's host installs them, so that a
// destroyed entity releases its script value. Test files of the entity package derive from
// it and add the templates of their kinds.
class EntityScriptScene : public BoundHostTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A template named in memory, as the template manager names loaded ones;
    // `luaClass` (may be null) is its "Lua class". Lives until the fixture
    // ends, after every entity made from it.
    EntityTemplate* MakeTemplate(const char* name, const char* luaClass = nullptr);
    // Keeps a template made elsewhere (a kind's own template class) alive
    // for the fixture's lifetime.
    template <typename T> T* KeepTemplate(std::unique_ptr<T> entityTemplate)
    {
        T* kept = entityTemplate.get();
        m_templates.push_back(std::move(entityTemplate));
        return kept;
    }

    // Creates an entity in game from `entityTemplate` at `location` under
    // `parent` (null: the scene root), names it and sets the global `global`
    // (may be null) to it.
    Entity* Spawn(EntityTemplate* entityTemplate, const char* name, const char* global = nullptr,
                  Entity* parent = nullptr, const Matrix& location = Matrix::ONE);
    // Sets the script global `global` to `entity` (nil for null), pushed
    // under the class it reports.
    void SetGlobal(const char* global, Entity* entity);

    // The script function DestroyEntity(name), registered by SetUp:
    // destroys the named entity as the scene does.
    static int DestroyEntity(lua_State* state);

    EntityManager& m_manager = GetEntityManager();

private:
    LuaScriptCalls m_calls{m_host};
    // Declared before the manager is closed in TearDown, destroyed after it.
    std::vector<std::unique_ptr<EntityTemplate>> m_templates;
};
