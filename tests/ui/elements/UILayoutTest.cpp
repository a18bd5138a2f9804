// Layouts arranging their children on the program's render thread: the two
// flows with wrapping, margins and alignments, content sizes, which children
// take part, anchors, text children measured with a real font, and layouts
// made from the sample recipes.
#include "ui/elements/UILayout.h"
#include "resources/templates/TemplateManager.h"
#include "ui/UIFlags.h"
#include "ui/UIWidgetFixture.h"
#include "ui/elements/UITextFixture.h"
#include "ui/recipes/UIElementRecipeKinds.h"
#include "ui/recipes/UIRecipeTemplate.h"

#include <gtest/gtest.h>

#include <vector>

namespace uilayouttest
{
// Has to stay an aggregate of two floats: the tables below write points as {10, 20}, and such
// integer constants may convert to float inside braces because their values fit exactly.
struct Point
{
    float x;
    float y;
};

// Where every child of a layout sits on the render side, and the layout's
// size and content size.
struct Arrangement
{
    // In sibling order, which the tests rely on when they match points by index with the children
    // they added.
    std::vector<Point> points;
    Point size{0.0f, 0.0f};
    Point content{0.0f, 0.0f};
};

// A test here builds with MakeLayout, calls Relayout, takes a snapshot with Read and compares it
// with ExpectPoints. Relayout stays a separate step so that a test can change settings, visibility
// or flags between two arrangements of the same layout.
class UILayoutTest : public uiwidget::UIWidgetTest
{
protected:
    // A layout of the given size with plain children of the given sizes,
    // each first put at (7, 9) so that a child the arrangement leaves alone
    // shows.
    UILayout* MakeLayout(const UILayoutSettings& settings, Point size, const std::vector<Point>& children)
    {
        UILayout* layout = Keep(new UILayout());
        layout->SetSettings(settings);
        layout->SetSize(size.x, size.y);
        for (const Point& child : children)
        {
            auto* element = new UIElement();
            element->SetSize(child.x, child.y);
            element->SetPosition(7.0f, 9.0f);
            layout->AddChild(element);
        }
        return layout;
    }

    // Copies plain values out on the render thread, so the test can compare them afterwards
    // without touching render state from its own thread. The lambda fills a local through a
    // reference, so this depends on OnRenderThread returning after the lambda has run.
    static Arrangement Read(UILayout& layout)
    {
        Arrangement read;
        OnRenderThread(
            [&]
            {
                // Nothing is filtered out: a hidden child, or one marked for deletion but still
                // linked, keeps its entry, so an index means the same child before and after such
                // a change.
                for (UIElement* child = layout.RenderState().firstChild; child != nullptr;
                     child = child->RenderState().nextSibling)
                    read.points.push_back({child->RenderState().position.x, child->RenderState().position.y});
                read.size = {layout.RenderState().size.x, layout.RenderState().size.y};
                read.content = {layout.GetRenderContentWidth(), layout.GetRenderContentHeight()};
            });
        return read;
    }

