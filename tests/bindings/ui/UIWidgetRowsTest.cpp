// The rows of lists, scroll panes, screens, panel screens, the element
// pointer and the event agent through the program's script host, on the
// sample layouts and the real render thread: what the scripts set is read
// back from the elements and, for the posted commands, from their render
// side after a flush.
#include "bindings/ui/UIWidgetRowsFixture.h"

#include "core/weak/SafePointerLink.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIEvent.h"
#include "ui/UIScreen.h"
#include "ui/UIScreenWithPanels.h"
#include "ui/elements/UIButton.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UIList.h"
#include "ui/elements/UIScrollPane.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uiwidgetrows
{
std::string Number(u32 value)
{
    return std::to_string(value);
}

TEST_F(UIWidgetRowsTest, ScriptCases)
{
    UIScreenWithPanels* panels = Keep(new UIScreenWithPanels());
    SetGlobal("panels", panels);
    const Vector& resolution = UIScreen::GetPhysicalScreenResolution();
    Run("resolutionWidth = " + std::to_string(resolution.x) +
        " resolutionHeight = " + std::to_string(resolution.y));
    RunCases("ui/UIWidgetRowsCases.lua");
    // The agent's value type is declared, without a class table.
    luaL_getmetatable(m_state, "uintptr_t");
    EXPECT_TRUE(lua_istable(m_state, -1));
    lua_pop(m_state, 1);
    EXPECT_TRUE(m_log.Contains("Subrecipe [NoSuchPanel] not found")) << m_log.All();
    EXPECT_TRUE(m_log.Contains("Recipe [UI/NoSuchMenu] not found!")) << m_log.All();
}

// The view reads the engine's vector as it is now.
TEST_F(UIWidgetRowsTest, ThePhysicalResolutionViewFollowsTheEngine)
{
    const Vector saved = UIScreen::GetPhysicalScreenResolution();
    Run("view = UIScreen:GetPhysicalScreenResolution()");
    UIScreen::SetPhysicalScreenResolution(1366, 768, false, false);
    EXPECT_EQ(Value("return view.x .. 'x' .. view.y"), "1366x768");
    UIScreen::SetPhysicalScreenResolution(static_cast<i32>(saved.x), static_cast<i32>(saved.y), false, false);
    EXPECT_EQ(Value("return view.x"), Value("return UIScreen:GetPhysicalScreenResolution().x"));
}

// Entries made by scripts are selectable (the list's own switch decides
// what a tap does); the boolean asks for the fixed entry once.
TEST_F(UIWidgetRowsTest, AddListElementAppendsSelectableEntriesAndTheFixedEntryOnce)
{
    auto* list = dynamic_cast<UIList*>(FromSample("UI/Sample", "ItemList"));
    ASSERT_NE(list, nullptr) << m_log.All();
    SetGlobal("list", list);
    struct Step
    {
        const char* call;
        bool made;
        i32 entries;
        bool fixedEntry;
    };
    const Step steps[] = {
        {"list:AddListElement('ListEntry')", true, 1, false},
        {"list:AddListElement('ListEntry', false)", true, 2, false},
        {"list:AddListElement('NoSuchEntry', true)", false, 2, false},
        {"list:AddListElement('ListEntry', true)", true, 3, true},
        {"list:AddListElement('ListEntry', true)", true, 4, true},
    };
    UIElement* fixed = nullptr;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.call);
        UIElement* entry = Element(step.call);
        EXPECT_EQ(entry != nullptr, step.made);
        ASSERT_EQ(list->GetEntryCount(), step.entries);
        if (entry)
        {
            EXPECT_EQ(list->GetEntry(step.entries - 1), entry);
            EXPECT_TRUE(list->IsEntrySelectable(step.entries - 1));
        }
        EXPECT_EQ(list->GetFixedEntry() != nullptr, step.fixedEntry);
        if (fixed)
        {
            EXPECT_EQ(list->GetFixedEntry(), fixed) << "made once";
        }
        fixed = list->GetFixedEntry();
    }
    EXPECT_EQ(list->GetFixedIndex(), 2);
    RenderTaskStream::FlushTasks(true);
    OnRenderThread([&] { EXPECT_EQ(list->GetRenderEntryCount(), 4); });
}

