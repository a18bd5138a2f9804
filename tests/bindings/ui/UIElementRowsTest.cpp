// The UI constants, the element rows and the picture group through the real
// host and UI; recipe creation with its log lines; and how script-owned and
// deleted elements end: released through the UI, freed once on the render
// thread.
#include "bindings/ui/UIRowsFixture.h"

#include "core/weak/SafePointer.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/screen/UIElementCounters.h"
#include "script/ScriptCallInterface.h"
#include "support/LogCapture.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"
#include "ui/UIScreen.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>
#include <thread>

namespace uirows
{
namespace
{
class UIElementRowsTest : public UIRowsTest
{
protected:
    // The value of a script expression as text ("nil" for nil).
    std::string Eval(const std::string& expression)
    {
        // The 1 asks for one result, which stays on the stack for the lines below. A failing
        // expression leaves no result to pop and gives "<error>", so the caller's comparison shows
        // it in place of the expected text.
        if (!m_host.ExecuteString(("return tostring(" + expression + ")").c_str(), 1))
            return "<error>";
        // The text is copied out before the pop, since Lua owns the string and may collect it once
        // it is off the stack.
        std::string text = m_host.ToString(-1);
        m_host.Pop(1);
        return text;
    }
};

// Holds the render thread in a task of its own until Open (or a timeout, so
// that a fault that waits for the render thread fails instead of hanging):
// what the main thread posts meanwhile runs only after it.
class RenderThreadLatch
{
public:
    // The task gets the address of m_open, not a copy. The latch must therefore stay where it is
    // until the task has ended, which the destructor ensures by opening it and waiting.
    RenderThreadLatch()
    {
        RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
            [](u32, RenderTaskReader& reader)
            {
                auto* open = reader.ReadPointer<std::atomic<bool>>();
                // The deadline is ten seconds from the moment the task starts, not from the
                // latch's construction. The loop sleeps a millisecond between looks at the flag.
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!open->load() && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            },
            0, RenderTaskWriter::kPointerBytes);
        writer.WritePointer(&m_open);
        // Sends the task without waiting for it. Waiting here would block the one thread that can
        // open the latch until the ten seconds had passed.
        RenderTaskStream::FlushTasks(false);
    }
    ~RenderThreadLatch() { Open(); }
    void Open()
    {
        // The flag goes up before the flush. The other way round, the flush would wait for a task
        // that is itself waiting for the flag. A second call, as the destructor makes after an
        // explicit Open, finds the flag already set and just waits for the queue to empty.
        m_open = true;
        RenderTaskStream::FlushTasks(true);
    }

private:
    std::atomic<bool> m_open{false};
};

// Both numbers are doubles because that is what the Number helper's result is compared with; the
// largest one listed, 2^30, is exact in a double.
struct ConstantRow
{
    const char* name;
    double engine;
    double value;
};

// Every constant with the engine's value and the value scripts are written
// against; no UIEVENT_ has the value 8.
const ConstantRow kConstants[] = {
    {"UIFLAG_TRANSPARENT", UIFLAG_TRANSPARENT, 1},
    {"UIFLAG_HIDDEN", UIFLAG_HIDDEN, 2},
    {"UIFLAG_CLEARZATSTART", UIFLAG_CLEARZATSTART, 4},
    {"UIFLAG_FOLLOWMOUSE", UIFLAG_FOLLOWMOUSE, 8},
    {"UIFLAG_FOCUSABLEWITHMOUSE", UIFLAG_FOCUSABLEWITHMOUSE, 16},
    {"UIFLAG_PIXELPERFECTFONT", UIFLAG_PIXELPERFECTFONT, 96},
    {"UIFLAG_NOSPECIALTAGSUBSTITUTION", UIFLAG_NOSPECIALTAGSUBSTITUTION, 0x100},
    {"UIFLAG_HIERARCHICALANCHOR", UIFLAG_HIERARCHICALANCHOR, 0x200},
    {"UIFLAG_DRAWPENDINGUIELEMENTS", UIFLAG_DRAWPENDINGUIELEMENTS, 0x800},
    {"UIFLAG_DRAWDEBUGBOX", UIFLAG_DRAWDEBUGBOX, 0x1000},
    {"UIFLAG_PERSISTENTTAP", UIFLAG_PERSISTENTTAP, 0x2000},
    {"UIFLAG_TEXTTAG", UIFLAG_TEXTTAG, 0x4000},
    {"UIFLAG_APPENDSPACETOCOMPUTETEXTLENGTH", UIFLAG_APPENDSPACETOCOMPUTETEXTLENGTH, 0x8000},
    {"UIFLAG_FADEATPARENTBORDERUPDOWN", UIFLAG_FADEATPARENTBORDERUPDOWN, 0x10000},
    {"UIFLAG_FADEATPARENTBORDERLEFTRIGHT", UIFLAG_FADEATPARENTBORDERLEFTRIGHT, 0x20000},
    {"UIFLAG_FREEZEALIGNMENTOFFSET", UIFLAG_FREEZEALIGNMENTOFFSET, 0x40000},
    {"UIFLAG_DEPTHTEST", UIFLAG_DEPTHTEST, 0x80000},
    {"UIFLAG_DRAWPENDINGUIELEMENTSBEFORE", UIFLAG_DRAWPENDINGUIELEMENTSBEFORE, 0x200000},
    {"UIFLAG_FADECHILDREN", UIFLAG_FADECHILDREN, 0x400000},
    {"UIFLAG_DISABLEFADE", UIFLAG_DISABLEFADE, 0x800000},
    {"UIFLAG_DRAWZEROALPHA", UIFLAG_DRAWZEROALPHA, 0x10000000},
    {"UIFLAG_BLOCKFOCUS", UIFLAG_BLOCKFOCUS, 0x20000000},
    {"UIFLAG_AUTOLAYOUT", UIFLAG_AUTOLAYOUT, 1073741824},
    {"UIWINDOWALIGNMENT_NONE", UIWINDOWALIGNMENT_NONE, 0},
    {"UIWINDOWALIGNMENT_LEFT", UIWINDOWALIGNMENT_LEFT, 1},
    {"UIWINDOWALIGNMENT_RIGHT", UIWINDOWALIGNMENT_RIGHT, 2},
    {"UIWINDOWALIGNMENT_TOP", UIWINDOWALIGNMENT_TOP, 3},
    {"UIWINDOWALIGNMENT_BOTTOM", UIWINDOWALIGNMENT_BOTTOM, 4},
    {"UIWINDOWALIGNMENT_LEFTTOP", UIWINDOWALIGNMENT_LEFTTOP, 5},
    {"UIWINDOWALIGNMENT_LEFTBOTTOM", UIWINDOWALIGNMENT_LEFTBOTTOM, 6},
    {"UIWINDOWALIGNMENT_RIGHTTOP", UIWINDOWALIGNMENT_RIGHTTOP, 7},
    {"UIWINDOWALIGNMENT_RIGHTBOTTOM", UIWINDOWALIGNMENT_RIGHTBOTTOM, 8},
    {"UICOLOR_STATIC", UICOLOR_STATIC, 0},
    {"UICOLOR_MULTIPLYBYPARENTALPHA", UICOLOR_MULTIPLYBYPARENTALPHA, 1},
    {"UICOLOR_MULTIPLYBYPARENTCOLOR", UICOLOR_MULTIPLYBYPARENTCOLOR, 2},
    {"UIENTITYTRACKING_STAYONSCREEN", UIScreen::kTrackStayOnScreen, 1},
    {"UIENTITYTRACKING_BORDERONLY", UIScreen::kTrackBorderOnly, 2},
    {"UIENTITYTRACKING_ROTATETOWARDSTARGET", UIScreen::kTrackRotateTowardsTarget, 4},
    {"UIENTITYTRACKING_PERSPECTIVESCALE", UIScreen::kTrackPerspectiveScale, 8},
    {"UIENTITYTRACKING_HEALTHBARMODE", UIScreen::kTrackHealthBarMode, 16},
    {"UIENTITYTRACKING_SURVIVEENTITYDEATH", UIScreen::kTrackSurviveEntityDeath, 32},
    {"UIENTITYTRACKING_HIDEWITHENTITY", UIScreen::kTrackHideWithEntity, 64},
    {"UIENTITYTRACKING_RELATIVETOPARENT", UIScreen::kTrackRelativeToParent, 128},
    {"UIENTITYTRACKING_ANCHORINCENTER", UIScreen::kTrackAnchorInCenter, 256},
    {"UIACTIONFLAG_LINEAR", UIACTIONFLAG_LINEAR, 0},
    {"UIACTIONFLAG_HALFSINE", UIACTIONFLAG_HALFSINE, 1},
    {"UIACTIONFLAG_INVHALFSINE", UIACTIONFLAG_INVHALFSINE, 2},
    {"UIACTIONFLAG_SINE", UIACTIONFLAG_SINE, 3},
    {"UIACTIONFLAG_HALFSINESLOW", UIACTIONFLAG_HALFSINESLOW, 4},
    {"UIACTIONFLAG_DONOTWAIT", UIACTIONFLAG_DONOTWAIT, 128},
    {"UIACTIONFLAG_REPEAT", UIACTIONFLAG_REPEAT, 8},
    {"UIACTIONFLAG_SYSTEMTIME", UIACTIONFLAG_SYSTEMTIME, 32},
    {"UIACTIONFLAG_GAMEPLAYTIME", UIACTIONFLAG_GAMEPLAYTIME, 16},
    {"UIACTIONFLAG_REMOVEOTHERACTIONS", UIACTIONFLAG_REMOVEOTHERACTIONS, 64},
    {"UIACTIONFLAG_RESETIFNOPRESET", UIACTIONFLAG_RESETIFNOPRESET, 256},
    {"BLEND_NONE", BLEND_NONE, 0},
    {"BLEND_ALPHA", BLEND_ALPHA, 1},
    {"BLEND_ADD", BLEND_ADD, 2},
    {"BLEND_ADDALPHA", BLEND_ADDALPHA, 3},
    {"BLEND_INVALPHA", BLEND_INVALPHA, 4},
    {"TEXTALIGNMENT_LEFT", TEXTALIGNMENT_LEFT, 0},
    {"TEXTALIGNMENT_RIGHT", TEXTALIGNMENT_RIGHT, 1},
    {"TEXTALIGNMENT_CENTER", TEXTALIGNMENT_CENTER, 2},
    {"UITEXTCONVERSION_NONE", UITEXTCONVERSION_NONE, 0},
    {"UITEXTCONVERSION_UPPERCASE", UITEXTCONVERSION_UPPERCASE, 1},
    {"UIWINDOWASPECTSCALING_NONE", UIWINDOWASPECTSCALING_NONE, 0},
    {"UIWINDOWASPECTSCALING_HORIZONTAL", UIWINDOWASPECTSCALING_HORIZONTAL, 1},
    {"UIWINDOWASPECTSCALING_VERTICAL", UIWINDOWASPECTSCALING_VERTICAL, 2},
    {"UIWINDOWASPECTSCALING_BOTH", UIWINDOWASPECTSCALING_BOTH, 3},
    {"UIEVENT_ACTION", UIEVENT_ACTION, 0},
    {"UIEVENT_KEY", UIEVENT_KEY, 1},
    {"UIEVENT_MOUSEDOWN", UIEVENT_MOUSEDOWN, 2},
    {"UIEVENT_MOUSEUP", UIEVENT_MOUSEUP, 3},
    {"UIEVENT_CLICK", UIEVENT_CLICK, 4},
    {"UIEVENT_DOUBLECLICK", UIEVENT_DOUBLECLICK, 5},
    {"UIEVENT_MOUSEOVERBEGIN", UIEVENT_MOUSEOVERBEGIN, 6},
    {"UIEVENT_MOUSEOVEREND", UIEVENT_MOUSEOVEREND, 7},
    {"UIEVENT_DRAGBEGIN", UIEVENT_DRAGBEGIN, 9},
    {"UIEVENT_DRAGEND", UIEVENT_DRAGEND, 10},
    {"UIEVENT_ONSHOW", UIEVENT_ONSHOW, 11},
    {"UIEVENT_ONHIDE", UIEVENT_ONHIDE, 12},
    {"UIEVENT_ONDISABLE", UIEVENT_ONDISABLE, 13},
    {"UIEVENT_ONENABLE", UIEVENT_ONENABLE, 14},
    {"UIEVENT_ONPRESS", UIEVENT_ONPRESS, 15},
    {"UIEVENT_ONUNPRESS", UIEVENT_ONUNPRESS, 16},
    {"UIEVENT_ONHIGHLIGHT", UIEVENT_ONHIGHLIGHT, 17},
    {"UIEVENT_ONUNHIGHLIGHT", UIEVENT_ONUNHIGHLIGHT, 18},
    {"UIEVENT_ONSELECT", UIEVENT_ONSELECT, 19},
    {"UIEVENT_ONUNSELECT", UIEVENT_ONUNSELECT, 20},
    {"UIEVENT_ONSELECTIONCHANGED", UIEVENT_ONSELECTIONCHANGED, 21},
    {"UIEVENT_ONFOCUS", UIEVENT_ONFOCUS, 22},
    {"UIEVENT_ONUNFOCUS", UIEVENT_ONUNFOCUS, 23},
    {"UIEVENTFLAG_ONENABLE", UIEVENTFLAG_ONENABLE, 1},
    {"UIEVENTFLAG_ONDISABLE", UIEVENTFLAG_ONDISABLE, 2},
    {"UIEVENTFLAG_ONALL", UIEVENTFLAG_ONALL, 3},
    {"UIEVENTFLAG_NOCONSUME", UIEVENTFLAG_NOCONSUME, 4},
    {"PICTUREATLAS_POSITION3", UIPictureAtlas::kAtlasPosition3, 0},
    {"PICTUREATLAS_MAPPING2", UIPictureAtlas::kAtlasMapping2, 1},
    {"PICTUREATLAS_COLOR4", UIPictureAtlas::kAtlasColor4, 2},
};

TEST_F(UIElementRowsTest, ConstantsAreTheEnginesEnumerationsReadOnly)
{
    for (const ConstantRow& row : kConstants)
    {
        SCOPED_TRACE(row.name);
        // Two separate checks tell the two faults apart: an enumerator that was renumbered fails
        // here, a wrong number registered for scripts fails on the next line.
        EXPECT_EQ(row.engine, row.value) << "the engine's enumeration";
        EXPECT_EQ(Number((std::string("return ") + row.name).c_str()), row.value) << "the script's number";
    }
    // Engine bits without a script name stay unnamed.
    for (const char* unnamed : {"UIFLAG_VIEWCULLING", "UIFLAG_CLIPCHILDREN", "UIACTIONFLAG_EASINGMASK"})
        EXPECT_EQ(Eval(unnamed), "nil") << unnamed;

    LogCapture log;
    // An assignment to a constant is a script error, so ExecuteString answers false. The two reads
    // at the end show that the refused writes left the values alone, 2^30 for the first.
    EXPECT_FALSE(m_host.ExecuteString("UIFLAG_AUTOLAYOUT = 5"));
    EXPECT_TRUE(log.Contains("read-only variable 'UIFLAG_AUTOLAYOUT'")) << log.All();
    EXPECT_FALSE(m_host.ExecuteString("PICTUREATLAS_COLOR4 = 0"));
    EXPECT_EQ(Number("return UIFLAG_AUTOLAYOUT"), 1073741824.0);
    EXPECT_EQ(Number("return PICTUREATLAS_COLOR4"), 2.0);
}

TEST_F(UIElementRowsTest, ElementRows)
{
    RunCases("ui/UIElementCases.lua");
}

TEST_F(UIElementRowsTest, PictureGroupRows)
{
    RunCases("ui/UIPictureCases.lua");
}

TEST_F(UIElementRowsTest, RecipeCreationAndItsNilResultsWithTheirLogLines)
{
    // The answer is the text that Eval makes of the result, so a nil result is written "nil". A
    // log line that is given must appear exactly once.
    struct RecipeCase
    {
        const char* expression;
        const char* answer;
        const char* logLine; // null: nothing logged
    };
    // The order of the rows matters. The first one puts the OkButton element into made[1], and the
    // later rows that call made[1]:CreateElementFromSubRecipe build on it. The last row shows that
    // an element without a recipe answers nil without a log line, unlike a recipe that lacks the
    // name asked for.
    const RecipeCase cases[] = {
        {"Made(UIElement:CreateFromRecipe('UI/Sample', 'OkButton')):GetName()", "OkButton", nullptr},
        {"tolua.type(Made(UIElement:CreateFromRecipe('UI/Sample', 'OkButton')))", "UIPicture", nullptr},
        {"Made(UIElement:CreateFromRecipe('UI/Sample', nil)):FindElementByName('Blur'):GetName()", "Blur",
         nullptr},
        {"Made(UIElement:CreateFromRecipe('UI/Sample')):GetName()", "nil", nullptr},
        {"UIElement:CreateFromRecipe('UI/Missing', nil)", "nil", "Recipe [UI/Missing] not found!"},
        {"UIElement:CreateFromRecipe('UI/Sample', 'Nope')", "nil", "Subrecipe [Nope] not found"},
        {"UIElement:CreateFromRecipe('Props/Barrel', nil)", "nil",
         "Template [Props/Barrel] is not a UI recipe!"},
        {"Made(made[1]:CreateElementFromSubRecipe('OkLabel')):GetName()", "OkLabel", nullptr},
        {"Made(made[1]:CreateElementFromSubRecipe('OkLabel')):GetParent()", "nil", nullptr},
        {"made[1]:CreateElementFromSubRecipe('Nope')", "nil", "Subrecipe [Nope] not found"},
        {"Made(UIElement:new()):CreateElementFromSubRecipe('OkLabel')", "nil", nullptr},
    };
    // Made notes an element for the release at the end and returns it, so that it can stand inside
    // an expression. Rows that expect creation to fail do not need it.
    Run("made = {} function Made(e) made[#made + 1] = e return e end");
    for (const RecipeCase& recipeCase : cases)
    {
        SCOPED_TRACE(recipeCase.expression);
        // A capture for each row keeps the lines of one case out of the count of the next.
        LogCapture log;
        EXPECT_EQ(Eval(recipeCase.expression), recipeCase.answer);
        if (recipeCase.logLine)
            EXPECT_EQ(log.Count(recipeCase.logLine), 1) << log.All();
        else
            EXPECT_FALSE(log.Contains("not found") || log.Contains("not a UI recipe")) << log.All();
    }
    // The elements made from a subrecipe have no parent, as the GetParent row shows, so releasing
    // made[1] would not end them; each noted element is released by itself.
    Run("for _, e in ipairs(made) do e:Release() end");
}

TEST_F(UIElementRowsTest, IdArgumentsAndFlagWordsStayExactBeyondSinglePrecision)
{
    // The sum is 1073741824 + 536870912 + 1 = 1610612737. Single precision has 24 significant bits
    // and would round it to 1610612736, losing the lowest flag.
    Run("e = UIElement:new() e:RaiseFlag(UIFLAG_AUTOLAYOUT + UIFLAG_BLOCKFOCUS + 1)");
    UIElement* element = Global("e");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetFlags(), UIFLAG_AUTOLAYOUT | UIFLAG_BLOCKFOCUS | 1u);
    // FlagsOf returns three values; the extra parentheses cut them down to the first, the flag
    // word.
    EXPECT_EQ(Number("return (FlagsOf(e))"), 1610612737.0);
    EXPECT_EQ(Number("return e:GetId()"), static_cast<double>(element->GetId()));
    // A single-precision number would round 2^32 + id down to 2^32, whose
    // low 32 bits name no element; the double keeps the id in them.
    EXPECT_EQ(Eval("e:FindElementById(4294967296 + e:GetId()) == e"), "true");
    // 16777217 is 2^24 + 1, the smallest positive whole number that single precision cannot hold.
    // No element has the resulting id, so the search must come back empty.
    EXPECT_EQ(Eval("e:HasElementWithId(16777217 + e:GetId())"), "false");
    // 1610612736 is UIFLAG_AUTOLAYOUT plus UIFLAG_BLOCKFOCUS. The element's whole word is one
    // higher, so the match has to look at the chosen bits and not at the word as a whole.
    EXPECT_EQ(Eval("e:FindElementByFlag(1610612736, 1610612736) == e"), "true");
    Run("e:Release()");
}

