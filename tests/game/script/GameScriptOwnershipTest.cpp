// Ownership of what scripts create, through the real host, entity manager
// and scene: the cases of Ownership.lua, and the objects themselves watched
// through weak pointers across full collections.
#include "GameScriptHost.h"

#include "core/weak/SafePointer.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSoundEntry.h"
#include "game/story/DravonDiary.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "script/binding/LuaConversions.h"
#include "script/binding/LuaObjectRuntime.h"

namespace gamescriptownershiptest
{
class GameScriptOwnership : public GameScriptHost
{
protected:
    void SetUp() override
    {
        GameScriptHost::SetUp();
        ASSERT_TRUE(GetEntityManager().Init(Vector(-50.0f, -10.0f, -50.0f, 1.0f),
                                            Vector(50.0f, 10.0f, 50.0f, 1.0f), 10.0f));
        const u8 emptyIndex[16] = {};
        ASSERT_TRUE(TemplateManager::Get().ReadTemplateInfo(emptyIndex, sizeof(emptyIndex)));
    }
    void TearDown() override
    {
        EndUnownedObjects();
        // The row sweep writes diary entries (LogSpecialEnding, deaths).
        GetDravonDiary().Clear();
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
        TemplateManager::Get().UnloadAll();
        GameScriptHost::TearDown();
    }

    // The object the global `name` holds as a `className`, weakly; null
    // when it holds none (or a released one).
    template <typename T> SafePointer<T> Held(const char* name, const char* className)
    {
        void* address = ObjectOf(name, className);
        return SafePointer<T>(address != nullptr ? luabind::FromAddress<T>(address) : nullptr);
    }