// Zoom: the number form zooms about the pane's centre at once; the point
// form (a Vector second) about the point over the time (0 by default); both
// clamp to the pane's limits.
TEST_F(UIWidgetRowsTest, ZoomFormsClampAndPostTheirPointAndTime)
{
    auto* pane = dynamic_cast<UIScrollPane*>(FromSample("UI/Sample", "Scroll"));
    ASSERT_NE(pane, nullptr) << m_log.All();
    SetGlobal("pane", pane);
    struct Form
    {
        const char* call;
        float requested;
        Vector centre;
        // The zoom half a second after the start: the target at once when
        // the time is 0.
        bool atTargetAfterHalfASecond;
    };
    const Form forms[] = {
        {"pane:Zoom(1.5)", 1.5f, Vector(0.0f, 0.0f, 0.0f, 0.0f), true},
        {"pane:Zoom(5)", pane->GetZoomMax(), Vector(0.0f, 0.0f, 0.0f, 0.0f), true},
        {"pane:Zoom(0.01, V(3, 4, 0, 1))", pane->GetZoomMin(), Vector(3.0f, 4.0f, 0.0f, 1.0f), true},
        {"pane:Zoom(1.25, V(5, 6, 0, 1), 2)", 1.25f, Vector(5.0f, 6.0f, 0.0f, 1.0f), false},
        {"pane:Zoom(1.75, nil, 2)", 1.75f, Vector(0.0f, 0.0f, 0.0f, 0.0f), true},
    };
    Run("function V(x, y, z, w) return Vector:Instance(x, y, z, w) end");
    for (const Form& form : forms)
    {
        SCOPED_TRACE(form.call);
        Run(form.call);
        EXPECT_FLOAT_EQ(pane->GetRequestedZoom(), form.requested);
        RenderTaskStream::FlushTasks(true);
        OnRenderThread(
            [&]
            {
                const UIScrollPaneMotion& motion = pane->GetRenderMotion();
                EXPECT_EQ(motion.zoomCentre.x, form.centre.x);
                EXPECT_EQ(motion.zoomCentre.y, form.centre.y);
                EXPECT_EQ(motion.zoomCentre.w, form.centre.w);
                InterpolatedFloat zoom = motion.zoomAnimation;
                const float half = zoom.GetValue(Time::FromSeconds(0.5));
                EXPECT_EQ(half == form.requested, form.atTargetAfterHalfASecond) << half;
            });
    }
}

// UpdateTotalSize measures the content again on the render side;
// FocusOnElement moves it, and names an element outside the pane in the
// log; nil is ignored.
TEST_F(UIWidgetRowsTest, UpdateTotalSizeAndFocusOnElementPostToThePane)
{
    auto* pane = dynamic_cast<UIScrollPane*>(FromSample("UI/Sample", "Scroll"));
    ASSERT_NE(pane, nullptr) << m_log.All();
    UIElement* outside = Keep(new UIElement());
    UIElement* added = new UIElement();
    added->SetPosition(0.0f, 900.0f);
    added->SetSize(100.0f, 100.0f);
    pane->AddChild(added);
    SetGlobal("pane", pane);
    SetGlobal("outside", outside);
    SetGlobal("line", pane->FindElementByName("Line3"));
    RenderTaskStream::FlushTasks(true);
    float before = 0.0f;
    OnRenderThread([&] { before = pane->GetRenderMotion().contentMax.y; });

    Run("pane:UpdateTotalSize()");
    RenderTaskStream::FlushTasks(true);
    float after = 0.0f;
    OnRenderThread([&] { after = pane->GetRenderMotion().contentMax.y; });
    EXPECT_LT(before, after);
    EXPECT_GE(after, 1000.0f) << "the added child is measured";

    Run("pane:FocusOnElement(nil) pane:FocusOnElement(line)");
    RenderTaskStream::FlushTasks(true);
    EXPECT_FALSE(m_log.Contains("not its ancestor")) << m_log.All();
    Run("pane:FocusOnElement(outside)");
    RenderTaskStream::FlushTasks(true);
    EXPECT_TRUE(m_log.Contains("Cannot focus ScrollPane on an element that is not its ancestor"));
    EXPECT_TRUE(Fails("pane:FocusOnElement(Vector:Instance(0, 0, 0, 0))")) << "not an element";
}

// SetActivePanel always hides the panel that was active at once; an
// unknown name hides the whole screen.
TEST_F(UIWidgetRowsTest, SetActivePanelHidesTheActivePanelAtOnce)
{
    UIScreenWithPanels* panels = Keep(new UIScreenWithPanels());
    SetGlobal("panels", panels);
    Run("panels:AddPanel('Main', 'UI/SampleMenu', 'MainPanel') panels:AddPanel('List', 'UI/SampleMenu', "
        "'ListPanel')");
    UIElement* main = panels->GetPanelByName("Main");
    UIElement* list = panels->GetPanelByName("List");
    ASSERT_NE(main, nullptr) << m_log.All();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(main->IsVisibleFlag()) << "added hidden";
    EXPECT_FALSE(list->IsVisibleFlag());

    EXPECT_EQ(Element("panels:SetActivePanel('Main')"), main);
    EXPECT_TRUE(panels->IsVisibleFlag());
    EXPECT_TRUE(main->IsVisibleFlag());
    EXPECT_EQ(Element("panels:SetActivePanel('List')"), list);
    EXPECT_FALSE(main->IsVisibleFlag()) << "hidden at once";
    EXPECT_TRUE(list->IsVisibleFlag());
    EXPECT_EQ(Element("panels:SetActivePanel('Nope')"), nullptr);
    EXPECT_FALSE(panels->IsVisibleFlag());
    EXPECT_EQ(panels->GetActivePanel(), nullptr);
}

