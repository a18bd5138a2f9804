// Lists and round lists built from the sample layout ("ItemList", "Dial"),
// with the render side on the program's render thread: entry places and
// lengths, clearing, the fixed entry as the view moves, flings, the pull
// limit and the spring-back on the injected frame clock, taps that select,
// stop a fling or are forwarded as clicks, the round list's order, lists
// whose entries take no room, and scrolling on the render thread while the
// main thread taps.
#include "ui/elements/UIList.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/thread/RenderFrameTiming.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "ui/UIEventTestElements.h"
#include "ui/UIProperties.h"
#include "ui/UIReferenceSize.h"
#include "ui/UIScreen.h"
#include "ui/UIWidgetFixture.h"
#include "ui/actions/UIActionKinds.h"
#include "ui/elements/UITextBase.h"
#include "ui/recipes/UIElementRecipe.h"
#include "ui/recipes/UIElementRecipeKinds.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace uilisttest
{
// The sample's list is 400 high, its entries 40.
constexpr float kEntryHeight = 40.0f;
constexpr float kListHeight = 400.0f;
const Vector kWhite(1.0f, 1.0f, 1.0f, 1.0f);

class UIListTest : public uiwidget::UIWidgetTest
{
protected:
    // The sample's "ItemList" with `count` entries of "ListEntry", the one at
    // `fixedAt` asking for the fixed entry.
    UIList* ItemList(i32 count = 0, i32 fixedAt = -1)
    {
        auto* list = dynamic_cast<UIList*>(FromSample("UI/Sample", "ItemList"));
        EXPECT_NE(list, nullptr);
        if (list == nullptr)
            return nullptr;
        for (i32 i = 0; i < count; ++i)
            EXPECT_NE(list->AddListElement("ListEntry", i == fixedAt, true), nullptr);
        RenderTaskStream::FlushTasks(true);
        return list;
    }

    // A list of a recipe made here: entries of "Row" (height `rowHeight`)
    // and a "FixedEntry" 40 high.
    UIList* CodeList(float rowHeight)
    {
        auto recipe = std::make_unique<UIListRecipe>();
        recipe->m_name.Set("CodeList");
        recipe->m_size = Vector(300.0f, kListHeight, 0.0f, 0.0f);
        auto* row = new UIElementRecipe();
        row->m_name.Set("Row");
        row->m_size = Vector(300.0f, rowHeight, 0.0f, 0.0f);
        recipe->GetChildren().Add(row);
        auto* fixed = new UIElementRecipe();
        fixed->m_name.Set("FixedEntry");
        fixed->m_size = Vector(300.0f, kEntryHeight, 0.0f, 0.0f);
        recipe->GetChildren().Add(fixed);
        auto* list = dynamic_cast<UIList*>(recipe->CreateElement(nullptr, 0, &GetUIProperties()));
        m_recipes.push_back(std::move(recipe));
        EXPECT_NE(list, nullptr);
        return list != nullptr ? Keep(list) : nullptr;
    }

    // Render-side reads (the test thread waits for them).
    template <typename Read> static auto OnRender(Read read)
    {
        decltype(read()) value{};
        OnRenderThread([&] { value = read(); });
        return value;
    }
    static float RenderY(UIElement* element)
    {
        return OnRender([element] { return element->RenderState().position.y; });
    }
    static bool RenderHidden(UIElement* element)
    {
        return OnRender([element] { return (element->RenderState().flags & UIFLAG_HIDDEN) != 0; });
    }
    // The fade queued on the element's channel 3: +1 showing, -1 hiding,
    // 0 none.
    static int QueuedFade(UIElement* element)
    {
        return OnRender(
            [element]
            {
                auto* fade = dynamic_cast<UIActionBlendAndShowHide*>(element->RenderState().actionHeads[3]);
                return fade == nullptr ? 0 : (fade->IsShowing() ? 1 : -1);
            });
    }
    static float Offset(UIList* list)
    {
        return OnRender([list] { return list->GetRenderOffset(); });
    }
    static i32 Motion(UIList* list)
    {
        return OnRender([list] { return list->GetRenderMotionState(); });
    }

    // Drags as the screen hands them on: normalised pointer positions, each
    // step moving the content by `units` (positive: towards the start).
    void BeginDrag(UIList* list)
    {
        m_pointerY = 0.5f;
        list->OnDrag(Vector(0.5f, m_pointerY, 0.0f, 1.0f), kUINoTap, kUINoTap);
    }
    void DragBy(UIList* list, float units)
    {
        m_pointerY += units / UIReferenceSize::Height;
        list->OnDrag(Vector(0.5f, m_pointerY, 0.0f, 1.0f), kUINoTap, kUINoTap);
    }
    // One drawn frame at `seconds`, as the walk calls the list.
    static void Frame(UIList* list, double seconds)
    {
        SetRenderClock(seconds, 0.016f);
        OnRenderThread([list] { list->Render(Matrix::ONE, kWhite, 0); });
    }
    // Frames 1/60 s apart from `seconds` on until the list rests (at most
    // `limit`); answers the time reached.
    static double FramesUntilIdle(UIList* list, double seconds, int limit = 400)
    {
        for (int i = 0; i < limit && Motion(list) != UIList::kMotionIdle; ++i)
        {
            seconds += 1.0 / 60.0;
            Frame(list, seconds);
        }
        return seconds;
    }
    // A press that climbs from `element` to the first ancestor that takes
    // it, as the screen's press does; answers that ancestor.
    static UIElement* PressClimbing(UIElement* element)
    {
        for (; element != nullptr; element = element->GetParent())
            if (element->ConsumeMouseDown(kUINoTap, kUINoTap))
                return element;
        return nullptr;
    }

    std::vector<std::unique_ptr<UIElementRecipe>> m_recipes;
    float m_pointerY = 0.5f;
};

TEST_F(UIListTest, EntriesStackBelowEachOtherAndInsertionsMoveTheRestDown)
{
    UIList* list = ItemList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetEntryCount(), 0);
    EXPECT_EQ(list->GetVisibleCount(), -1);
    EXPECT_EQ(list->GetContent()->GetParent(), list);

    UIElement* first = list->AddListElement("ListEntry", false, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(RenderY(first), 0.0f) << "an empty list places its first entry at the top";
    EXPECT_EQ(list->GetTotalLength(), kEntryHeight);
    UIElement* second = list->AddListElement("ListEntry", false, false);
    UIElement* third = list->AddListElement("ListEntry", false, true);

    // An entry built elsewhere, inserted between the first two.
    UIElement* inserted = UIElement::CreateElementFromSubRecipe(list, "ListEntry");
    ASSERT_NE(inserted, nullptr);
    list->_InsertEntry(inserted, 1, true);
    RenderTaskStream::FlushTasks(true);

    const UIElement* expected[] = {first, inserted, second, third};
    for (i32 i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(list->GetEntry(i), expected[i]);
        EXPECT_EQ(RenderY(list->GetEntry(i)), kEntryHeight * static_cast<float>(i));
        EXPECT_EQ(list->GetEntry(i)->GetParent(), list->GetContent());
        EXPECT_NE(list->GetEntry(i)->GetFlags() & UIFLAG_VIEWCULLING, 0u) << "entries are culled out of view";
    }
    EXPECT_FALSE(list->IsEntrySelectable(2));
    EXPECT_TRUE(list->IsEntrySelectable(3));
    EXPECT_EQ(list->GetEntryCount(), 4);
    EXPECT_EQ(list->GetTotalLength(), 4 * kEntryHeight);
    EXPECT_EQ(OnRender([list] { return list->GetRenderTotalLength(); }), 4 * kEntryHeight);
    EXPECT_EQ(OnRender([list] { return list->GetRenderEntryCount(); }), 4);

    // A sub-recipe the list's recipe lacks changes nothing.
    EXPECT_EQ(list->AddListElement("NoSuchEntry", true, true), nullptr);
    EXPECT_EQ(list->AddListElement(nullptr, true, true), nullptr);
    EXPECT_EQ(list->AddListElement("", true, true), nullptr) << "no container of every sub-recipe";
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(list->GetEntryCount(), 4);
    EXPECT_EQ(list->GetTotalLength(), 4 * kEntryHeight);
    EXPECT_EQ(list->GetFixedEntry(), nullptr);
    EXPECT_EQ(OnRender([list] { return list->GetRenderEntryCount(); }), 4);
}

TEST_F(UIListTest, ClearReleasesTheEntriesOrLeavesThemDetached)
{
    for (const bool release : {true, false})
    {
        SCOPED_TRACE(release ? "releasing" : "keeping");
        UIList* list = ItemList(3);
        ASSERT_NE(list, nullptr);
        std::vector<SafePointer<UIElement>> entries;
        for (i32 i = 0; i < 3; ++i)
            entries.emplace_back(list->GetEntry(i));
        UIElement* oldContent = list->GetContent();
        BeginDrag(list);
        DragBy(list, -50.0f);
        EXPECT_NEAR(Offset(list), -50.0f, 0.01f);

        list->Clear(release);
        RenderTaskStream::FlushTasks(true);
        EXPECT_NE(list->GetContent(), oldContent);
        EXPECT_EQ(list->GetContent()->GetParent(), list);
        EXPECT_EQ(list->GetEntryCount(), 0);
        EXPECT_EQ(list->GetTotalLength(), 0.0f);
        EXPECT_EQ(list->GetEntry(0), nullptr);
        EXPECT_EQ(Offset(list), 0.0f);
        EXPECT_EQ(OnRender([list] { return list->GetRenderTotalLength(); }), 0.0f);
        EXPECT_EQ(OnRender([list] { return list->GetRenderEntryCount(); }), 0);
        EXPECT_EQ(OnRender([list] { return list->GetRenderContent(); }), list->GetContent());
        for (const SafePointer<UIElement>& entry : entries)
        {
            if (release)
            {
                EXPECT_FALSE(entry);
                continue;
            }
            ASSERT_TRUE(entry);
            EXPECT_FALSE(entry->IsReleased());
            EXPECT_EQ(entry->GetParent(), nullptr);
            EXPECT_EQ(OnRender([&] { return entry->RenderState().parent; }), nullptr);
            Keep(entry.Get());
        }

        // The new content takes entries from the top again.
        UIElement* entry = list->AddListElement("ListEntry", false, true);
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(RenderY(entry), 0.0f);
        EXPECT_EQ(list->GetTotalLength(), kEntryHeight);
    }
}

TEST_F(UIListTest, PreviewModeFillsTwentyEntriesAndTheGameNone)
{
    UIList* sample = ItemList();
    ASSERT_NE(sample, nullptr);
    struct Mode
    {
        u32 mode;
        i32 entries;
        bool childRecipesBuilt;
    };
    const Mode modes[] = {{0, 0, false}, {1, 0, true}, {3, 20, false}};
    for (const Mode& m : modes)
    {
        SCOPED_TRACE(m.mode);
        auto* list = dynamic_cast<UIList*>(
            sample->GetRecipe()->CreateElement(sample->GetRecipeTemplate(), m.mode, &GetUIProperties()));
        ASSERT_NE(list, nullptr);
        Keep(list);
        EXPECT_EQ(list->GetEntryCount(), m.entries);
        EXPECT_EQ(list->GetTotalLength(), kEntryHeight * static_cast<float>(m.entries));
        EXPECT_EQ(list->FindChild(NameString("ListEntry")) != nullptr, m.childRecipesBuilt);
    }
}

TEST_F(UIListTest, FixedEntryShowsWhileItsRowIsBelowTheView)
{
    // Three entries fit: the fixed entry of the last one stays hidden.
    UIList* shortList = ItemList(3, 2);
    ASSERT_NE(shortList, nullptr);
    UIElement* hiddenFixed = shortList->GetFixedEntry();
    ASSERT_NE(hiddenFixed, nullptr);
    EXPECT_EQ(hiddenFixed->GetParent(), shortList);
    EXPECT_EQ(shortList->GetFixedIndex(), 2);
    EXPECT_EQ(shortList->GetVisibleCount(), 10);
    EXPECT_FALSE(hiddenFixed->IsVisibleFlag());
    EXPECT_TRUE(RenderHidden(hiddenFixed));

    // A recipe without "FixedEntry" gives none, even when asked.
    auto* dial = dynamic_cast<UIList*>(FromSample("UI/Sample", "Dial"));
    ASSERT_NE(dial, nullptr);
    EXPECT_NE(dial->AddListElement("RoundListEntry", true, true), nullptr);
    EXPECT_EQ(dial->GetFixedEntry(), nullptr);

    // Row 11 of 30 lies below the first ten: the fixed entry is pinned at the
    // bottom edge.
    UIList* list = ItemList(30, 11);
    ASSERT_NE(list, nullptr);
    UIElement* fixed = list->GetFixedEntry();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(list->GetVisibleCount(), 10);
    EXPECT_TRUE(fixed->IsVisible());
    EXPECT_FALSE(RenderHidden(fixed));
    EXPECT_EQ(RenderY(fixed), kListHeight - kEntryHeight);
    EXPECT_EQ(list->GetLastChild(), fixed) << "drawn above the content";

    // The view moves by render-side drags; offsets avoid row boundaries.
    struct Step
    {
        float drag;
        bool hidden;
        int fade;
        float y;
        const char* what;
    };
    const Step steps[] = {
        {-90.0f, false, -1, kListHeight - kEntryHeight, "rows 2-11: in view, fading out"},
        {-120.0f, true, -1, kListHeight - kEntryHeight, "rows 5-14: the cut fade hid it"},
        {-320.0f, true, -1, 0.0f, "rows 13-22: its row is above the view"},
        {490.0f, false, 1, kListHeight - kEntryHeight, "rows 1-10: below the view again"},
    };
    BeginDrag(list);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        DragBy(list, step.drag);
        EXPECT_EQ(RenderHidden(fixed), step.hidden);
        EXPECT_EQ(QueuedFade(fixed), step.fade);
        EXPECT_EQ(RenderY(fixed), step.y);
    }
    EXPECT_NEAR(Offset(list), -40.0f, 0.01f);
}

