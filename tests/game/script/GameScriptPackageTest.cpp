// The game's script package through the real host: the tests of Package.lua,
// with the engine objects some of them need.
#include "GameScriptHost.h"

#include "game/items/DravonItemEntity.h"
#include "game/script/GameScriptPackage.h"
#include "game/script/GameScriptTypeNames.h"
#include "game/shelter/DravonSoundEntry.h"
#include "script/binding/LuaObjectRuntime.h"

#include <memory>
#include <string>

namespace gamescriptpackagetest
{
class GameScriptPackage : public GameScriptHost
{
protected:
    // `first` and `second`: one item entity pushed as a game entity, then as
    // an item entity; `other`: another item entity; `released`: a sound
    // entry whose engine object is gone.
    void PushTestObjects()
    {
        Store("first", m_item.get(), "DravonGameEntity");
        Store("second", m_item.get(), "DravonItemEntity");
        Store("other", m_other.get(), "DravonItemEntity");
        auto* entry = new DravonSoundEntry();
        g_luaWrapper.PushObject(entry);
        lua_setglobal(g_luaWrapper.GetState(), "released");
        entry->DestroyFromScript();
    }

    // The entities outlive the host, which closes in TearDown.
    std::unique_ptr<DravonItemEntity> m_item = std::make_unique<DravonItemEntity>();
    std::unique_ptr<DravonItemEntity> m_other = std::make_unique<DravonItemEntity>();

private:
    static void Store(const char* global, DravonItemEntity* item, const char* className)
    {
        g_luaWrapper.PushUserType(static_cast<ScriptObject*>(item), className);
        lua_setglobal(g_luaWrapper.GetState(), global);
    }
};

TEST_F(GameScriptPackage, TheDelegateAndTheDiaryAreThere)
{
    EXPECT_EQ(RunCase("Package", "TheDelegateAndTheDiaryAreThere"), "");
}

TEST_F(GameScriptPackage, ConstantsLiveWhereTheirFamilyDoes)
{
    EXPECT_EQ(RunCase("Package", "ConstantsHaveTheirValuesInTheirHomes"), "");
    EXPECT_EQ(RunCase("Package", "ConstantFamiliesHoldNothingElse"), "");
}

TEST_F(GameScriptPackage, ClassesHaveTheirScriptBases)
{
    EXPECT_EQ(RunCase("Package", "EveryClassHasItsScriptBase"), "");
    EXPECT_EQ(RunCase("Package", "BaseChainsReachTheEngineRoots"), "");
}

// Each type name and its const form exist, the const form accepting the
// plain one.
TEST_F(GameScriptPackage, TypeNamesAreDeclaredWithTheirConstForms)
{
    lua_State* state = g_luaWrapper.GetState();
    for (const char* name : kGameScriptTypeNames)
    {
        luaL_getmetatable(state, name);
        EXPECT_TRUE(lua_istable(state, -1)) << name;
        lua_pop(state, 1);
        const std::string constName = std::string("const ") + name;
        luaL_getmetatable(state, constName.c_str());
        EXPECT_TRUE(lua_istable(state, -1)) << constName;
        if (lua_istable(state, -1))
            EXPECT_TRUE(LuaClassDerivesFrom(state, lua_gettop(state), name)) << constName;
        lua_pop(state, 1);
    }
}

TEST_F(GameScriptPackage, OneObjectKeepsOneValueAndItsFields)
{
    PushTestObjects();
    EXPECT_EQ(RunCase("Package", "OneObjectKeepsOneValueAndTakesTheDerivedClass"), "");
    EXPECT_EQ(RunCase("Package", "ScriptsKeepTheirOwnFieldsOnEngineObjects"), "");
}

TEST_F(GameScriptPackage, HostileSelvesAndMissingNamesAreScriptErrors)
{
    PushTestObjects();
    EXPECT_EQ(RunCase("Package", "WrongSelvesAndMissingNamesAreScriptErrors"), "");
}

TEST_F(GameScriptPackage, OpeningTwiceKeepsEverything)
{
    PushTestObjects();
    ASSERT_EQ(RunCase("Package", "RememberThePackage"), "");
    EXPECT_EQ(OpenGameScriptPackage(g_luaWrapper.GetState()), 1);
    GetDravonGameDelegate().RegisterScriptAPI();
    EXPECT_EQ(RunCase("Package", "ThePackageIsTheSameAfterASecondOpening"), "");
    EXPECT_EQ(RunCase("Package", "EveryClassHasItsScriptBase"), "");
    EXPECT_EQ(RunCase("Package", "ConstantsHaveTheirValuesInTheirHomes"), "");
}
} // namespace gamescriptpackagetest
