// The UI classes that other packages name ("UIScreen" in the game object's
// screen and tap rows, "UIElement" in the in-world UI entity's row,
// "UITextBase" in the leaderboard viewer's row) are the UI package's own:
// elements made by its rows reach those rows, and come back with the UI
// rows. Entity tracking, which takes an entity, is here too.
#include "bindings/entities/EntityScriptScene.h"
#include "support/LogCapture.h"

#include "rendercore/RenderTaskStream.h"
#include "scene/InGameUIEntity.h"
#include "scene/templates/InGameUITemplate.h"
#include "script/binding/LuaConversions.h"
#include "ui/LeaderboardViewer.h"
#include "ui/UIScreen.h"
#include "ui/UIScreenWithPanels.h"
#include "ui/elements/UIList.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace uiotherpackages
{
// The using-declaration makes `SetResourceName` public on the derived type, so a test can name a
// template it builds itself.
template <typename Base> struct Named : Base
{
    using Resource::SetResourceName;
};

// Tests list the elements they create from Lua in a global table `made`, and `TearDown` releases
// them. Elements owned elsewhere, such as texts on the C++ stack, must stay out of it.
class UIClassesOfOtherPackagesTest : public EntityScriptScene
{
protected:
    // The stack lets go of its screens before the script releases them, so it never holds a
    // released one. The release needs the script host and therefore comes before the base
    // `TearDown`; `made or {}` covers tests that set no table.
    void TearDown() override
    {
        m_game.GetUIScreenStack().Clear(false);
        Run("for _, element in ipairs(made or {}) do element:Release() end");
        RenderTaskStream::FlushTasks(true);
        EntityScriptScene::TearDown();
    }

    // Answers null for a global that is no live element or not of type `T`. The stored address is
    // that of the `UIElement` part, so it is turned into that type first and only then cast down;
    // going straight to `T` could give a wrong pointer.
    template <typename T = UIElement> T* Global(const char* name)
    {
        lua_getglobal(m_state, name);
        const LuaObjectRef ref = ToLuaObject(m_state, -1, "UIElement", false);
        lua_pop(m_state, 1);
        return ref.status == LuaObjectStatus::Live
                   ? dynamic_cast<T*>(luabind::FromAddress<UIElement>(ref.address))
                   : nullptr;
    }
    // Empties the whole Lua stack, not just the result, so it must not be called while a caller
    // still keeps values there.
    bool Bool(const char* text)
    {
        EXPECT_TRUE(m_host.ExecuteString(text, 1)) << text;
        const bool value = lua_toboolean(m_state, -1) != 0;
        lua_settop(m_state, 0);
        return value;
    }
};

TEST_F(UIClassesOfOtherPackagesTest, TheGameObjectsScreenRowsTakeAndGiveUIScreens)
{
    // Created in C++ but listed in `made` below, so the script releases it along with the others.
    auto* panels = new UIScreenWithPanels();
    m_host.PushObject(panels);
    lua_setglobal(m_state, "panels");
    Run("screen = UIScreen:new() other = UIScreen() made = {screen, other, panels}");
    UIScreen* screen = Global<UIScreen>("screen");
    UIScreen* other = Global<UIScreen>("other");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(other, nullptr);
    UIScreenStack& stack = m_game.GetUIScreenStack();

    // Setting the active screen replaces the whole stack and appending adds on top, so the count
    // goes to 2 here and back to 1 with the next set.
    Run("gGame:SetActiveUIScreen(screen) gGame:AppendUIScreen(panels)");
    ASSERT_EQ(stack.GetScreenCount(), 2);
    EXPECT_EQ(stack.GetScreen(0), screen);
    EXPECT_EQ(stack.GetScreen(1), panels) << "a panel screen is a screen";
    Run("gGame:SetActiveUIScreen(other)");
    ASSERT_EQ(stack.GetScreenCount(), 1);
    EXPECT_EQ(stack.GetScreen(0), other);

    // The value handed back must be the same script object with the metatable of its real class,
    // not just of `UIScreen`; otherwise the panel methods would be missing on it.
    Run("gGame:SetPreFSEUIScreen(panels)");
    EXPECT_EQ(m_game.GetPreFSEUIScreen(), panels);
    EXPECT_TRUE(Bool("return gGame:GetPreFSEUIScreen() == panels"));
    EXPECT_TRUE(Bool("return getmetatable(gGame:GetPreFSEUIScreen()) == UIScreenWithPanels"));
    EXPECT_TRUE(Bool("return gGame:GetPreFSEUIScreen():GetPanelByName('none') == nil"))
        << "the panel rows answer on the pushed screen";
    Run("gGame:SetLoadingUIScreen(screen)");
    EXPECT_EQ(m_game.GetLoadingUIScreen(), screen);

    // The tap rows take a screen; an element without a hit area has no tap.
    EXPECT_TRUE(Bool("return gGame:GetNewTapForUIElement(screen, screen:GetId()) == 0"));
    EXPECT_TRUE(Bool("return gGame:IsTapWithinUIElement(1, screen, screen:GetId()) == false"));
    // Clears the game's references before `TearDown` releases these screens.
    Run("gGame:SetLoadingUIScreen(nil) gGame:SetPreFSEUIScreen(nil)");
}

TEST_F(UIClassesOfOtherPackagesTest, TheInWorldUIEntityTakesElementsOfEveryUIClass)
{
    auto made = std::make_unique<Named<InGameUITemplate>>();
    made->SetResourceName("Panel");
    auto* panel = static_cast<InGameUIEntity*>(
        Spawn(KeepTemplate<InGameUITemplate>(std::move(made)), "Panel", "Panel"));
    ASSERT_NE(panel, nullptr);
    // There is no `made` table here because the entity releases the element it replaces; listing
    // `list` would release it a second time.
    Run("list = UIList:new() screen = UIScreen:new_local()");
    UIList* list = Global<UIList>("list");
    ASSERT_NE(list, nullptr);
    Run("Panel:SetUIElement(list)");
    EXPECT_EQ(panel->GetUIElement(), list);
    // The entity releases the tree it replaces, and with it its script
    // value.
    Run("Panel:SetUIElement(screen)");
    EXPECT_EQ(panel->GetUIElement(), Global<UIScreen>("screen"));
    // The failing call is the expected result: the script's variable still exists, but the object
    // behind it is gone.
    EXPECT_FALSE(m_host.ExecuteString("return list:GetId()")) << "the replaced list is released";
    Run("Panel:SetUIElement(nil)");
    EXPECT_EQ(panel->GetUIElement(), nullptr);
}

TEST_F(UIClassesOfOtherPackagesTest, TheLeaderboardViewerWritesIntoTheUIPackagesTexts)
{
    // The viewer and the texts live on the C++ stack and are only lent to Lua, so the script must
    // not release them.
    LeaderboardViewer viewer;
    UIText position;
    UIText name;
    UIText score;
    m_host.PushUserType(&viewer, "LeaderboardViewer");
    lua_setglobal(m_state, "viewer");
    // Only the first element spells out `std::pair`; the list takes its type from it. The pair
    // turns the string literal into a `const char*`, so names of other lengths fit as well.
    for (auto [global, text] : {std::pair{"position", &position}, {"name", &name}, {"score", &score}})
    {
        m_host.PushObject(text);
        lua_setglobal(m_state, global);
    }
    EXPECT_TRUE(Bool("return getmetatable(position) == UIText"));
    Run("viewer:GetData(1, position, name, score)");
    // The viewer's writes reach the render text only through queued tasks.
    RenderTaskStream::FlushTasks(true);
    for (const UIText* text : {&position, &name, &score})
        EXPECT_EQ(std::string(text->_GetRenderText().begin(), text->_GetRenderText().end()), "---");
    Run("picture = UIPicture:new() made = {picture}");
    // A picture is a `UIElement` but not a text, so the call must fail on its type.
    EXPECT_FALSE(m_host.ExecuteString("viewer:GetData(1, position, picture, score)"))
        << "a picture is no text";
}

// EnableEntityTracking(element, entity, flags [, offset [, extra]]): the
// offset form is taken for a Vector fourth argument; each call replaces the
// element's earlier record; nil for either object records nothing.
TEST_F(UIClassesOfOtherPackagesTest, EntityTrackingFormsRecordTheElementAndTheOffset)
{
    Entity* post = Spawn(MakeTemplate("Post"), "Post", "Post");
    ASSERT_NE(post, nullptr);
    // `marker` is a child of `screen`, so only the screen is listed for release.
    Run("screen = UIScreen:new() marker = UIList:new() screen:AddChild(marker) made = {screen}");
    auto* screen = Global<UIScreen>("screen");
    UIElement* marker = Global("marker");
    ASSERT_NE(screen, nullptr);
    struct Form
    {
        const char* call;
        i32 flags;
        Vector offset;
    };
    // The last form covers two edges: flags of 2^32 + 7 keep their low 32 bits, which is 7, and a
    // nil fourth argument selects the form without offset, giving a zero vector. The extra 9 in
    // the third form leaves the recorded scale at 1.
    const Form forms[] = {
        {"screen:EnableEntityTracking(marker, Post, UIENTITYTRACKING_HIDEWITHENTITY)", 64,
         Vector(0, 0, 0, 0)},
        {"screen:EnableEntityTracking(marker, Post, 3, Vector:Instance(1, 2, 3, 0))", 3, Vector(1, 2, 3, 0)},
        {"screen:EnableEntityTracking(marker, Post, 5, Vector:Instance(4, 5, 6, 0), 9)", 5,
         Vector(4, 5, 6, 0)},
        {"screen:EnableEntityTracking(marker, Post, 2^32 + 7, nil)", 7, Vector(0, 0, 0, 0)},
    };
    for (const Form& form : forms)
    {
        SCOPED_TRACE(form.call);
        Run(form.call);
        const DynarraySafe<EntityTrackingRecord>& records = screen->GetTrackingRecords();
        ASSERT_GT(records.Size(), 0);
        // The newest record is the last one.
        const EntityTrackingRecord& record = records[records.Size() - 1];
        EXPECT_EQ(record.element.Get(), marker);
        EXPECT_EQ(record.flags, form.flags);
        EXPECT_EQ(record.offset.x, form.offset.x);
        EXPECT_EQ(record.offset.z, form.offset.z);
        EXPECT_EQ(record.scale, 1.0f);
        // Replaced records may stay in the array with an empty element, so the test counts those
        // that still point to something instead of relying on the array's size.
        i32 live = 0;
        for (const EntityTrackingRecord& each : records)
            live += each.element.Get() != nullptr ? 1 : 0;
        EXPECT_EQ(live, 1) << "the element's earlier record is replaced";
    }
    const i32 count = screen->GetTrackingRecords().Size();
    Run("screen:EnableEntityTracking(nil, Post, 1) screen:EnableEntityTracking(marker, nil, 1)");
    EXPECT_EQ(screen->GetTrackingRecords().Size(), count) << "nothing without both";
    // An object of the wrong class is an error, unlike nil, which is accepted and ignored.
    EXPECT_FALSE(m_host.ExecuteString("screen:EnableEntityTracking(marker, marker, 1)")) << "not an entity";
    // Disabling empties the element of its records, and a nil argument passes without an error.
    // The check therefore looks at each record's element, not at the number of records.
    Run("screen:DisableEntityTracking(marker) screen:DisableEntityTracking(nil)");
    for (const EntityTrackingRecord& each : screen->GetTrackingRecords())
        EXPECT_EQ(each.element.Get(), nullptr);
}
} // namespace uiotherpackages