TEST_F(UIListTest, EntriesWithoutHeightSkipTheFixedEntryRule)
{
    // Rows of no height, and rows whose average height truncates to 0: no
    // row can be counted, so the rule neither divides by zero nor places the
    // fixed entry.
    for (const float rowHeight : {0.0f, 0.5f})
    {
        SCOPED_TRACE(rowHeight);
        UIList* list = CodeList(rowHeight);
        ASSERT_NE(list, nullptr);
        for (i32 i = 0; i < 3; ++i)
            ASSERT_NE(list->AddListElement("Row", i == 2, true), nullptr);
        RenderTaskStream::FlushTasks(true);
        UIElement* fixed = list->GetFixedEntry();
        ASSERT_NE(fixed, nullptr);
        EXPECT_EQ(list->GetVisibleCount(), rowHeight == 0.0f ? 3 : 800) << "every row of no room fits";
        EXPECT_FALSE(fixed->IsVisibleFlag());
        BeginDrag(list);
        DragBy(list, -20.0f);
        DragBy(list, 30.0f);
        EXPECT_TRUE(RenderHidden(fixed));
        EXPECT_EQ(QueuedFade(fixed), 0);
    }

    // A cleared list has no entries left for the render side to count.
    UIList* cleared = ItemList(30, 11);
    ASSERT_NE(cleared, nullptr);
    cleared->Clear(true);
    RenderTaskStream::FlushTasks(true);
    UIElement* fixed = cleared->GetFixedEntry();
    const int fade = QueuedFade(fixed);
    BeginDrag(cleared);
    DragBy(cleared, -90.0f);
    EXPECT_TRUE(RenderHidden(fixed));
    EXPECT_EQ(QueuedFade(fixed), fade);
    EXPECT_EQ(RenderY(fixed), kListHeight - kEntryHeight);
    EXPECT_EQ(cleared->GetLastChild(), cleared->GetFixedEntry());
}