    static void ExpectPoints(const Arrangement& arrangement, const std::vector<Point>& expected)
    {
        // Stops this helper before the loop can index past the shorter list. It does not stop the
        // calling test, whose later checks still run.
        ASSERT_EQ(arrangement.points.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(arrangement.points[i].x, expected[i].x);
            EXPECT_FLOAT_EQ(arrangement.points[i].y, expected[i].y);
        }
    }
};

// One run of a layout: the first group of fields is the input, and points, content and finalSize
// are what Read must return after a single Relayout.
struct FlowCase
{
    const char* name;
    UILayoutSettings settings;
    // The size before arranging. It is the room that wrapping and block alignment work with,
    // unless the content size is used instead.
    Point size;
    std::vector<Point> children;
    std::vector<Point> points;
    // Extent of the arranged block with its margins. The first case ends at 39 + 30 + 2 = 71,
    // although the layout stays 200 high.
    Point content;
    // Differs from size where the content outgrows the layout (30 high becomes 40) or where
    // useContentSize replaces the size (200 by 30 becomes 55 by 45).
    Point finalSize;
};

// Margins along the flow: the leading one is applied once and the trailing one after each child.
// In the first case y starts at 5, then 5 + 10 + 2 = 17, then 17 + 20 + 2 = 39. Alignment then
// moves the whole block by the room left over: with RIGHT BOTTOM the content is 38 by 25 in 100 by
// 50, so the block moves by (62, 25). The first child lands at x = 62 + 2 = 64 and y = 25 + 1 + 10
// = 36, the last 10 because it is 10 shorter than its row.
TEST_F(UILayoutTest, FlowsPlaceTheChildrenAndSizeTheContent)
{
    // Wrapping counts the trailing margin, and touching the edge is enough: in the vertical wrap
    // case the second child would end at 25 + 20 + 5 = 50 in a height of 50, so it starts a column
    // at x = 20 + 2 = 22. In the horizontal one 30 + 30 passes 50, so a row starts at y = 10. That
    // row is 20 high, which puts its 10 high child at y = 10 + 20 - 10 = 20.
    const FlowCase cases[] = {
        {"vertical, margins between and around",
         {.orientation = 0, .marginTop = 5.0f, .marginBottom = 2.0f},
         {100, 200},
         {{10, 10}, {10, 20}, {10, 30}},
         {{0, 5}, {0, 17}, {0, 39}},
         {10, 71},
         {100, 200}},
        {"horizontal, margins between and around",
         {.orientation = 1, .marginLeft = 3.0f, .marginRight = 4.0f},
         {100, 50},
         {{10, 5}, {20, 8}},
         {{3, 0}, {17, 0}},
         {41, 8},
         {100, 50}},
        {"vertical wrap starts a column where the next child reaches the bottom",
         {.orientation = 0, .wrap = true, .marginRight = 2.0f, .marginBottom = 5.0f},
         {100, 50},
         {{20, 20}, {30, 20}, {10, 20}},
         {{0, 0}, {22, 0}, {54, 0}},
         {66, 25},
         {100, 50}},
        {"wrap places a first child taller than the layout, and the layout grows",
         {.orientation = 0, .wrap = true},
         {50, 30},
         {{10, 40}, {10, 10}},
         {{0, 0}, {10, 0}},
         {20, 40},
         {50, 40}},
        {"horizontal wrap, each child at the bottom of its row",
         {.orientation = 1, .cellAlignment = kUILayoutAlignBottom, .wrap = true},
         {50, 100},
         {{30, 10}, {30, 20}, {10, 10}},
         {{0, 0}, {0, 10}, {30, 20}},
         {40, 30},
         {50, 100}},
        {"cell alignment NONE with CENTER centres each child in its column",
         {.orientation = 0, .alignment = kUILayoutAlignCenter},
         {100, 100},
         {{20, 10}, {40, 10}},
         {{40, 40}, {30, 50}},
         {40, 20},
         {100, 100}},
        {"horizontal RIGHT BOTTOM with all four margins",
         {.orientation = 1,
          .alignment = kUILayoutAlignRightBottom,
          .marginLeft = 2.0f,
          .marginRight = 3.0f,
          .marginTop = 1.0f,
          .marginBottom = 4.0f},
         {100, 50},
         {{10, 10}, {20, 20}},
         {{64, 36}, {77, 26}},
         {38, 25},
         {100, 50}},
        {"use content size shrinks the layout and turns wrapping off",
         {.orientation = 0,
          .wrap = true,
          .useContentSize = true,
          .marginLeft = 2.0f,
          .marginRight = 3.0f,
          .marginTop = 5.0f,
          .marginBottom = 5.0f},
         {200, 30},
         {{30, 10}, {50, 20}},
         {{2, 5}, {2, 20}},
         {55, 45},
         {55, 45}},
        {"use content size leaves the block alignment no room to share",
         {.orientation = 0, .alignment = kUILayoutAlignCenter, .useContentSize = true},
         {200, 200},
         {{20, 10}, {40, 10}},
         {{10, 0}, {0, 10}},
         {40, 20},
         {40, 20}},
        {"an unknown alignment counts as NONE",
         {.orientation = 0, .alignment = 42},
         {100, 100},
         {{20, 10}, {40, 10}},
         {{0, 0}, {0, 10}},
         {40, 20},
         {100, 100}},
        {"the grid puts every child's corner at the origin",
         {.layoutType = 1, .orientation = 0, .marginLeft = 5.0f, .marginTop = 5.0f},
         {100, 100},
         {{10, 10}, {20, 20}},
         {{0, 0}, {0, 0}},
         {0, 0},
         {100, 100}},
        {"an unknown orientation puts every child at the origin",
         {.orientation = 2, .marginLeft = 5.0f},
         {100, 100},
         {{10, 10}, {20, 20}},
         {{0, 0}, {0, 0}},
         {0, 0},
         {100, 100}},
    };
    for (const FlowCase& flow : cases)
    {
        // Names the failing case, since all of them share the same expectations below.
        SCOPED_TRACE(flow.name);
        UILayout* layout = MakeLayout(flow.settings, flow.size, flow.children);
        layout->Relayout();
        const Arrangement arranged = Read(*layout);
        // The children started at (7, 9), so the cases expecting (0, 0) also prove that the
        // arrangement wrote those positions rather than skipping the children.
        ExpectPoints(arranged, flow.points);
        EXPECT_FLOAT_EQ(arranged.content.x, flow.content.x);
        EXPECT_FLOAT_EQ(arranged.content.y, flow.content.y);
        EXPECT_FLOAT_EQ(arranged.size.x, flow.finalSize.x);
        EXPECT_FLOAT_EQ(arranged.size.y, flow.finalSize.y);
    }
}

TEST_F(UILayoutTest, WithoutContentSizeTheLayoutNeverShrinks)
{
    UILayout* layout = MakeLayout({.orientation = 0}, {40, 40}, {{60, 30}, {10, 30}});
    layout->Relayout();
    Arrangement arranged = Read(*layout);
    // Both axes grow from 40: the widest child is 60, and the heights add up to 30 + 30 = 60.
    EXPECT_FLOAT_EQ(arranged.size.x, 60.0f);
    EXPECT_FLOAT_EQ(arranged.size.y, 60.0f);

    // Fewer and smaller children: the content shrinks, the layout does not.
    layout->GetFirstChild()->Release();
    layout->Relayout();
    arranged = Read(*layout);
    // The remaining child was at (0, 30) and moves up into the place of the released one.
    ExpectPoints(arranged, {{0, 0}});
    EXPECT_FLOAT_EQ(arranged.content.x, 10.0f);
    EXPECT_FLOAT_EQ(arranged.content.y, 30.0f);
    EXPECT_FLOAT_EQ(arranged.size.x, 60.0f);
    EXPECT_FLOAT_EQ(arranged.size.y, 60.0f);
}

TEST_F(UILayoutTest, HiddenChildrenTakePartUnlessIgnoredAndChildrenPendingDeletionNever)
{
    // Kept as a local so that one field can be changed and the whole set applied again with
    // SetSettings.
    UILayoutSettings settings{.orientation = 0};
    UILayout* layout = MakeLayout(settings, {100, 100}, {{10, 10}, {10, 20}, {10, 30}});
    UIElement* hidden = layout->GetFirstChild()->GetNextSibling();
    UIElement* last = layout->GetLastChild();
    hidden->Hide();
    layout->Relayout();
    // The hidden child still takes its 20 units, so the last one starts at 10 + 20 = 30.
    ExpectPoints(Read(*layout), {{0, 0}, {0, 10}, {0, 30}});

    settings.ignoreHidden = true;
    layout->SetSettings(settings);
    // The first arrangement moved this child to (0, 10). Without putting it back, a child left
    // alone would look the same as one arranged there again.
    hidden->SetPosition(7.0f, 9.0f);
    layout->Relayout();
    // The hidden child is left where it was, and the last one closes the gap at y = 10.
    ExpectPoints(Read(*layout), {{0, 0}, {7, 9}, {0, 10}});

    // Pending deletion counts even where hidden children take part.
    settings.ignoreHidden = false;
    layout->SetSettings(settings);
    // Put back for the same reason: the previous arrangement left it at (0, 10), which is now the
    // hidden child's place.
    last->SetPosition(7.0f, 9.0f);
    // Sets just the flag, on the thread that owns the render state. The child stays linked, so
    // Read still reports it, which a real release would not allow.
    OnRenderThread([&] { last->RenderState().state |= UIElementRenderState::kRenderStatePendingDeletion; });
    layout->Relayout();
    ExpectPoints(Read(*layout), {{0, 0}, {0, 10}, {7, 9}});
}

TEST_F(UILayoutTest, AnAnchoredChildHasItsTopLeftCornerOnItsPoint)
{
    UILayout* layout = MakeLayout({.orientation = 0, .marginTop = 5.0f}, {100, 100}, {{10, 10}, {10, 10}});
    layout->GetLastChild()->SetAnchor(4.0f, 6.0f);
    layout->Relayout();
    // The anchor is added to the child's place in the flow: that place is (0, 5 + 10) = (0, 15),
    // and with the anchor (4, 6) the position becomes (4, 21).
    ExpectPoints(Read(*layout), {{0, 5}, {4, 21}});
}

// A kept layout that its owner released and the render thread has freed is
// left alone when the test ends, as is a kept child of a kept parent.
TEST_F(UILayoutTest, AKeptLayoutReleasedBeforeTheEndIsNotTouchedAgain)
{
    // There is no expectation in this test: what it exercises is the fixture's cleanup after the
    // body, with a kept parent and child and a kept pointer whose layout is already gone.
    UILayout* parent = MakeLayout({}, {100, 100}, {});
    UILayout* child = MakeLayout({}, {10, 10}, {});
    parent->AddChild(child);
    UILayout* released = MakeLayout({}, {100, 100}, {{10, 10}});
    released->Release();
    // Lets the render thread work through the release before the body ends, so that the cleanup
    // meets a layout already freed and not one still waiting.
    RenderTaskStream::FlushTasks(true);
}

TEST_F(UILayoutTest, TakesNoPartInModalCapture)
{
    UILayout* layout = Keep(new UILayout());
    // Made modal first, so that the null result below cannot be put down to the element not being
    // modal.
    layout->SetModal(1);
    UIEventData event;
    layout->CaptureModal(event);
    EXPECT_EQ(event.modalElement, nullptr);
}

// The sample's "Column" (vertical, "BOTTOM", content size, 8 above and
// below each of its three texts), made from its recipe in a given mode. Its
// texts have no text and no font pages here, so each counts with no size.
class UILayoutRecipeTest : public UILayoutTest
{
protected:
    // Returns null when the template, the recipe or a layout made from it is not there, so callers
    // assert on the result and print the log before using it.
    UILayout* MakeColumn(u32 mode)
    {
        UIRecipeTemplate* recipes =
            UIRecipeTemplate::Of(TemplateManager::Get().GetTemplate("UI/Sample", true));
        if (recipes == nullptr)
            return nullptr;
        UIElementRecipe* recipe = recipes->GetOrCreateRootRecipe()->FindRecipeByName(NameString("Column"));
        if (recipe == nullptr)
            return nullptr;
        // The cast gives null both for a failed creation and for an element of another type, hence
        // the check before Keep.
        auto* column = dynamic_cast<UILayout*>(recipe->CreateElement(recipes, mode, nullptr));
        if (column != nullptr)
            Keep(column);
        return column;
    }
};

TEST_F(UILayoutRecipeTest, TheRecipeGivesTheSettings)
{
    UILayout* column = MakeColumn(0);
    ASSERT_NE(column, nullptr) << m_log.All();
    // These expectations mirror the sample's "Column" recipe and have to change together with it.
    const UILayoutSettings& settings = column->GetSettings();
    EXPECT_EQ(settings.layoutType, 0);
    EXPECT_EQ(settings.orientation, 0);
    EXPECT_EQ(settings.alignment, kUILayoutAlignBottom);
    EXPECT_EQ(settings.cellAlignment, kUILayoutAlignNone);
    EXPECT_TRUE(settings.useContentSize);
    EXPECT_FALSE(settings.wrap);
    EXPECT_FLOAT_EQ(settings.marginTop, 8.0f);
    EXPECT_FLOAT_EQ(settings.marginBottom, 8.0f);
}

// No Relayout is called here, so any arrangement seen comes from creating the element in the given
// mode.
TEST_F(UILayoutRecipeTest, ArrangesItselfOnlyWhenMadeOutsideTheGame)
{
    struct ModeCase
    {
        u32 mode;
        bool arranged;
    };
    // Mode 4 is listed to show that a nonzero mode alone does not trigger the arrangement.
    for (const ModeCase& mode :
         {ModeCase{0, false}, ModeCase{1, true}, ModeCase{2, true}, ModeCase{4, false}})
    {
        SCOPED_TRACE(mode.mode);
        UILayout* column = MakeColumn(mode.mode);
        ASSERT_NE(column, nullptr) << m_log.All();
        const Arrangement read = Read(*column);
        if (mode.arranged)
        {
            // With texts of no size just the margins add up: 8, then 8 + 0 + 8 = 16, then 24.
            ExpectPoints(read, {{0, 8}, {0, 16}, {0, 24}});
            EXPECT_FLOAT_EQ(read.size.x, 0.0f);
            // The last text at 24 plus its lower margin of 8. The content size replaces the 260 by
            // 600 that the other modes keep.
            EXPECT_FLOAT_EQ(read.size.y, 32.0f);
        }
        else
        {
            ExpectPoints(read, {{0, 0}, {0, 0}, {0, 0}});
            EXPECT_FLOAT_EQ(read.size.x, 260.0f);
            EXPECT_FLOAT_EQ(read.size.y, 600.0f);
        }
    }
}

TEST_F(UILayoutRecipeTest, IsNeverRegisteredAsInteractive)
{
    UILayout* column = MakeColumn(0);
    ASSERT_NE(column, nullptr) << m_log.All();
    column->RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    // Clears any registration left by creation, so that one made by OnCreatedFromRecipe would show
    // as a higher count.
    UIElement::_UnregisterInteractive(column);
    // The count is static and may include other elements, so the test compares it with its earlier
    // value and not with zero.
    const i32 before = UIElement::GetInteractiveCount();
    column->OnCreatedFromRecipe(1);
    EXPECT_EQ(UIElement::GetInteractiveCount(), before);
}

// Text children measured with the fixed test font (advance 10, the last
// glyph ending at 8, line height 12) on the running renderer.
class UILayoutTextTest : public uitext::UITextTest
{
};

TEST_F(UILayoutTextTest, TextChildrenCountWithTheirTextAndGrowToHoldIt)
{
    // Not passed to Keep, so the test releases it itself at the end.
    auto* layout = new UILayout();
    layout->SetSettings({.orientation = 0, .marginBottom = 2.0f});
    layout->SetSize(300.0f, 300.0f);
    auto makeText = [&](const char16_t* value, float width, float height)
    {
        auto* text = new uitext::TestText(nullptr, "fixed", uitext::kFontSize, true, 0);
        text->PostFont(m_font.get());
        uitext::SetTextText(*text, value);
        text->SetSize(width, height);
        layout->AddChild(text);
        return text;
    };
    // "ABCDE" measures 4 * 10 + 8 = 48 by 12, "AB" 18 by 12.
    UIElement* narrow = makeText(u"ABCDE", 20.0f, 5.0f);
    UIElement* wide = makeText(u"AB", 100.0f, 40.0f);
    // An element without text, which counts with its own 30 by 30 next to the measured ones.
    auto* plain = new UIElement();
    plain->SetSize(30.0f, 30.0f);
    layout->AddChild(plain);
    layout->Relayout();

    OnRenderSide(
        [&]
        {
            const UIElementRenderState& small = narrow->RenderState();
            EXPECT_FLOAT_EQ(small.size.x, 48.0f);
            EXPECT_FLOAT_EQ(small.size.y, 12.0f);
            // The bounds must follow the grown size: from x = 0 the right edge is at 48, not at
            // the 20 the text was given.
            EXPECT_FLOAT_EQ(small.bounds.max.x, 48.0f);
            // A text already larger than its text keeps its size but
            // counts with its text's.
            EXPECT_FLOAT_EQ(wide->RenderState().size.x, 100.0f);
            EXPECT_FLOAT_EQ(wide->RenderState().size.y, 40.0f);
            EXPECT_FLOAT_EQ(small.position.y, 0.0f);
            // 0 + 12 + 2: the first text counts with its grown height, not with the 5 it was
            // given.
            EXPECT_FLOAT_EQ(wide->RenderState().position.y, 14.0f);
            // 14 + 12 + 2. Had the wide text counted with its own height of 40, this would be 56.
            EXPECT_FLOAT_EQ(plain->RenderState().position.y, 28.0f);
            // The widest measured text decides, so the wide text's own 100 does not show up here.
            EXPECT_FLOAT_EQ(layout->GetRenderContentWidth(), 48.0f);
            // The plain element ends the content at 28 + 30 + 2 = 60.
            EXPECT_FLOAT_EQ(layout->GetRenderContentHeight(), 60.0f);
        });
    layout->Release();
}
} // namespace uilayouttest