    void CollectFully() { ASSERT_TRUE(Run("collectgarbage() collectgarbage()")); }

private:
    // What the scripts made with "new" (the table `unowned` of
    // Ownership.lua) is the game's to end, as compiled code ends objects:
    // entities by Release, the rest by DestroyFromScript.
    void EndUnownedObjects()
    {
        lua_State* state = g_luaWrapper.GetState();
        lua_getglobal(state, "unowned");
        if (lua_istable(state, -1))
        {
            for (int i = 1; i <= static_cast<int>(lua_objlen(state, -1)); ++i)
            {
                lua_rawgeti(state, -1, i);
                void* block = lua_touserdata(state, -1);
                lua_pop(state, 1);
                if (block == nullptr || *static_cast<void**>(block) == nullptr)
                    continue;
                auto* object = static_cast<ScriptObject*>(*static_cast<void**>(block));
                if (auto* entity = dynamic_cast<Entity*>(object))
                    entity->Release();
                else
                    object->DestroyFromScript();
            }
        }
        lua_pop(state, 1);
    }
};

TEST_F(GameScriptOwnership, ScriptCases)
{
    for (const char* name : {"EveryFormMakesAnObjectOfItsClass", "HostileCreationMakesPlainObjects",
                             "ScriptsCannotDeleteOrCollectByHand", "UseAfterDestructionIsAnError"})
        EXPECT_EQ(RunCase("Ownership", name), "") << name;
}

TEST_F(GameScriptOwnership, EveryRowIsSafeOnAMadeEntity)
{
    EXPECT_EQ(RunCase("Ownership", "EveryRowIsSafeOnAMadeEntity"), "");
}

TEST_F(GameScriptOwnership, EveryRowIsSafeOnAMadeEntityInARunningScene)
{
    DravonScene::StartNew();
    EXPECT_EQ(RunCase("Ownership", "EveryRowIsSafeOnAMadeEntity"), "");
}

// A collected script-owned entry is destroyed; one made by "new" stays until
// compiled code ends it, which leaves the script's value released.
TEST_F(GameScriptOwnership, SoundEntriesLiveAsTheirFormSays)
{
    struct Case
    {
        const char* form;
        bool owned;
    };
    for (const Case& c : {Case{"DravonSoundEntry:new()", false}, Case{"DravonSoundEntry:new_local()", true},
                          Case{"DravonSoundEntry()", true}})
    {
        SCOPED_TRACE(c.form);
        ASSERT_TRUE(Run((std::string("entry = ") + c.form).c_str()));
        const SafePointer<DravonSoundEntry> entry = Held<DravonSoundEntry>("entry", "DravonSoundEntry");
        ASSERT_FALSE(entry.IsNull());
        CollectFully();
        EXPECT_FALSE(entry.IsNull()) << "held by the script";
        ASSERT_TRUE(Run("entry = nil"));
        CollectFully();
        EXPECT_EQ(entry.IsNull(), c.owned);
        if (c.owned)
            continue;
        // Compiled code ends it while a script holds it again.
        lua_State* state = g_luaWrapper.GetState();
        ASSERT_TRUE(PushLuaObject(state, luabind::ToAddress(entry.Get()), "DravonSoundEntry"));
        lua_setglobal(state, "again");
        entry.Get()->DestroyFromScript();
        EXPECT_TRUE(entry.IsNull());
        EXPECT_NE(Text("select(2, pcall(again.IsTemporary, again))").find("released"), std::string::npos);
        ASSERT_TRUE(Run("again = nil"));
        CollectFully();
    }
}

// An owned entry the running scene finishes, and one still alive when the
// interpreter closes, are each destroyed once.
TEST_F(GameScriptOwnership, OwnedSoundEntriesEndOnce)
{
    DravonScene::StartNew();
    ASSERT_TRUE(Run("finished = DravonSoundEntry:new_local() finished:Finish() open = DravonSoundEntry()"));
    const SafePointer<DravonSoundEntry> finished = Held<DravonSoundEntry>("finished", "DravonSoundEntry");
    const SafePointer<DravonSoundEntry> open = Held<DravonSoundEntry>("open", "DravonSoundEntry");
    ASSERT_TRUE(Run("finished = nil"));
    CollectFully();
    EXPECT_TRUE(finished.IsNull());
    EXPECT_FALSE(open.IsNull());
    g_luaWrapper.Close();
    EXPECT_TRUE(open.IsNull());
    ASSERT_TRUE(g_luaWrapper.Init());
}

// The scene keeps a script-owned entity it has taken: hung into the scene's
// tree or listed as one of its game entities. Only an entity in no scene is
// deleted with its value.
TEST_F(GameScriptOwnership, ItemEntitiesTheGameTookOverOutliveTheirValues)
{
    enum class Place
    {
        Nowhere,
        SceneTree,
        SceneList,
    };
    struct Case
    {
        const char* what;
        Place place;
    };
    for (const Case& c : {Case{"in no scene", Place::Nowhere}, Case{"in the scene's tree", Place::SceneTree},
                          Case{"in the scene's list", Place::SceneList}})
    {
        SCOPED_TRACE(c.what);
        DravonScene& scene = DravonScene::StartNew();
        ASSERT_TRUE(Run("item = DravonItemEntity:new_local()"));
        const SafePointer<DravonItemEntity> item = Held<DravonItemEntity>("item", "DravonItemEntity");
        ASSERT_FALSE(item.IsNull());
        if (c.place == Place::SceneTree)
            ASSERT_TRUE(Run("item:SetParent(nil)"));
        if (c.place == Place::SceneList)
            scene.AddEntity(item.Get());
        ASSERT_TRUE(Run("item = nil"));
        CollectFully();
        if (c.place == Place::Nowhere)
        {
            EXPECT_TRUE(item.IsNull());
            continue;
        }
        ASSERT_FALSE(item.IsNull());
        if (c.place == Place::SceneTree)
            EXPECT_EQ(item->GetParent(), GetEntityManager().GetRootEntity());
        // The game's own push finds it again, as the same kind.
        lua_State* state = g_luaWrapper.GetState();
        ASSERT_TRUE(PushLuaObject(state, luabind::ToAddress(item.Get()), "DravonItemEntity"));
        lua_setglobal(state, "again");
        EXPECT_EQ(Text("tostring(again:IsInGroups(256))"), "true");
        ASSERT_TRUE(Run("again = nil"));
        CollectFully();
        EXPECT_FALSE(item.IsNull()) << "a value the game pushed frees nothing";
        // The scene's end takes it.
        DravonScene::DestroyRunning();
        if (c.place == Place::SceneTree)
            GetEntityManager().NewScene();
        EXPECT_TRUE(item.IsNull());
    }
}

// An entity made by "new" stays after its value goes; compiled code ending
// it leaves any value scripts kept released.
TEST_F(GameScriptOwnership, UnownedItemEntitiesStay)
{
    ASSERT_TRUE(Run("item = DravonItemEntity:new() kept = item item = nil"));
    const SafePointer<DravonItemEntity> item = Held<DravonItemEntity>("kept", "DravonItemEntity");
    ASSERT_TRUE(Run("kept = nil"));
    CollectFully();
    ASSERT_FALSE(item.IsNull());
    lua_State* state = g_luaWrapper.GetState();
    ASSERT_TRUE(PushLuaObject(state, luabind::ToAddress(item.Get()), "DravonItemEntity"));
    lua_setglobal(state, "again");
    item->Release();
    EXPECT_TRUE(item.IsNull());
    EXPECT_NE(Text("select(2, pcall(again.IsInGroups, again, 1))").find("released"), std::string::npos);
    ASSERT_TRUE(Run("again = nil"));
    CollectFully();
}
} // namespace gamescriptownershiptest