TEST_F(UIListTest, AFlingStartsFromTheLastDragStepAndStopsWithinASecond)
{
    UIList* list = ItemList(30);
    ASSERT_NE(list, nullptr);
    SetRenderClock(10.0, 0.016f);
    ASSERT_EQ(PressClimbing(list), list);
    BeginDrag(list);
    EXPECT_EQ(Motion(list), UIList::kMotionDragging);
    DragBy(list, -30.0f);
    EXPECT_NEAR(Offset(list), -30.0f, 0.01f);

    // 30 units in the 0.1 s since the touch: 3000 units per second, cut to
    // the largest fling speed.
    SetRenderClock(10.1, 0.016f);
    list->ConsumeMouseUp(kUINoTap, kUINoTap);
    RenderTaskStream::FlushTasks(true);
    EXPECT_FALSE(list->IsDragged());
    EXPECT_EQ(Motion(list), UIList::kMotionFlinging);
    EXPECT_EQ(list->GetPublishedMotionState(), UIList::kMotionFlinging);
    EXPECT_EQ(OnRender([list] { return list->GetRenderSpeed(); }), -UIList::kMaxFlingSpeed);
    EXPECT_EQ(OnRender([list] { return list->GetRenderStartSpeed(); }), UIList::kMaxFlingSpeed);
    EXPECT_EQ(OnRender([list] { return list->GetRenderDirection(); }), -1);

    // Frames 0.1 s apart: the speed falls by 150 each, the content moves by
    // speed times step; after ten frames (a second) the speed is spent, and
    // the fling ends with the frame that finds it so.
    double t = 10.1;
    float lastOffset = Offset(list);
    int flingingFrames = 0;
    for (int frame = 1; frame <= 11 && Motion(list) == UIList::kMotionFlinging; ++frame)
    {
        t += 0.1;
        Frame(list, t);
        const float speed = OnRender([list] { return list->GetRenderSpeed(); });
        const float offset = Offset(list);
        EXPECT_NEAR(speed, -UIList::kMaxFlingSpeed + 150.0f * static_cast<float>(frame), 0.1f);
        if (Motion(list) == UIList::kMotionFlinging)
        {
            ++flingingFrames;
            EXPECT_NEAR(offset - lastOffset, speed * 0.1f, 0.1f);
        }
        lastOffset = offset;
    }
    EXPECT_NE(Motion(list), UIList::kMotionFlinging) << "still flinging after a second";
    EXPECT_GE(flingingFrames, 9);
    // 0.1 s * (1350 + 1200 + ... + 150) after the drag's 30.
    EXPECT_NEAR(Offset(list), -705.0f, 1.0f);
    t = FramesUntilIdle(list, t);
    EXPECT_EQ(Motion(list), UIList::kMotionIdle);
    EXPECT_EQ(list->GetPublishedMotionState(), UIList::kMotionIdle);
    EXPECT_NEAR(Offset(list), -705.0f, 1.0f) << "inside the content: no spring-back";

    // A release without movement: a fling of speed 0 that ends at once.
    PressClimbing(list);
    list->ConsumeMouseUp(kUINoTap, kUINoTap);
    EXPECT_EQ(Motion(list), UIList::kMotionFlinging);
    EXPECT_EQ(OnRender([list] { return list->GetRenderSpeed(); }), 0.0f);
    Frame(list, t + 0.1);
    EXPECT_EQ(Motion(list), UIList::kMotionSpringingBack);
}

