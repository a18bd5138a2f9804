/*
 * Runs short scripts against the UI package and compares what they answer with the state of the
 * C++ elements behind them. The scripts keep their elements in globals, which later scripts and
 * the C++ side pick up again by name. The fixture installs the script calls after the host is up
 * and removes them at the end, because releasing an element also drops its script value. Tests
 * that release elements flush the render queue before they finish, so that no release is left for
 * the next test.
 */
#include "bindings/support/BoundHostTest.h"

#include "rendercore/RenderTaskStream.h"
#include "script/LuaScriptCalls.h"
#include "script/ScriptCallInterface.h"
#include "script/binding/LuaBinder.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>
#include <lua.hpp>

// The UI package through the real host: scripts build a tree, search it and
// release it; the test reads the elements the script hands back.
namespace
{
class UIPackageTest : public BoundHostTest
{
protected:
    // The chunk has to be an expression, since it is put behind "__text = ". Strings and numbers
    // come back as text; nil and booleans give "<not text>", which is why the tests wrap those in
    // tostring.
    std::string Text(const char* chunk)
    {
        EXPECT_TRUE(m_host.ExecuteString((std::string("__text = ") + chunk).c_str())) << chunk;
        lua_getglobal(m_state, "__text");
        // Copied into a std::string before the pop, because lua_tostring points into memory that
        // Lua owns.
        std::string out = lua_isstring(m_state, -1) ? lua_tostring(m_state, -1) : "<not text>";
        lua_pop(m_state, 1);
        return out;
    }
    // Releases drop the elements' script values through the host.
    void SetUp() override
    {
        BoundHostTest::SetUp();
        ScriptCallInterface::Install(&m_calls);
    }
    void TearDown() override { ScriptCallInterface::Install(nullptr); }

    // Installed by address, so it has to live until TearDown has taken it out again.
    LuaScriptCalls m_calls{m_host};
};

TEST_F(UIPackageTest, ScriptsBuildSearchAndReleaseATree)
{
    // The counter is shared by the whole process, so the test compares it with its value at the
    // start and not with zero.
    const u64 misreads = RenderTaskStream::GetMisreadTaskCount();
    Run("root = UIElement:new() root:SetName('root')"
        "panel = UIElement:new() panel:SetName('panel') root:AddChild(panel)"
        "button = UIPicture:new() button:SetName('button') panel:AddChild(button)"
        "button:RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE + UIFLAG_DRAWDEBUGBOX)"
        "video = UIVideo:new() panel:AddChild(video)");
    EXPECT_EQ(Number("return UIFLAG_BLOCKFOCUS"), static_cast<double>(UIFLAG_BLOCKFOCUS));
    EXPECT_EQ(Number("return UIFLAG_PIXELPERFECTFONT"), 96.0);

    EXPECT_EQ(Text("root:FindElementByName('button'):GetName()"), "button");
    EXPECT_EQ(Text("tolua.type(root:FindElementByName('button'))"), "UIPicture");
    EXPECT_EQ(Text("button:GetParent():GetName()"), "panel");
    EXPECT_EQ(Text("button:GetTopParent():GetName()"), "root");
    EXPECT_EQ(Text("tolua.type(root:FindElementByFlag(UIFLAG_DRAWDEBUGBOX, UIFLAG_DRAWDEBUGBOX))"),
              "UIPicture");
    EXPECT_EQ(Text("tostring(button:IsDescendantOf(root))"), "true");
    // A video is pushed under its own class once, then reports "UIElement".
    EXPECT_EQ(Text("tolua.type(video)"), "UIVideo");
    EXPECT_EQ(Text("tolua.type(panel:GetFirstChild():GetNextSibling())"), "UIVideo")
        << "the same object keeps its script value";
    // The button already has a script value, made as UIPicture. Changing the class name afterwards
    // does not alter that value, as the next line shows.
    Run("button:SetLuaClass('UIElement')");
    EXPECT_EQ(Text("tolua.type(root:FindElementByName('panel'):GetFirstChild())"), "UIPicture");

    // Only the root is released. The button lies two levels below it and ends with it, so its
    // script value stops working too.
    Run("root:Release()");
    EXPECT_FALSE(m_host.ExecuteString("return button:GetName()")) << "a released element is gone for scripts";
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), misreads);
}

TEST_F(UIPackageTest, TheMemoryGuardReleasesWhatScriptsForgot)
{
    // Disabling the guard releases the elements made since it was enabled, except those reported
    // in between. That ends forgotten but leaves kept to the script, which must still release it.
    Run("UIElement:EnableUIMemoryGuard()"
        "kept = UIElement:new() forgotten = UIElement:new()"
        "UIElement:UIMemoryGuardReportElement(kept)"
        "UIElement:DisableUIMemoryGuard()");
    EXPECT_FALSE(m_host.ExecuteString("return forgotten:GetId()"));
    EXPECT_GT(Number("return kept:GetId()"), 0.0);
    Run("kept:Release()");
    RenderTaskStream::FlushTasks(true);
}