// The mend: a script-owned button that Lua collects while it is
// linked into a live tree leaves the tree with its subtree; the render
// thread frees both, once. An engine-owned element keeps its script fields
// through collections.
TEST_F(UIElementRowsTest, ACollectedNewLocalButtonInALiveTreeIsReleasedAndFreedOnceOnTheRenderThread)
{
    // The collector waits for the explicit collection below.
    Run("collectgarbage('stop') root = UIElement:new()"
        "do local kept = UIElement:new() kept.note = 'kept' root:AddChild(kept) end "
        "do local b = UIButton:new_local() b:SetName('owned') b:AddChild(UIElement:new()) root:AddChild(b) "
        "end");
    UIElement* root = Global("root");
    ASSERT_NE(root, nullptr);
    UIElement* button = root->FindElementByName("owned");
    ASSERT_NE(button, nullptr);
    // Weak pointers tell whether the elements still live without touching them. The raw button
    // pointer must not be used once the collection below has run.
    SafePointer<UIElement> weakButton(button);
    SafePointer<UIElement> weakChild(button->GetFirstChild());
    // Frees still queued from earlier work are carried out first, so that the count taken next
    // changes only through what this test does.
    RenderTaskStream::FlushTasks(true);
    const u32 destroyed = UIElementCounters::GetDestroyed();
    {
        // While the latch is closed, no render task posted after it can run. A rise of the count
        // in that time could come only from a free outside the render queue.
        RenderThreadLatch latch;
        // The button's local went out of scope with its do block, so no script variable holds it
        // any more. Lua runs an object's finalizer in one cycle and reclaims its memory in a later
        // one, hence two passes. The restart undoes the stop made at the beginning.
        Run("collectgarbage('collect') collectgarbage('collect') collectgarbage('restart')");
        EXPECT_EQ(weakButton.Get(), nullptr) << "released";
        EXPECT_EQ(weakChild.Get(), nullptr) << "with its subtree";
        EXPECT_EQ(root->FindElementByName("owned"), nullptr) << "out of the tree";
        EXPECT_EQ(UIElementCounters::GetDestroyed(), destroyed) << "nothing freed on the main thread";
        // Open returns when the queue has been worked off, so the count can be read at once. The
        // two are the button and its one child.
        latch.Open();
        EXPECT_EQ(UIElementCounters::GetDestroyed(), destroyed + 2) << "freed on the render thread";
    }
    // With the button gone, the first child is the element called kept. Its local ended before the
    // collections, so the note survived without a script variable holding the element.
    EXPECT_EQ(Eval("root:GetFirstChild().note"), "kept") << "an engine-owned element keeps its fields";
    // A further collection and flush give a second free the chance to happen; the count would then
    // go past two.
    Run("collectgarbage('collect')");
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(UIElementCounters::GetDestroyed(), destroyed + 2) << "freed once";
    Run("root:Release()");
}