TEST_F(UIListTest, PullingPastAnEndIsLimitedAndSpringsBack)
{
    struct End
    {
        const char* what;
        float pull;      // one drag step past the end
        float further;   // refused
        float restingAt; // where the spring-back leaves the content
    };
    // 30 entries of 40 in a list of 400: the end is at offset -800.
    const End ends[] = {
        {"start", 30.0f, 10.0f, 0.0f},
        {"end", -900.0f, -10.0f, -800.0f},
    };
    for (const End& end : ends)
    {
        SCOPED_TRACE(end.what);
        UIList* list = ItemList(30);
        ASSERT_NE(list, nullptr);
        SetRenderClock(20.0, 0.016f);
        PressClimbing(list);
        BeginDrag(list);
        DragBy(list, end.pull);
        const float pulled = Offset(list);
        EXPECT_NEAR(pulled, end.pull, 0.01f);
        DragBy(list, end.further);
        EXPECT_EQ(Offset(list), pulled) << "beyond the pull limit of 25 units";
        EXPECT_FALSE(OnRender([list] { return list->IsRenderSettled(); }));

        SetRenderClock(20.2, 0.016f);
        list->ConsumeMouseUp(kUINoTap, kUINoTap);
        Frame(list, 20.25);
        EXPECT_EQ(Motion(list), UIList::kMotionSpringingBack) << "the throw is refused at once";
        EXPECT_EQ(Offset(list), pulled);
        Frame(list, 20.27);
        EXPECT_NEAR(Offset(list) - pulled, 0.05f * (end.restingAt - pulled), 0.01f) << "5 % per frame";
        FramesUntilIdle(list, 20.27);
        EXPECT_EQ(Motion(list), UIList::kMotionIdle);
        EXPECT_NEAR(Offset(list), end.restingAt, 1.0f);
        EXPECT_TRUE(OnRender([list] { return list->IsRenderSettled(); }));
    }
}

