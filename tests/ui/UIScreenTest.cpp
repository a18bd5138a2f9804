// The screen as a root element: its defaults, the carriage return, modal
// tracking over the tree and the per-frame update list.
#include "ui/UIScreen.h"
#include "rendercore/RenderTaskStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Wraps each test in a check that the render thread misread no task. The counter is global and
// keeps growing, so the value at the start is the base for comparison.
class UIScreenTest : public ::testing::Test
{
protected:
    void SetUp() override { m_misread = RenderTaskStream::GetMisreadTaskCount(); }
    void TearDown() override
    {
        // Queued tasks must run before the count is compared, or a misread one would show up only
        // in a later test.
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misread);
    }

private:
    u32 m_misread = 0;
};

// An element that counts its updates and its content refreshes, and notes
// the order they came in.
class ScreenCountingElement : public UIElement
{
public:
    // Without arguments the element only counts. With an order list, which it does not own, the
    // list must live as long as updates can come.
    explicit ScreenCountingElement(std::string label = {}, std::vector<std::string>* order = nullptr)
        : m_label(std::move(label)), m_order(order)
    {
    }
    void Update() override
    {
        ++updates;
        if (m_order)
            m_order->push_back(m_label);
    }
    void OnContentChanged() override { ++contentChanges; }
    int updates = 0;
    int contentChanges = 0;

private:
    std::string m_label;
    std::vector<std::string>* m_order;
};

TEST_F(UIScreenTest, ANewScreenIsAVisibleEnabledTransparentInputRoot)
{
    // Created on the heap and ended by Release, which is how a screen is given up when it is not a
    // local object.
    UIScreen* screen = new UIScreen;
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_TRUE(screen->IsEnabled());
    EXPECT_TRUE(screen->IsUIScreen());
    EXPECT_TRUE(screen->IsInteractive());
    EXPECT_TRUE(screen->StopsPresetPropagation());
    EXPECT_TRUE(screen->ProcessesInput());
    EXPECT_TRUE(screen->FitsAspectRatio());
    EXPECT_FALSE(screen->UsesPhysicalResolution());
    EXPECT_FALSE(screen->BlocksSceneRendering());
    EXPECT_FALSE(screen->BlocksSceneRenderingWhileHidden());
    EXPECT_FALSE(screen->BlocksLowerScreens());
    EXPECT_FALSE(screen->PausesGameplay());
    EXPECT_FALSE(screen->BlendsAsLoadingScreen());
    EXPECT_EQ(screen->GetCanvasScaleX(), 1.0f);
    EXPECT_EQ(screen->GetCanvasScaleY(), 1.0f);
    EXPECT_EQ(screen->GetPointedElementId(), 0);
    EXPECT_EQ(screen->GetModalElement(), nullptr);
    EXPECT_EQ(screen->GetHitAreaCount(), 0);
    EXPECT_STREQ(screen->GetLuaClassName(), "UIScreen");
    // Only the render copy says the screen draws no rectangle.
    EXPECT_EQ(screen->GetFlags() & UIFLAG_TRANSPARENT, 0u);
    // The game side and the render side keep separate flags, so code that tests for transparency
    // gets a different answer on each.
    EXPECT_NE(screen->RenderState().flags & UIFLAG_TRANSPARENT, 0u);
    EXPECT_EQ(screen->GetFocusSearchOrigin(), Vector(0.5f, 0.5f, 0.5f, 0.5f));
    screen->Release();
}

// A screen is interactive by its class, so any flag change (a hide raises
// UIFLAG_HIDDEN) registers it; one that dies as a stack object must not
// leave its entry behind for the hit tests to read.
TEST_F(UIScreenTest, AScreenDyingOffTheRenderThreadLeavesTheInteractiveTable)
{
    // The table is shared by all elements, so only the difference from this count says something
    // about the screen.
    const i32 before = UIElement::GetInteractiveCount();
    u32 id = 0;
    {
        UIScreen screen;
        id = screen.GetId();
        // This flag change is what enters the screen in the table; without it the test would pass
        // with nothing to remove.
        screen.SetVisible(false, true, true);
        ASSERT_EQ(UIElement::GetInteractiveCount(), before + 1);
    }
    EXPECT_EQ(UIElement::GetInteractiveCount(), before);
    // An equal count alone could hide the removal of a wrong entry, so the id is looked for as
    // well.
    for (i32 i = 0; i < UIElement::GetInteractiveCount(); ++i)
        EXPECT_NE(UIElement::GetInteractive(i)->GetId(), id);
}

TEST_F(UIScreenTest, OnlyTheCarriageReturnIsTaken)
{
    UIScreen screen;
    EXPECT_TRUE(screen.OnChar(13)); // no text input active: taken all the same
    EXPECT_FALSE(screen.OnChar('a'));
    // 10 is the line feed, which must not be mistaken for the carriage return, 13.
    EXPECT_FALSE(screen.OnChar(10));
}

// A tree of the screen: the elements in depth-first order, with their
// visibility and modality.
class ModalTreeTest : public UIScreenTest
{
protected:
    // Children are appended, so the order of the Add calls is the order among siblings. The modal
    // bit is added to the state flags already there, so no other state is lost.
    ScreenCountingElement* Add(UIElement* parent, bool visible, bool modal)
    {
        auto* element = new ScreenCountingElement;
        parent->AddChild(element);
        element->SetVisible(visible, true, true);
        if (modal)
            element->SetStateFlags(element->GetStateFlags() | UIElement::kStateModal2);
        return element;
    }
    void TearDown() override
    {
        // The release comes before the base TearDown so that tasks it leaves behind are still
        // flushed and included in the misread check.
        screen->Release();
        UIScreenTest::TearDown();
    }
    UIScreen* screen = new UIScreen;
};