TEST_F(UIElementRowsTest, DeleteOnAScrollPaneReleasesItAndTheRenderThreadFreesItOnce)
{
    // The two panes differ in ownership: new() makes an engine-owned one, the plain call
    // UIScrollPane() a script-owned one that the collector would release. delete() has to end both
    // in the same way.
    Run("root = UIElement:new() pane = UIScrollPane:new() root:AddChild(pane) pane:AddChild(UIElement:new())"
        "owned = UIScrollPane() root:AddChild(owned)");
    UIElement* root = Global("root");
    ASSERT_NE(root, nullptr);
    // The pointers from Global go straight into weak ones, since delete() below ends both panes.
    SafePointer<UIElement> weakPane(Global("pane"));
    SafePointer<UIElement> weakOwned(Global("owned"));
    RenderTaskStream::FlushTasks(true);
    const u32 destroyed = UIElementCounters::GetDestroyed();
    {
        RenderThreadLatch latch;
        Run("pane:delete() owned:delete()");
        EXPECT_EQ(weakPane.Get(), nullptr);
        EXPECT_EQ(weakOwned.Get(), nullptr);
        EXPECT_EQ(root->GetFirstChild(), nullptr) << "out of the tree";
        EXPECT_EQ(UIElementCounters::GetDestroyed(), destroyed) << "nothing freed on the main thread";
        latch.Open();
        // Three elements: pane, the child inside it, and owned.
        EXPECT_EQ(UIElementCounters::GetDestroyed(), destroyed + 3);
    }
    // The global still holds a script value, but the element behind it has ended, so the method
    // call fails as a script error.
    EXPECT_FALSE(m_host.ExecuteString("pane:GetId()")) << "a deleted pane is gone for scripts";
    // With the variables cleared, the collector finalizes the two script values as well. For the
    // script-owned pane this must not lead to a second release after its delete().
    Run("pane = nil owned = nil collectgarbage('collect') collectgarbage('collect')");
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(UIElementCounters::GetDestroyed(), destroyed + 3) << "freed once";
    Run("root:Release()");
}