// The listener's user data is the event kind.
class EntryEvents
{
public:
    EntryEvents(UIElement* entry, uitest::EventLog& log, const char* name) : m_listener(name, log)
    {
        // The entry behaves as a button: pressed on mouse-down, released on
        // mouse-up, each answered as handled.
        for (const u32 kind : {UIEVENT_MOUSEDOWN, UIEVENT_MOUSEUP, UIEVENT_CLICK})
            entry->AddEventCallback(&m_listener, &uitest::EventListener::Fire, kind, kind);
        m_entry = entry;
        m_listener.action = [this]
        {
            const u64 kind = m_listener.lastInfo.userData;
            if (kind == UIEVENT_MOUSEDOWN)
                m_entry->SetPress(true, false);
            else if (kind == UIEVENT_MOUSEUP)
                m_entry->SetPress(false, false);
        };
    }

private:
    uitest::EventListener m_listener;
    UIElement* m_entry = nullptr;
};

TEST_F(UIListTest, TapsSelectEntriesOneAtATime)
{
    UIList* list = ItemList(5);
    ASSERT_NE(list, nullptr);
    auto* screen = Keep(new UIScreen);
    screen->AddChild(list);
    uitest::EventLog log;
    uitest::EventListener changes("list", log);
    list->AddEventCallback(&changes, &uitest::EventListener::Fire, UIEVENT_ONSELECTIONCHANGED, 21);

    UIElement* first = list->GetEntry(1);
    UIElement* second = list->GetEntry(3);
    // The press on the entry climbs to the list, which highlights the entry.
    screen->SimulateTapBegin(first);
    EXPECT_EQ(list->GetPressCandidate(), first);
    EXPECT_TRUE(first->IsHighlightedFlag());
    EXPECT_FALSE(first->IsSelectedFlag()) << "the entry itself never saw the press";
    screen->SimulateTapEnd(nullptr);
    EXPECT_EQ(list->GetPressCandidate(), nullptr);
    EXPECT_EQ(list->GetSelectedElement(), first);
    EXPECT_TRUE(first->IsSelectedFlag());
    EXPECT_EQ(log, (uitest::EventLog{"list:21"}));

    screen->SimulateClick(second);
    EXPECT_EQ(list->GetSelectedElement(), second);
    EXPECT_TRUE(second->IsSelectedFlag());
    EXPECT_FALSE(first->IsSelectedFlag());

    // A tap that became a drag selects nothing.
    screen->SimulateTapBegin(first);
    BeginDrag(list);
    EXPECT_FALSE(first->IsHighlightedFlag());
    screen->SimulateTapEnd(nullptr);
    EXPECT_EQ(list->GetSelectedElement(), second);

    // Code selects too; an element in no entry selects nothing.
    EXPECT_TRUE(list->SelectElement(list->GetEntry(4)));
    EXPECT_EQ(list->GetSelectedElement(), list->GetEntry(4));
    EXPECT_TRUE(list->SelectElement(nullptr));
    EXPECT_EQ(list->GetSelectedElement(), list->GetEntry(4));
}