TEST_F(UIPackageTest, ScriptsMakeScreensAndSetTheirSwitches)
{
    // The tracking call gets nil for the entity and so leaves no record behind. The disable call
    // that follows must cope with a child that is not tracked.
    Run("screen = UIScreen:new() screen:SetBlocksSceneRendering(true) screen:SetProcessesInput(false)"
        "screen:SetBlendingWhenUsedAsLoadingScreen(true)"
        "child = UIElement:new() screen:AddChild(child)"
        "screen:EnableEntityTracking(child, nil, UIENTITYTRACKING_HIDEWITHENTITY)"
        "screen:DisableEntityTracking(child)");
    EXPECT_EQ(Text("tolua.type(screen)"), "UIScreen");
    lua_getglobal(m_state, "screen");
    UIScreen* screen = luabind::RequireObject<UIScreen>(m_state, -1, false);
    lua_pop(m_state, 1);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->BlocksSceneRendering());
    EXPECT_FALSE(screen->ProcessesInput());
    EXPECT_TRUE(screen->BlendsAsLoadingScreen());
    EXPECT_EQ(screen->GetTrackingRecords().Size(), 0) << "no entity, no record";
    EXPECT_EQ(Number("return screen:GetPointedElementId()"), 0.0);
    // GetElementAt returns several values, of which just the first is compared. An id of 0 says
    // that no element was hit.
    EXPECT_EQ(Number("local id, persistent, distance = screen:GetElementAt(Vector:Instance(0.5, 0.5, 0, 1)) "
                     "return id"),
              0.0);
    EXPECT_EQ(Text("tostring(screen:GetElementAtScreenPosition(Vector:Instance(0.5, 0.5, 0, 1)))"), "nil");

    // The resolution is static and would carry over into other tests, so it is saved here and put
    // back after the check.
    const Vector saved = UIScreen::GetPhysicalScreenResolution();
    UIScreen::SetPhysicalScreenResolution(1366, 768, false, false);
    EXPECT_EQ(Number("return UIScreen:GetPhysicalScreenResolution().x"), 1366.0);
    UIScreen::SetPhysicalScreenResolution(static_cast<i32>(saved.x), static_cast<i32>(saved.y), false, false);

    const struct
    {
        const char* name;
        double value;
    } constants[] = {{"UIENTITYTRACKING_STAYONSCREEN", 1},        {"UIENTITYTRACKING_BORDERONLY", 2},
                     {"UIENTITYTRACKING_ROTATETOWARDSTARGET", 4}, {"UIENTITYTRACKING_PERSPECTIVESCALE", 8},
                     {"UIENTITYTRACKING_HEALTHBARMODE", 16},      {"UIENTITYTRACKING_SURVIVEENTITYDEATH", 32},
                     {"UIENTITYTRACKING_HIDEWITHENTITY", 64},     {"UIENTITYTRACKING_RELATIVETOPARENT", 128},
                     {"UIENTITYTRACKING_ANCHORINCENTER", 256}};
    for (const auto& constant : constants)
        EXPECT_EQ(Number((std::string("return ") + constant.name).c_str()), constant.value) << constant.name;

    Run("screen:Release()");
    RenderTaskStream::FlushTasks(true);
}

// A button as game code wires one: pressed by a mouse-down, released by a
// mouse-up; the clicks are counted.
class ClickCounter : public SafePointerRoot
{
public:
    int clicks = 0;
};

// The cast relies on the callback being registered with a ClickCounter as its target, as the test
// below does.
void CountClick(SafePointerRoot* target, UIEventInfo*)
{
    ++static_cast<ClickCounter*>(target)->clicks;
}

void PressButton(SafePointerRoot*, UIEventInfo* info)
{
    // Passes on the source and id of the tap that caused the event; ReleaseButton does the same,
    // so that press and release belong to one tap.
    info->element->SetPress(true, true, info->tapSource, info->tapId);
}

void ReleaseButton(SafePointerRoot*, UIEventInfo* info)
{
    info->element->SetPress(false, true, info->tapSource, info->tapId);
}

TEST_F(UIPackageTest, ScriptsSimulateTapsAndClicks)
{
    Run("screen = UIScreen:new() button = UIElement:new() screen:AddChild(button)");
    lua_getglobal(m_state, "button");
    UIElement* button = luabind::RequireObject<UIElement>(m_state, -1, false);
    lua_pop(m_state, 1);
    ASSERT_NE(button, nullptr);
    // Stays alive until after screen:Release(), so the callbacks' target outlives the button that
    // refers to it.
    ClickCounter counter;
    button->AddEventCallback(&counter, &PressButton, UIEVENT_MOUSEDOWN, 0);
    button->AddEventCallback(&counter, &ReleaseButton, UIEVENT_MOUSEUP, 0);
    button->AddEventCallback(&counter, &CountClick, UIEVENT_CLICK, 0);

    // The answer is false although the button does get pressed, so it must not be read as a
    // failure. The matching SimulateTapEnd answers true and brings the click.
    EXPECT_EQ(Text("tostring(screen:SimulateTapBegin(button))"), "false");
    EXPECT_TRUE(button->IsPressedFlag());
    EXPECT_EQ(Text("tostring(screen:SimulateTapEnd(button))"), "true");
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(Text("tostring(screen:SimulateTapEnd(nil))"), "false") << "no tap held";
    // One call runs the whole tap, down and up: the count goes from 1 to 2 and the button ends
    // unpressed. The call with nil adds no click.
    Run("screen:SimulateClick(button) screen:SimulateClick(nil)");
    EXPECT_EQ(counter.clicks, 2);
    EXPECT_FALSE(button->IsPressedFlag());

    Run("screen:Release()");
    RenderTaskStream::FlushTasks(true);
}
} // namespace