// A script nesting elements without end gets a chain as deep as a tree may
// be, one log line for the parent that refuses, and no script error; a
// script making and deleting an element every frame, never attaching it,
// keeps a bounded number alive (the frames' hand-over starts deletes that no
// walk reaches).
TEST_F(UIElementRowsTest, AScriptsEndlessNestingStopsAtTheDeepestLevelAndItsLooseDeletesAreFreed)
{
    LogCapture log;
    // A refused child stays without a parent, which is how the script notices the refusal; it then
    // releases the child and keeps e. From the deepest level on, the same parent is therefore
    // asked again in each remaining turn, yet the log may hold just one line about it.
    Run("top = UIElement:new() local e = top "
        "for i = 1, 20000 do local c = UIElement:new() e:AddChild(c) "
        "if c:GetParent() == e then e = c else c:Release() end end "
        "deepest = e");
    UIElement* top = Global("top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(Global("deepest")->GetTreeDepth(), UIElement::kMaxTreeDepth);
    EXPECT_EQ(log.Count("the tree would be deeper than"), 1) << "one refusing parent";

    // The refused children were released by the script; they must be freed before the live count
    // is taken, or the baseline would be too high and hide a growth later.
    RenderTaskStream::FlushTasks(true);
    const u32 liveBefore = UIElementCounters::GetLiveCount();
    for (int frame = 0; frame < 30; ++frame)
    {
        // The element is never attached and no variable keeps it, so no walk over a tree can come
        // across its delete action.
        Run("UIElement:new():Delete(0, 0)");
        // The program's frame: the main side takes the element handed over,
        // the render side's scene task hands over the next one.
        UIElement::_TakePendingRelease();
        // The task carries no payload, so its size is 0 and the reader stays unused.
        RenderTaskStream::BeginDeferredCall([](u32, RenderTaskReader&) { UIElement::_PopPendingRelease(); }, 0,
                                            0);
        RenderTaskStream::FlushTasks(true);
        // The four leave room for elements still on their way through the hand-over. If none were
        // freed, five would be alive after the turn numbered 4 and the check would fail there,
        // long before the thirtieth.
        EXPECT_LE(UIElementCounters::GetLiveCount(), liveBefore + 4u) << "frame " << frame;
    }
    Run("top:Release()");
}

// At the interpreter's close (the program uninstalls its script calls
// first) every script-owned element still alive is released, an owned child
// of an owned parent once with its parent.
TEST_F(UIElementRowsTest, ScriptOwnedElementsLeftAtCloseAreReleasedOnce)
{
    // Covers two kinds of ownership: linked is script-owned below an engine-owned root, while
    // parent and child are both script-owned and linked to each other. Whichever of those two is
    // finalized first, the child must not be released twice.
    Run("root = UIElement:new() linked = UIPicture() root:AddChild(linked)"
        "parent = UIElement() child = UIBlur() parent:AddChild(child)");
    UIElement* root = Global("root");
    ASSERT_NE(root, nullptr);
    RenderTaskStream::FlushTasks(true);
    const u32 destroyed = UIElementCounters::GetDestroyed();
    // Releases made while the interpreter closes then have no installed interface through which to
    // reach back into it.
    ScriptCallInterface::Install(nullptr);
    m_host.Close();
    RenderTaskStream::FlushTasks(true);
    // The root is engine-owned and outlives the interpreter, which makes it possible to look at
    // its child list here. It has lost linked but is itself still whole.
    EXPECT_EQ(root->GetFirstChild(), nullptr);
    // Three elements: linked, parent and child. A second release of the child would show as a
    // fourth.
    EXPECT_EQ(UIElementCounters::GetDestroyed(), destroyed + 3);
    // No script is left that could release the root, so the test does it directly; TearDown
    // flushes the free. TearDown also closes the host again, so closing twice has to work.
    root->Release();
}
} // namespace
} // namespace uirows