TEST_F(UIListTest, ATapDuringAFlingStopsItAndSelectsNothing)
{
    UIList* list = ItemList(30);
    ASSERT_NE(list, nullptr);
    SetRenderClock(5.0, 0.016f);
    PressClimbing(list);
    BeginDrag(list);
    DragBy(list, -20.0f);
    SetRenderClock(5.1, 0.016f);
    list->ConsumeMouseUp(kUINoTap, kUINoTap);
    Frame(list, 5.15);
    ASSERT_EQ(list->GetPublishedMotionState(), UIList::kMotionFlinging);

    UIElement* entry = list->GetEntry(2);
    EXPECT_EQ(PressClimbing(entry), list);
    EXPECT_EQ(list->GetPressCandidate(), nullptr);
    EXPECT_FALSE(entry->IsHighlightedFlag());
    EXPECT_EQ(Motion(list), UIList::kMotionStopping);
    list->ConsumeMouseUp(kUINoTap, kUINoTap);
    EXPECT_EQ(list->GetSelectedElement(), nullptr);
    EXPECT_FALSE(entry->IsSelectedFlag());

    // The release of that touch throws nothing: the content rests.
    FramesUntilIdle(list, 5.15);
    const float resting = Offset(list);
    Frame(list, 9.0);
    EXPECT_EQ(Offset(list), resting);
}