TEST_F(ModalTreeTest, TheLastVisibleModalElementInTreeOrderStays)
{
    ScreenCountingElement* panel = Add(screen, true, false);
    ScreenCountingElement* first = Add(panel, true, true);
    ScreenCountingElement* later = Add(screen, true, true);
    // The walk meets panel, first, later. The first modal element is made current, then gives way
    // when the later one is found, and is hidden so that just one remains on show.
    screen->RefreshModalState();
    EXPECT_EQ(screen->GetModalElement(), later);
    EXPECT_FALSE(first->IsVisibleFlag()) << "the earlier one ends hidden";
    EXPECT_TRUE(later->IsVisibleFlag());
    // Being hidden does not cost the element its refresh: each one visited gets exactly one.
    EXPECT_EQ(first->contentChanges, 1);
    EXPECT_EQ(later->contentChanges, 1);
}

TEST_F(ModalTreeTest, HiddenModalElementsAndHiddenSubtreesAreLeftAlone)
{
    // The walk enters the first visible child; the siblings after it are
    // visited whether visible or not.
    ScreenCountingElement* first = Add(screen, true, false);
    // Modal but hidden: it is visited and refreshed like its siblings, yet it neither becomes the
    // modal element nor is shown.
    ScreenCountingElement* hiddenModal = Add(screen, false, true);
    ScreenCountingElement* hiddenPanel = Add(screen, false, false);
    ScreenCountingElement* insideHidden = Add(hiddenPanel, true, true);
    ScreenCountingElement* visibleModal = Add(screen, true, true);
    screen->RefreshModalState();
    EXPECT_EQ(screen->GetModalElement(), visibleModal);
    EXPECT_FALSE(hiddenModal->IsVisibleFlag());
    // IsVisibleFlag reads the element's own flag, which stays set although its parent is hidden.
    // Had the walk gone in, this modal element would have been considered too.
    EXPECT_TRUE(insideHidden->IsVisibleFlag()) << "a hidden subtree is not entered";
    EXPECT_EQ(insideHidden->contentChanges, 0);
    EXPECT_EQ(hiddenPanel->contentChanges, 1) << "siblings are visited, visible or not";
    EXPECT_EQ(hiddenModal->contentChanges, 1);
    EXPECT_EQ(first->contentChanges, 1);
}

TEST_F(ModalTreeTest, NoModalElementLeavesNoneAndAReleasedOneIsGone)
{
    Add(screen, true, false);
    screen->RefreshModalState();
    EXPECT_EQ(screen->GetModalElement(), nullptr);

    ScreenCountingElement* modal = Add(screen, true, true);
    screen->RefreshModalState();
    EXPECT_EQ(screen->GetModalElement(), modal);
    // The screen's reference empties with the element; no further RefreshModalState is needed
    // before asking.
    modal->Release();
    EXPECT_EQ(screen->GetModalElement(), nullptr);
}

TEST_F(ModalTreeTest, TheWalkClimbsBackOutOfDeepSubtrees)
{
    ScreenCountingElement* a = Add(screen, true, false);
    ScreenCountingElement* b = Add(a, true, false);
    // Three levels down, and the last element of its branch. To reach the next sibling of a, the
    // walk has to climb past b and a without ending early.
    ScreenCountingElement* deep = Add(b, true, true);
    ScreenCountingElement* after = Add(screen, true, false);
    ScreenCountingElement* last = Add(after, true, true);
    screen->RefreshModalState();
    EXPECT_EQ(screen->GetModalElement(), last);
    EXPECT_FALSE(deep->IsVisibleFlag());
    // One refresh shows that the climb neither skipped this branch nor entered it twice.
    EXPECT_EQ(after->contentChanges, 1);
}

TEST_F(UIScreenTest, UpdatesRunInOrderAndReleasedEntriesDrop)
{
    UIScreen* screen = new UIScreen;
    std::vector<std::string> order;
    auto* first = new ScreenCountingElement("first", &order);
    auto* second = new ScreenCountingElement("second", &order);
    auto* third = new ScreenCountingElement("third", &order);
    screen->AddChild(first);
    screen->AddChild(second);
    screen->AddChild(third);
    // The list order differs from the child order on purpose, so the result shows that updates
    // follow the list and not the tree.
    screen->AddToUpdateList(third);
    screen->AddToUpdateList(first);
    screen->AddToUpdateList(second);
    screen->AddToUpdateList(nullptr); // an empty entry, dropped at the next update
    EXPECT_EQ(screen->GetUpdateListSize(), 4);

    // The empty entry is skipped and removed in the same pass, which takes the size from 4 to 3
    // while the others keep their order.
    screen->UpdateElements();
    EXPECT_EQ(order, (std::vector<std::string>{"third", "first", "second"}));
    EXPECT_EQ(screen->GetUpdateListSize(), 3);

    second->Release();
    EXPECT_EQ(screen->GetUpdateListSize(), 3) << "the entry stays until the next update";
    order.clear();
    screen->UpdateElements();
    EXPECT_EQ(order, (std::vector<std::string>{"third", "first"}));
    EXPECT_EQ(screen->GetUpdateListSize(), 2);

    screen->AddToUpdateList(first);
    // At this point the element is in the list twice; with one entry left behind, "first" would
    // appear in the order again.
    screen->RemoveFromUpdateList(first); // every entry of the element
    order.clear();
    screen->UpdateElements();
    EXPECT_EQ(order, (std::vector<std::string>{"third"}));
    // Three updates for three UpdateElements calls: dropping entries around it never skips or
    // repeats a living element.
    EXPECT_EQ(third->updates, 3);
    screen->Release();
}
} // namespace