// A pointer holds one reference to the element's link until scripts drop
// it; a pointer outliving its element gives the link back when collected.
TEST_F(UIWidgetRowsTest, CollectedPointersDropTheirLinks)
{
    UIElement* target = Keep(new UIElement());
    SafePointerLink* link = target->GetLink();
    ASSERT_NE(link, nullptr);
    const i32 references = link->References;
    SetGlobal("target", target);
    Run("a = LuaUIPointer:Instance(target) b = LuaUIPointer:Instance() b:Set(target)");
    EXPECT_EQ(link->References, references + 2);
    Run("a = nil b = nil collectgarbage('collect') collectgarbage('collect')");
    EXPECT_EQ(link->References, references);

    UIElement* doomed = new UIElement();
    SetGlobal("doomed", doomed);
    const i32 links = GetLiveSafePointerLinkCount();
    Run("kept = LuaUIPointer:Instance(doomed) doomed = nil");
    doomed->Release();
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(Value("return tostring(kept:Get()) .. ' ' .. tostring(kept:IsNull())"), "nil true");
    Run("kept = nil collectgarbage('collect') collectgarbage('collect')");
    EXPECT_LE(GetLiveSafePointerLinkCount(), links) << "the last reference returned the link";
}

// The trigger a script defines, fired by clicks the screen simulates on a
// button: each flag word decides in which state it runs, and whether the
// click then counts as handled (read from a parentless element that hears
// the same registration).
TEST_F(UIWidgetRowsTest, TheAgentFiresTheScriptTriggerByItsFlags)
{
    Run("UIEventAgent = {calls = {}}\n"
        "function UIEventAgent:UITrigger(n) self.calls[#self.calls + 1] = n end\n"
        "function Calls() local text = table.concat(UIEventAgent.calls, ',') UIEventAgent.calls = {} "
        "return text end");
    UIScreen* screen = Keep(new UIScreen());
    SetGlobal("screen", screen);
    const std::string click = Number(UIEVENT_CLICK);
    struct Case
    {
        // The arguments after the element.
        std::string registration;
        bool enabled;
        bool fires;
        bool consumes;
    };
    const Case cases[] = {
        {click + ", 11", true, true, true},
        {click + ", 11", false, false, false},
        {click + ", 12, " + Number(UIEVENTFLAG_ONENABLE), true, true, true},
        {click + ", 13, " + Number(UIEVENTFLAG_ONDISABLE), true, false, false},
        {click + ", 13, " + Number(UIEVENTFLAG_ONDISABLE), false, true, true},
        {click + ", 14, " + Number(UIEVENTFLAG_ONALL), true, true, true},
        {click + ", 14, " + Number(UIEVENTFLAG_ONALL), false, true, true},
        {click + ", 15, 5", true, true, false},
        {click + ", 15, 5", false, false, false},
        {click + ", 16, 6", false, true, false},
        {click + ", 17, 7", true, true, false},
        {click + ", 17, 7", false, true, false},
        {click + ", 18, " + Number(UIEVENTFLAG_NOCONSUME), true, false, false},
        {Number(UIEVENT_DOUBLECLICK) + ", 19", true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.registration + (c.enabled ? " enabled" : " disabled"));
        auto* button = new UIButton();
        auto* probe = Keep(new UIElement());
        screen->AddChild(button);
        button->SetEnable(c.enabled);
        probe->SetEnable(c.enabled);
        SetGlobal("button", button);
        SetGlobal("probe", probe);
        Run("UIEventLuaAgent:Register(button, " + c.registration + ") UIEventLuaAgent:Register(probe, " +
            c.registration + ")");
        Run("screen:SimulateClick(button)");
        const std::string number = c.registration.substr(c.registration.find(", ") + 2, 2);
        EXPECT_EQ(Value("return Calls()"), c.fires ? number : "");
        EXPECT_EQ(probe->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap), c.consumes);
        Value("return Calls()");
        button->Release();
    }
}