TEST_F(UIListTest, ATapThatStopsAFlingClicksNoEntryButton)
{
    // Taps forwarded as clicks, the entries the sample's own buttons: the
    // touch that stops a fling belongs to the list, so the button under it
    // is neither pressed nor clicked, and none is left pressed.
    UIList* list = ItemList(30);
    ASSERT_NE(list, nullptr);
    list->SetSelectableChildren(false);
    auto* screen = Keep(new UIScreen);
    screen->AddChild(list);
    UIElement* button = list->GetEntry(2);
    ASSERT_TRUE(button->IsUIButton());
    uitest::EventLog log;
    uitest::EventListener clicks("button", log);
    button->AddEventCallback(&clicks, &uitest::EventListener::Fire, UIEVENT_CLICK, UIEVENT_CLICK);

    SetRenderClock(5.0, 0.016f);
    screen->SimulateTapBegin(list);
    BeginDrag(list);
    DragBy(list, -20.0f);
    SetRenderClock(5.1, 0.016f);
    screen->SimulateTapEnd(nullptr);
    Frame(list, 5.15);
    ASSERT_EQ(list->GetPublishedMotionState(), UIList::kMotionFlinging);

    screen->SimulateTapBegin(button);
    EXPECT_FALSE(button->IsPressedFlag());
    EXPECT_EQ(Motion(list), UIList::kMotionStopping);
    screen->SimulateTapEnd(nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(button->IsPressedFlag());
    EXPECT_EQ(list->GetSelectedElement(), nullptr);

    // Once the list rests, a tap is forwarded: pressed, released, clicked.
    FramesUntilIdle(list, 5.15);
    screen->SimulateTapBegin(button);
    screen->SimulateTapEnd(nullptr);
    EXPECT_EQ(log, (uitest::EventLog{"button:" + std::to_string(UIEVENT_CLICK)}));
    EXPECT_FALSE(button->IsPressedFlag());
}

TEST_F(UIListTest, TapsOnEntriesAreForwardedAsClicksUnlessBypassed)
{
    struct Case
    {
        const char* what;
        bool bypass;
        bool drag;
        uitest::EventLog entryLog;
    };
    const Case cases[] = {
        {"forwarded", false, false, {"entry:2", "entry:4", "entry:3"}},
        {"bypassed", true, false, {}},
        {"dragged", false, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UIList* list = ItemList(3);
        ASSERT_NE(list, nullptr);
        list->SetSelectableChildren(false);
        list->SetBypassEvents(c.bypass);
        UIElement* entry = list->GetEntry(1);
        uitest::EventLog log;
        EntryEvents events(entry, log, "entry");
        uitest::EventListener listClicks("list", log);
        list->AddEventCallback(&listClicks, &uitest::EventListener::Fire, UIEVENT_CLICK, 40);

        EXPECT_EQ(PressClimbing(entry), list) << "the press climbs to the list";
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(list->GetSelectedElement(), entry);
        if (c.drag)
            BeginDrag(list);
        list->ConsumeMouseUp(kUINoTap, kUINoTap);

        uitest::EventLog expected = c.entryLog;
        if (!expected.empty())
            expected.insert(expected.begin() + 2, "list:40"); // the click bubbles to the list
        EXPECT_EQ(log, expected);
        EXPECT_FALSE(entry->IsPressedFlag());
        EXPECT_EQ(list->GetSelectedElement(), nullptr);
        EXPECT_EQ(list->GetLastClicked(), c.bypass ? entry : nullptr);
    }
}

TEST_F(UIListTest, ARoundListPlacesItsLastEntriesAboveTheFirst)
{
    auto* dial = dynamic_cast<UIRoundList*>(FromSample("UI/Sample", "Dial"));
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->GetRangeFrom(), 1);
    EXPECT_EQ(dial->GetRangeTo(), 5);
    ASSERT_EQ(dial->GetEntryCount(), 5);
    EXPECT_EQ(dial->GetEntryHeight(), kEntryHeight);
    EXPECT_EQ(dial->GetTopY(), -2 * kEntryHeight);
    EXPECT_EQ(dial->GetTop(), dial->GetEntry(3));
    EXPECT_EQ(dial->GetBottom(), dial->GetEntry(2));
    EXPECT_EQ(m_log.Count("ThrowLastElementUp"), 2);
    for (const LogCapture::Line& line : m_log.Lines())
        if (line.text == "ThrowLastElementUp")
        {
            EXPECT_EQ(line.severity, 0);
            EXPECT_EQ(line.channel, 9);
        }

    // Each entry's number and where it sits; the thrown entries keep their
    // places in the content and in the entries.
    std::map<float, std::string> numberAt;
    for (i32 i = 0; i < 5; ++i)
    {
        UIElement* entry = dial->GetEntry(i);
        auto* value = dynamic_cast<UIText*>(entry->FindElementByName("Value"));
        ASSERT_NE(value, nullptr);
        const std::u16string text = OnRender([value] { return value->_GetRenderText(); });
        numberAt[RenderY(entry)] = std::string(text.begin(), text.end());
        EXPECT_EQ(std::string(text.begin(), text.end()), std::to_string(i + 1));
    }
    const std::map<float, std::string> expected = {
        {-80.0f, "4"}, {-40.0f, "5"}, {0.0f, "1"}, {40.0f, "2"}, {80.0f, "3"}};
    EXPECT_EQ(numberAt, expected);

    // Once its entries are gone a throw does nothing.
    dial->Clear(true);
    m_log.Clear();
    dial->ThrowLastElementUp();
    EXPECT_EQ(m_log.Count("ThrowLastElementUp"), 0);
}

TEST_F(UIListTest, RoundListRangesThatAreEmptyOneOrTooWide)
{
    struct Range
    {
        const char* what;
        i32 from, to;
        i32 entries;
        int throws;
        float topY;
        bool cut;
    };
    const Range ranges[] = {
        {"reversed", 5, 1, 0, 0, 0.0f, false},
        {"one number", 7, 7, 1, 2, -20.0f, false},
        {"to the largest integer", -5, 2147483647, 10000, 2, -20.0f, true},
    };
    for (const Range& r : ranges)
    {
        SCOPED_TRACE(r.what);
        m_log.Clear();
        auto recipe = std::make_unique<UIRoundListRecipe>();
        recipe->m_name.Set("Wheel");
        recipe->m_rangeFrom = r.from;
        recipe->m_rangeTo = r.to;
        auto* entry = new UIElementRecipe();
        entry->m_name.Set("RoundListEntry");
        entry->m_size = Vector(50.0f, 10.0f, 0.0f, 0.0f);
        recipe->GetChildren().Add(entry);
        auto* wheel = dynamic_cast<UIRoundList*>(recipe->CreateElement(nullptr, 0, &GetUIProperties()));
        m_recipes.push_back(std::move(recipe));
        ASSERT_NE(wheel, nullptr);
        Keep(wheel);
        EXPECT_EQ(wheel->GetEntryCount(), r.entries);
        EXPECT_EQ(m_log.Count("ThrowLastElementUp"), r.throws);
        EXPECT_EQ(wheel->GetTopY(), r.topY);
        EXPECT_EQ(m_log.Contains("cut to 10000 entries"), r.cut);
    }
}

// ---- The two threads ----

void PostCall(const std::function<void()>& work)
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        [](u32, RenderTaskReader& reader) { (*reader.ReadPointer<const std::function<void()>>())(); }, 0,
        RenderTaskWriter::kPointerBytes);
    writer.WritePointer(&work);
}

