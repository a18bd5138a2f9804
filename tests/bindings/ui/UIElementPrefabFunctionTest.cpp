/*
 * Checks how many values uielement_getprefab hands back to Lua and what they hold: for a fresh
 * element, for one whose recipe carries a prefab path, and for arguments that are no element. The
 * script counts with select('#', ...), because a plain assignment could not tell "no value" from a
 * returned nil. Wrong arguments go through pcall, so that the script error comes back as a message
 * to compare.
 */
#include "bindings/support/BoundHostTest.h"
#include "script/binding/LuaConversions.h"
#include "ui/UIElement.h"
#include "ui/recipes/UIElementRecipe.h"

#include <gtest/gtest.h>
#include <lua.hpp>

// uielement_getprefab through the real host, opened by the UI script
// functions package.
namespace
{
class UIElementPrefabFunctionTest : public BoundHostTest
{
};

TEST_F(UIElementPrefabFunctionTest, AnElementWithoutRecipeAnswersNoValue)
{
    EXPECT_EQ(
        Number(
            "local e = UIPicture:new() local n = select('#', uielement_getprefab(e)) e:Release() return n"),
        0.0);
}

TEST_F(UIElementPrefabFunctionTest, AnElementFromARecipeAnswersItsPrefabsTwoParts)
{
    struct PrefabCase
    {
        const char* prefab;
        const char* answer;
    };
    // An answer is the count, then both values as text. A path is cut at its last slash, so
    // "UI/Shop/Buy" gives "UI/Shop" and "Buy"; a name without a slash answers for both parts.
    const PrefabCase cases[] = {
        {"UI/Shop/Buy", "2 UI/Shop Buy"},
        {"Solo", "2 Solo Solo"},
        {"", "0 nil nil"},
    };
    // The element keeps referring to this recipe: each turn of the loop changes m_prefab and
    // expects a new answer. It is declared outside the loop and lives past element->Release().
    UIElementRecipe recipe;
    auto* element = new UIElement();
    element->SetRecipe(&recipe, nullptr);
    luabind::Result<UIElement*>::Push(m_state, element, 0);
    lua_setglobal(m_state, "recipeElement");
    for (const PrefabCase& prefabCase : cases)
    {
        SCOPED_TRACE(prefabCase.prefab);
        recipe.m_prefab.Set(prefabCase.prefab);
        ASSERT_EQ(luaL_loadstring(m_state, "local n = select('#', uielement_getprefab(recipeElement)) "
                                           "local a, b = uielement_getprefab(recipeElement) "
                                           "return n .. ' ' .. tostring(a) .. ' ' .. tostring(b)"),
                  0);
        ASSERT_EQ(lua_pcall(m_state, 0, 1, 0), 0) << lua_tostring(m_state, -1);
        EXPECT_STREQ(lua_tostring(m_state, -1), prefabCase.answer);
        lua_pop(m_state, 1);
    }
    element->Release();
}

TEST_F(UIElementPrefabFunctionTest, AnythingButAnElementRaisesTheScriptError)
{
    for (const char* argument : {"12", "nil", "'text'"})
    {
        SCOPED_TRACE(argument);
        const std::string chunk = std::string("return pcall(uielement_getprefab, ") + argument + ")";
        ASSERT_EQ(luaL_loadstring(m_state, chunk.c_str()), 0);
        // Two results are asked for: pcall's status ends up at -2 and the error message at -1.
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
