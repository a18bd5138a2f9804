// tolua.cast through the real host with the engine's own element and entity
// classes: a value re-types only to a class its object really is.
#include "bindings/entities/EntityScriptScene.h"
#include "support/LogCapture.h"

#include "reflection/TemplateTypeTable.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/MeshEntity.h"
#include "scene/templates/MeshTemplate.h"
#include "ui/elements/UIPicture.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <memory>
#include <string>

namespace objectcast
{
class ObjectCastTest : public EntityScriptScene
{
protected:
    // Pushes `object` under `className` as the global `global`.
    void PushAs(const char* global, ScriptObject* object, const char* className)
    {
        m_host.PushUserType(object, className);
        lua_setglobal(m_state, global);
    }

    // The class of the global `global`'s value.
    std::string TypeOf(const char* global)
    {
        const std::string chunk = std::string("return tolua.type(") + global + ")";
        if (!m_host.ExecuteString(chunk.c_str(), 1))
            return "<error>";
        std::string type = m_host.ToString(-1);
        m_host.Pop(1);
        return type;
    }

    // A mesh entity (the C++ class MeshEntity) of the script class
    // `luaClass` (null: its kind's).
    Entity* SpawnMesh(const char* name, const char* luaClass = nullptr)
    {
        auto made = std::make_unique<NamedMeshTemplate>();
        made->SetResourceName(name);
        made->SetTypeId(ENTITY_MESH);
        if (luaClass)
        {
            EXPECT_TRUE(made->SetPropertyFromString("Lua class", luaClass));
        }
        return Spawn(KeepTemplate<MeshTemplate>(std::move(made)), name);
    }

private:
    struct NamedMeshTemplate : MeshTemplate
    {
        using Resource::SetResourceName;
    };
};

TEST_F(ObjectCastTest, ElementsAndEntitiesCastOnlyToClassesTheyAre)
{
    m_host.RegisterClass("Guard", "MeshEntity");
    m_host.RegisterClass("Sentry", "MeshEntity");
    m_host.RegisterClass("ScriptedPanel", "UIElement");

    Entity* hut = SpawnMesh("Hut");
    Entity* guard = SpawnMesh("Guard", "Guard");
    ASSERT_NE(MeshEntity::From(hut), nullptr);
    ASSERT_NE(MeshEntity::From(guard), nullptr);
    Spawn(MakeTemplate("Crate"), "Crate", "crate");
    PushAs("hut", hut, "Entity");
    PushAs("guard", guard, "Entity");
    PushAs("picture", new UIPicture(), "UIElement");
    Run("plain = UIElement:new() plain:SetLuaClass('ScriptedPanel')");
    for (const char* global : {"hut", "guard", "picture", "plain"})
        ASSERT_EQ(TypeOf(global), global[0] == 'p' ? "UIElement" : "Entity") << global;
    ASSERT_EQ(TypeOf("crate"), "Entity");

    // In order: an allowed down-cast re-types the value for the rows after it.
    struct Row
    {
        const char* global;
        const char* castTo;
        const char* answer; // the class of the value the cast gives, or "nil"
    };
    const Row rows[] = {
        {"crate", "MeshEntity", "nil"},
        {"hut", "FlagEntity", "nil"}, // a sibling of its real class
        {"hut", "Guard", "nil"},      // a script class it is not
        {"hut", "MeshEntity", "MeshEntity"},
        {"hut", "Entity", "MeshEntity"}, // up: the same value
        {"guard", "Sentry", "nil"},
        {"guard", "Guard", "Guard"},    // its own script class, through MeshEntity
        {"picture", "UIButton", "nil"}, // deeper than it is
        {"picture", "UIText", "nil"},
        {"picture", "UIPicture", "UIPicture"},
        {"plain", "UIPicture", "nil"},
        {"plain", "ScriptedPanel", "ScriptedPanel"}, // the class it was given
    };
    LogCapture log;
    for (const Row& row : rows)
    {
        const std::string name = std::string(row.global) + " -> " + row.castTo;
        const std::string before = TypeOf(row.global);
        log.Clear();
        const std::string chunk = std::string("cast = tolua.cast(") + row.global + ", '" + row.castTo + "')";
        Run(chunk.c_str());
        const std::string answer = TypeOf("cast");
        if (std::string(row.answer) == "nil")
        {
            EXPECT_EQ(answer, "nil") << name;
            EXPECT_EQ(log.Count("tolua.cast: this '" + before + "' object is not a '" + row.castTo + "'"), 1)
                << name << "\n"
                << log.All();
            EXPECT_EQ(TypeOf(row.global), before) << name;
        }
        else
        {
            EXPECT_EQ(answer, row.answer) << name;
            EXPECT_EQ(Number((std::string("return rawequal(cast, ") + row.global + ") and 1 or 0").c_str()),
                      1.0)
                << name;
        }
    }
    EXPECT_EQ(Number("return picture:GetId() > 0 and 1 or 0"), 1.0) << "the picture's rows reach it";

    Run("cast = nil picture:Release() plain:Release()");
    RenderTaskStream::FlushTasks(true);
}
} // namespace objectcast
