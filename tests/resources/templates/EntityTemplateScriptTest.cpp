/*
 * Asks entity templates whether they are loaded client side, with the answer coming from a
 * function of their Lua class. The fixture starts Lua, installs it as script host and defines
 * classes that answer true, answer false or hold no function.
 */
#include "TemplateTestFiles.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"

namespace
{
class EntityTemplateScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_luaWrapper.Init());
        ScriptCallInterface::Install(&GetLuaScriptCalls());
        g_luaWrapper.RegisterClass("Lantern", nullptr);
        g_luaWrapper.RegisterClass("Entity", nullptr);
        g_luaWrapper.RegisterClass("Mute", nullptr);
        // The classes have to be registered first: the chunk assigns into their tables, and
        // indexing a missing global is a Lua error.
        ASSERT_TRUE(g_luaWrapper.ExecuteString("function Lantern.IsLoadedClientSide() return 1 end\n"
                                               "function Entity.IsLoadedClientSide() return false end\n"
                                               "Mute.IsLoadedClientSide = 'not a function'"));
    }
    void TearDown() override
    {
        // The host is removed before Lua closes, so no script call can reach a closed state.
        ScriptCallInterface::Install(nullptr);
        g_luaWrapper.Close();
    }

    // Null leaves the property untouched, which tests the default class.
    bool AskWithClass(const char* luaClass)
    {
        EntityTemplate entityTemplate;
        if (luaClass != nullptr)
        {
            EXPECT_TRUE(entityTemplate.SetPropertyFromString("Lua class", luaClass));
        }
        return entityTemplate.IsLoadedClientSide();
    }
};
} // namespace

TEST_F(EntityTemplateScriptTest, TheScriptClassAnswersIsLoadedClientSide)
{
    const i32 top = g_luaWrapper.GetTop();
    EXPECT_TRUE(AskWithClass("Lantern")) << "any true value";
    EXPECT_FALSE(AskWithClass(nullptr)) << "the entity class, whose function answers false";
    EXPECT_FALSE(AskWithClass("Mute")) << "not a function";
    EXPECT_FALSE(AskWithClass("Nobody")) << "no such class";
    EXPECT_EQ(g_luaWrapper.GetTop(), top) << "the result is popped";

    ScriptCallInterface::Install(nullptr);
    EXPECT_FALSE(AskWithClass("Lantern")) << "no script host";
}