TEST_F(UIListTest, TheRenderThreadScrollsWhileTheMainThreadTaps)
{
    UIList* list = ItemList(30);
    ASSERT_NE(list, nullptr);
    UIElement* entry = list->GetEntry(2);
    // What the walk does for the list in each drawn frame.
    const std::function<void()> frame = [list] { list->Render(Matrix::ONE, kWhite, 0); };

    double t = 30.0;
    int tapsDuringFlings = 0;
    uiwidget::PostRenderClock(t, 1.0f / 60.0f);
    BeginDrag(list);
    for (int i = 0; i < 300; ++i)
    {
        // Render side, not waited for: a drag step or a throw, then a frame.
        if (i % 25 == 24)
            list->StartFling();
        else if (i % 25 == 0)
            BeginDrag(list);
        else
            DragBy(list, (i / 25) % 2 == 0 ? -6.0f : 6.0f);
        t += 1.0 / 60.0;
        uiwidget::PostRenderClock(t, 1.0f / 60.0f);
        PostCall(frame);
        RenderTaskStream::FlushTasks(false);

        // Main side, meanwhile: now and then a tap on an entry, decided by
        // the motion state the render side published.
        if (i % 4 != 3)
            continue;
        if (list->GetPublishedMotionState() == UIList::kMotionFlinging)
            ++tapsDuringFlings;
        PressClimbing(entry);
        list->ConsumeMouseUp(kUINoTap, kUINoTap);
        EXPECT_EQ(list->GetPressCandidate(), nullptr);
    }
    RenderTaskStream::FlushTasks(true);
    FramesUntilIdle(list, t);
    EXPECT_EQ(Motion(list), UIList::kMotionIdle);
    EXPECT_EQ(list->GetPublishedMotionState(), UIList::kMotionIdle);
    const UIElement* selected = list->GetSelectedElement();
    EXPECT_TRUE(selected == nullptr || selected == entry);
    (void)tapsDuringFlings;
}
} // namespace uilisttest
