#include "bindings/ui/UIElementPrefabFunction.h"
#include "bindings/support/BoundHostTest.h"

#include <gtest/gtest.h>
#include <lua.hpp>

// uielement_getprefab through the real host, registered as the UI script
// functions package will register it.
namespace
{
class UIElementPrefabFunctionTest : public BoundHostTest
{
protected:
    void SetUp() override
    {
        BoundHostTest::SetUp();
        RegisterUIElementPrefabFunction(m_state);
    }
};

TEST_F(UIElementPrefabFunctionTest, AnElementWithoutRecipeAnswersNoValue)
{
    EXPECT_EQ(
        Number(
            "local e = UIPicture:new() local n = select('#', uielement_getprefab(e)) e:Release() return n"),
        0.0);
}

TEST_F(UIElementPrefabFunctionTest, AnythingButAnElementRaisesTheScriptError)
{
    for (const char* argument : {"12", "nil", "'text'"})
    {
        SCOPED_TRACE(argument);
        const std::string chunk = std::string("return pcall(uielement_getprefab, ") + argument + ")";
        ASSERT_EQ(luaL_loadstring(m_state, chunk.c_str()), 0);
        ASSERT_EQ(lua_pcall(m_state, 0, 2, 0), 0);
        EXPECT_FALSE(lua_toboolean(m_state, -2));
        const char* message = lua_tostring(m_state, -1);
        ASSERT_NE(message, nullptr);
        EXPECT_NE(std::string(message).find("error in function 'uielement_getprefab'."), std::string::npos)
            << message;
        lua_pop(m_state, 2);
    }
}
} // namespace