// Once the element is released its registrations are gone: a trigger that
// releases the clicked button stops the rest, and a tap begun on a button
// that is released meanwhile clicks nothing.
TEST_F(UIWidgetRowsTest, NothingFiresAfterTheElementsRelease)
{
    Run("UIEventAgent = {calls = {}}\n"
        "function UIEventAgent:UITrigger(n)"
        "  self.calls[#self.calls + 1] = n"
        "  if n == 1 then closing:Release() end "
        "end");
    UIScreen* screen = Keep(new UIScreen());
    auto* closing = new UIButton();
    auto* tapped = new UIButton();
    screen->AddChild(closing);
    screen->AddChild(tapped);
    SetGlobal("screen", screen);
    SetGlobal("closing", closing);
    SetGlobal("tapped", tapped);
    const std::string click = Number(UIEVENT_CLICK);
    const std::string down = Number(UIEVENT_MOUSEDOWN);
    Run("UIEventLuaAgent:Register(closing, " + click + ", 1) UIEventLuaAgent:Register(closing, " + click +
        ", 2) UIEventLuaAgent:Register(tapped, " + down + ", 3) UIEventLuaAgent:Register(tapped, " + click +
        ", 4)");
    SafePointer<UIElement> closingRef(closing);
    Run("screen:SimulateClick(closing)");
    EXPECT_EQ(Value("return table.concat(UIEventAgent.calls, ',')"), "1");
    EXPECT_EQ(closingRef.Get(), nullptr);
    EXPECT_TRUE(Fails("screen:SimulateClick(closing)")) << "its script value is released";

    Run("screen:SimulateTapBegin(tapped) tapped:Release() screen:SimulateTapEnd(nil)");
    EXPECT_EQ(Value("return table.concat(UIEventAgent.calls, ',')"), "1,3");
    RenderTaskStream::FlushTasks(true);
}

// The user value is a script number: the trigger receives its low 32 bits
// as a signed number (fractions cut off); a missing value reads 0.
TEST_F(UIWidgetRowsTest, RegisterTakesTheUserValueAsAScriptInteger)
{
    Run("UIEventAgent = {}\n"
        "function UIEventAgent:UITrigger(n) last = n end");
    UIScreen* screen = Keep(new UIScreen());
    SetGlobal("screen", screen);
    const struct
    {
        const char* value;
        const char* received;
    } cases[] = {
        {"7", "7"},    {"-2", "-2"},   {"3.9", "3"}, {"2147483648", "-2147483648"}, {"4294967296 + 5", "5"},
        {"2^53", "0"}, {"'12'", "12"}, {"", "0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        auto* button = new UIButton();
        screen->AddChild(button);
        SetGlobal("button", button);
        const std::string value = *c.value ? std::string(", ") + c.value : std::string();
        Run("last = nil UIEventLuaAgent:Register(button, " + Number(UIEVENT_CLICK) + value +
            ") screen:SimulateClick(button)");
        EXPECT_EQ(Value("return last"), c.received);
        button->Release();
    }
    RenderTaskStream::FlushTasks(true);
}
} // namespace uiwidgetrows

namespace uiwidgetrows
{
// A layout is seen under its own class, with Relayout and no creation form;
// the call arranges the sample's column, whose recipe leaves all three lines
// on one spot, into lines one below the other on the render side.
TEST_F(UIWidgetRowsTest, TheSampleColumnIsALayoutThatScriptsRelayOut)
{
    auto* column = dynamic_cast<UILayout*>(FromSample("UI/Sample", "Column"));
    ASSERT_NE(column, nullptr) << m_log.All();
    SetGlobal("column", column);
    EXPECT_EQ(Value("return getmetatable(column) == UILayout"), "true");
    EXPECT_EQ(Value("return type(column.Relayout)"), "function");
    EXPECT_EQ(Value("return column:IsUIText()"), "false") << "the element rows come with the base";
    EXPECT_EQ(Value("return rawget(UILayout, 'new')"), "nil") << "layouts come only from recipes";

    auto linePlaces = [&]
    {
        std::vector<float> tops;
        RenderTaskStream::FlushTasks(true);
        OnRenderThread(
            [&]
            {
                for (UIElement* child = column->RenderState().firstChild; child != nullptr;
                     child = child->RenderState().nextSibling)
                    tops.push_back(child->RenderState().position.y);
            });
        return tops;
    };
    const std::vector<float> before = linePlaces();
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[0], before[1]) << "the recipe stacks the lines";
    EXPECT_EQ(before[1], before[2]);

    Run("column:Relayout()");
    const std::vector<float> after = linePlaces();
    ASSERT_EQ(after.size(), 3u);
    // The column's spacing (8 after each line) at least: the lines' texts
    // are not measured here (no font pages), so each takes only its margin.
    EXPECT_GE(after[1] - after[0], 8.0f);
    EXPECT_GE(after[2] - after[1], 8.0f);
    EXPECT_TRUE(Fails("UILayout.Relayout(nil)")) << "no layout to arrange";
}
} // namespace uiwidgetrows
