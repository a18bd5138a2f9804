/*
 * Tests the UI element tree, whose links, flags and actions exist twice: a game-side copy read
 * through getters and a render-side copy read through RenderState(). A change made on the game
 * side reaches the render copy as a task on RenderTaskStream, so the tests change the tree, flush
 * the stream and only then read the render copy. The fixture supplies list walkers for both copies
 * and compares the stream's misread count around each of its tests. A derived fixture covers the
 * static table of focusable elements, which outlives a single test, so its entries are filtered or
 * compared by difference.
 */
#include "rendercore/RenderTaskStream.h"
#include "renderer/screen/UIElementCounters.h"
#include "support/LogCapture.h"
#include "ui/UIElement.h"
#include "ui/UIScreen.h"
#include "ui/actions/UIAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Counts its game-side clean-ups.
class CountingElement : public UIElement
{
public:
    // The base clean-up runs first, so the counter observes the real release instead of replacing
    // it. A count of 1 means cleaned up once; 2 would mean the same element went through it again.
    void OnRelease() override
    {
        UIElement::OnRelease();
        ++releases;
    }
    int releases = 0;
};

// Runs everything posted so far on the render thread and checks that every
// command read exactly its payload.
class UIElementTreeTest : public ::testing::Test
{
protected:
    // The count belongs to the whole stream and is not reset here, so each test keeps its starting
    // value and TearDown checks that nothing was added. A task still queued when TearDown runs
    // would escape the check, which is one reason to flush after the last change.
    void SetUp() override { misreads = RenderTaskStream::GetMisreadTaskCount(); }
    void TearDown() override { EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), misreads); }
    // Until this returns, a posted change may not have run yet, so render state must not be
    // compared before it. Flushing at the end of a test also keeps queued tasks from outliving the
    // stack elements they refer to.
    static void Flush() { RenderTaskStream::FlushTasks(true); }

    static std::vector<UIElement*> GameChildren(const UIElement& parent)
    {
        std::vector<UIElement*> out;
        for (UIElement* c = parent.GetFirstChild(); c; c = c->GetNextSibling())
            out.push_back(c);
        return out;
    }
    // Reads the render-side links straight from the test's thread, so the caller has to flush
    // first.
    static std::vector<UIElement*> RenderChildren(const UIElement& parent)
    {
        std::vector<UIElement*> out;
        for (UIElement* c = parent.RenderState().firstChild; c; c = c->RenderState().nextSibling)
            out.push_back(c);
        return out;
    }
    // The game-side list walked backwards agrees with the forward one.
    static void ExpectConsistent(const UIElement& parent, const std::vector<UIElement*>& expected)
    {
        // Whole vectors are compared, so a missing, extra or misplaced child fails, not just a
        // wrong count.
        EXPECT_EQ(GameChildren(parent), expected);
        EXPECT_EQ(RenderChildren(parent), expected);
        std::vector<UIElement*> backwards;
        for (UIElement* c = parent.GetLastChild(); c; c = c->GetPrevSibling())
            backwards.push_back(c);
        // Walking back from the last child of {a, b, c} yields {c, b, a}; reversing it makes it
        // comparable with the expected order and exposes a broken previous link that the forward
        // walk cannot see.
        std::reverse(backwards.begin(), backwards.end());
        EXPECT_EQ(backwards, expected);
        for (UIElement* c : expected)
        {
            EXPECT_EQ(c->GetParent(), &parent);
            EXPECT_EQ(c->RenderState().parent, &parent);
        }
    }

    u64 misreads = 0;
};

TEST_F(UIElementTreeTest, IdsRiseInConstructionOrderAndAreNeverReused)
{
    UIElement a;
    UIElement b;
    EXPECT_GT(a.GetId(), 0u);
    EXPECT_EQ(b.GetId(), a.GetId() + 1);
    // This element takes an id and gives up its memory before c is built. If a has id n, then b
    // has n + 1, this one n + 2, and c must get n + 3, not the freed n + 2.
    auto* released = new UIElement;
    const u32 releasedId = released->GetId();
    released->Release();
    Flush();
    UIElement c;
    EXPECT_EQ(c.GetId(), releasedId + 1);
    EXPECT_STREQ(c.GetLuaClassName(), "UIElement");
    EXPECT_EQ(c.GetStateFlags(), UIElement::kInitialState);
    EXPECT_EQ(c.RenderState().bounds.max, Vector(64.0f, 64.0f, 0.0f, 1.0f));
    EXPECT_EQ(c.RenderState().bounds.min, Vector(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(UIElementTreeTest, AddChildAppendsMovesAndKeepsOrderOnBothSides)
{
    UIElement first;
    UIElement second;
    UIElement a;
    UIElement b;
    UIElement c;
    first.AddChild(&a);
    first.AddChild(&b);
    first.AddChild(&c);
    Flush();
    ExpectConsistent(first, {&a, &b, &c});

    // Again as the last child: nothing moves on either side.
    first.AddChild(&c);
    // A null child is ignored, so the list checked below is still the original three.
    first.AddChild(nullptr);
    Flush();
    ExpectConsistent(first, {&a, &b, &c});

    // A move from the middle of one list to the end of another.
    second.AddChild(&b);
    Flush();
    ExpectConsistent(first, {&a, &c});
    ExpectConsistent(second, {&b});

    // A child that is not the last one stays where it is too.
    first.AddChild(&a);
    Flush();
    ExpectConsistent(first, {&a, &c});
    // The climb ends at the element without a parent, so a root is its own top parent and the
    // result is not null.
    EXPECT_EQ(a.GetTopParent(), &first);
    EXPECT_EQ(first.GetTopParent(), &first);
}

// A child moved to another parent takes that parent's default action flags,
// down through its subtree and over whatever flags its members had of their
// own; the actions queued afterwards carry them.
TEST_F(UIElementTreeTest, AMovedChildAndItsSubtreeTakeTheNewParentsDefaultActionFlags)
{
    UIElement from;
    UIElement timed;
    UIElement plain;
    UIElement child;
    UIElement grandchild;
    from.AddChild(&child);
    child.AddChild(&grandchild);
    // The tree is already linked, so setting the flags on the parent must pass them down to child,
    // as the ASSERT below demands. The grandchild then gets a different value of its own, giving
    // the first move something to overwrite.
    from.SetDefaultActionFlags(UIACTIONFLAG_GAMEPLAYTIME);
    grandchild.SetDefaultActionFlags(UIACTIONFLAG_REPEAT);
    timed.SetDefaultActionFlags(UIACTIONFLAG_SYSTEMTIME | UIACTIONFLAG_HALFSINE);
    ASSERT_EQ(child.GetDefaultActionFlags(), UIACTIONFLAG_GAMEPLAYTIME);

    // Each row names a parent other than the current one, because adding a child to the parent it
    // already has moves nothing. The row with 0 shows that flags are replaced, not merged: the
    // timed parent's flags must disappear.
    const struct
    {
        UIElement* parent;
        u32 flags;
    } moves[] = {
        {&timed, UIACTIONFLAG_SYSTEMTIME | UIACTIONFLAG_HALFSINE},
        {&plain, 0u},
        {&from, UIACTIONFLAG_GAMEPLAYTIME},
    };
    for (const auto& move : moves)
    {
        SCOPED_TRACE(move.flags);
        move.parent->AddChild(&child);
        EXPECT_EQ(child.GetParent(), move.parent);
        EXPECT_EQ(child.GetDefaultActionFlags(), move.flags);
        EXPECT_EQ(grandchild.GetDefaultActionFlags(), move.flags);

        // Drops the previous round's actions, so the list heads read below are the ones queued in
        // this round with this parent's flags.
        child.RemoveAllActions();
        grandchild.RemoveAllActions();
        // The last argument picks the action list, 1 here and 2 for the wait, matching the
        // actionHeads indices below. Flags passed in the call are combined with the defaults:
        // under the plain parent the result is 0 | UIACTIONFLAG_DONOTWAIT, while the wait passes 0
        // and shows the defaults alone.
        child.Move(1.0f, Vector(1.0f, 0.0f, 0.0f, 1.0f), UIACTIONFLAG_DONOTWAIT, 1);
        grandchild.Wait(1.0f, 0, 2);
        Flush();
        const UIAction* moved = child.RenderState().actionHeads[1];
        const UIAction* waiting = grandchild.RenderState().actionHeads[2];
        // These must be ASSERTs, since both pointers are dereferenced next.
        ASSERT_NE(moved, nullptr);
        ASSERT_NE(waiting, nullptr);
        EXPECT_EQ(moved->GetFlags(), move.flags | UIACTIONFLAG_DONOTWAIT);
        EXPECT_EQ(waiting->GetFlags(), move.flags);
        EXPECT_EQ(move.parent->GetDefaultActionFlags(), move.flags) << "the parent keeps its own";
    }
}

TEST_F(UIElementTreeTest, RemoveChildOfANonChildChangesNothing)
{
    UIElement parent;
    UIElement other;
    UIElement a;
    UIElement b;
    UIElement stranger;
    parent.AddChild(&a);
    parent.AddChild(&b);
    other.AddChild(&stranger);
    // The stranger does have a parent, just not this one. Removal has to compare the parent before
    // unlinking, or it would damage the list of the other element.
    parent.RemoveChild(&stranger);
    parent.RemoveChild(nullptr);
    Flush();
    ExpectConsistent(parent, {&a, &b});
    ExpectConsistent(other, {&stranger});

    parent.RemoveChild(&a);
    Flush();
    ExpectConsistent(parent, {&b});
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(a.RenderState().parent, nullptr);
    // The removed child must also drop its own sibling link; a leftover pointer to b would make a
    // walk starting at it run into the old list.
    EXPECT_EQ(a.GetNextSibling(), nullptr);
}

TEST_F(UIElementTreeTest, AnElementCannotBecomeAChildOfItsOwnSubtree)
{
    LogCapture log;
    UIElement root;
    UIElement child;
    UIElement grandchild;
    root.AddChild(&child);
    child.AddChild(&grandchild);
    // The root is two levels above the grandchild, so accepting it would close a loop and parent
    // walks would never end. The next call is the shortest such loop, an element under itself.
    // Each refusal logs once, hence the count of 2.
    grandchild.AddChild(&root);
    child.AddChild(&child);
    Flush();
    EXPECT_EQ(root.GetParent(), nullptr);
    EXPECT_EQ(child.GetParent(), &root);
    EXPECT_EQ(log.Count("cannot become a child"), 2);
    ExpectConsistent(child, {&grandchild});
}

TEST_F(UIElementTreeTest, SearchesWalkDepthFirstFromTheElementItself)
{
    UIElement root;
    UIElement a;
    UIElement a1;
    UIElement b;
    UIElement b1;
    root.AddChild(&a);
    a.AddChild(&a1);
    root.AddChild(&b);
    b.AddChild(&b1);
    root.SetName("root");
    a.SetName("item");
    a1.SetName("leaf");
    b.SetName("item");
    b1.SetName("leaf");
    a1.RaiseFlag(UIFLAG_DRAWDEBUGBOX);
    b.RaiseFlag(UIFLAG_DRAWDEBUGBOX | UIFLAG_TRANSPARENT);
    a.RaiseFlag(UIFLAG_TRANSPARENT);
    const NameString item("item");
    const NameString leaf("leaf");
    const NameString missing("missing");

    // The visiting order is root, a, a1, b, b1. Both a1 and b1 are called "leaf", so a search from
    // the root meets a1 first, while one started at b finds b1.
    EXPECT_EQ(root.FindElementByName("leaf"), &a1);
    EXPECT_EQ(b.FindElementByName("leaf"), &b1);
    EXPECT_EQ(root.FindElementByName("root"), &root);
    EXPECT_EQ(root.FindElementByName("Leaf"), nullptr) << "case-sensitive";
    EXPECT_EQ(a1.FindElementByName(""), nullptr);
    UIElement unnamed;
    EXPECT_EQ(unnamed.FindElementByName(""), &unnamed);
    EXPECT_EQ(unnamed.FindElementByName(nullptr), &unnamed);

    EXPECT_EQ(root.FindElementByNameString(leaf), &a1);
    EXPECT_EQ(root.FindElementByNameString(missing), nullptr);
    EXPECT_EQ(root.FindChild(item), &a);
    EXPECT_EQ(root.FindChild(leaf), nullptr) << "direct children only";

    Dynarray<UIElement*> all;
    root.FindAllElementsByName(leaf, all);
    ASSERT_EQ(all.Size(), 2);
    EXPECT_EQ(all[0], &a1);
    EXPECT_EQ(all[1], &b1);

    // The upward search also starts with the element itself, which is why b1 is its own match for
    // "leaf" in the next check.
    EXPECT_EQ(b1.FindAncestorByNameString(item), &b);
    EXPECT_EQ(b1.FindAncestorByNameString(leaf), &b1);
    EXPECT_EQ(b1.FindAncestorByNameString(missing), nullptr);

    EXPECT_EQ(root.FindElementById(b1.GetId()), &b1);
    EXPECT_TRUE(root.HasElementWithId(a1.GetId()));
    EXPECT_FALSE(a.HasElementWithId(b1.GetId()));

    // The second argument selects the bits to look at and the first gives the value they must
    // have. Asking for 0 therefore finds the first element without the flag, the root. With both
    // bits wanted, a has only the transparent one and a1 only the debug box, so b is the first
    // match.
    EXPECT_EQ(root.FindElementByFlag(0, UIFLAG_DRAWDEBUGBOX), &root);
    EXPECT_EQ(root.FindElementByFlag(UIFLAG_DRAWDEBUGBOX, UIFLAG_DRAWDEBUGBOX), &a1);
    EXPECT_EQ(root.FindElementByFlag(UIFLAG_DRAWDEBUGBOX | UIFLAG_TRANSPARENT,
                                     UIFLAG_DRAWDEBUGBOX | UIFLAG_TRANSPARENT),
              &b);

    EXPECT_TRUE(b1.IsDescendantOf(&root));
    // An element counts as its own descendant, so callers that need a strict ancestor must exclude
    // this case.
    EXPECT_TRUE(b1.IsDescendantOf(&b1));
    EXPECT_FALSE(b1.IsDescendantOf(&a));
    EXPECT_FALSE(root.IsDescendantOf(nullptr));

    EXPECT_TRUE(b1.IsHierarchyFocusable());
    // Blocking b affects what lies below it, so b1 loses focus while a1 in the other branch keeps
    // it. Hiding a further down has the same effect on a1.
    b.BlockFocus();
    EXPECT_FALSE(b1.IsHierarchyFocusable());
    EXPECT_TRUE(a1.IsHierarchyFocusable());
    b.UnblockFocus();
    a.SetVisible(false, true, true);
    EXPECT_FALSE(a1.IsHierarchyFocusable());
    EXPECT_TRUE(b1.IsHierarchyFocusable());
    Flush();
}

TEST_F(UIElementTreeTest, FlagsReachTheRenderCopyRecursivelyOnlyWhenAsked)
{
    UIElement root;
    UIElement child;
    UIElement grandchild;
    root.AddChild(&child);
    child.AddChild(&grandchild);
    // With the recursive argument the render copies of the whole subtree change; the depth test
    // flag raised next without it must stay on the root alone.
    root.RaiseFlag(UIFLAG_DRAWDEBUGBOX, true);
    root.RaiseFlag(UIFLAG_DEPTHTEST);
    root.RaiseExtraFlag(UIElement::kExtraFlagTooltipPlacement, true);
    Flush();
    EXPECT_EQ(grandchild.RenderState().flags, UIFLAG_DRAWDEBUGBOX);
    EXPECT_EQ(root.RenderState().flags, UIFLAG_DRAWDEBUGBOX | UIFLAG_DEPTHTEST);
    EXPECT_EQ(grandchild.RenderState().extraFlags, UIElement::kExtraFlagTooltipPlacement);
    EXPECT_EQ(grandchild.GetFlags(), 0u) << "the game side changes only the element itself";
    EXPECT_EQ(root.GetExtraFlags(), UIElement::kExtraFlagTooltipPlacement);

    // The descendants never had the debug box flag on the game side, yet their render copies do.
    // The recursive clear must therefore reach them regardless of their game-side flags.
    root.ClearFlag(UIFLAG_DRAWDEBUGBOX | UIFLAG_DEPTHTEST, true);
    Flush();
    EXPECT_EQ(root.RenderState().flags, 0u);
    EXPECT_EQ(grandchild.RenderState().flags, 0u);
    EXPECT_EQ(root.GetFlags(), 0u);
}

// The table is static and may hold entries from outside the test, so the helpers look only at the
// elements they are given, or at the order of the whole table.
class InteractiveTableTest : public UIElementTreeTest
{
protected:
    // The table's entries that are among `elements`, in table order.
    static std::vector<UIElement*> Registered(const std::vector<UIElement*>& elements)
    {
        std::vector<UIElement*> out;
        for (i32 i = 0; i < UIElement::GetInteractiveCount(); ++i)
        {
            UIElement* e = UIElement::GetInteractive(i);
            if (std::find(elements.begin(), elements.end(), e) != elements.end())
                out.push_back(e);
        }
        return out;
    }
    static bool TableIsSorted()
    {
        for (i32 i = 1; i < UIElement::GetInteractiveCount(); ++i)
        {
            // Using >= makes an equal id fail as well, so an element entered twice is caught. A
            // table with no entry or one entry counts as sorted.
            if (UIElement::GetInteractive(i - 1)->GetId() >= UIElement::GetInteractive(i)->GetId())
                return false;
        }
        return true;
    }
};

TEST_F(InteractiveTableTest, StaysSortedByIdWhateverTheRegistrationOrder)
{
    // Array elements are constructed from index 0 upwards, so their ids rise with the index and
    // the vector filled below is already in the expected table order.
    UIElement e[5];
    std::vector<UIElement*> all;
    for (UIElement& element : e)
        all.push_back(&element);
    // std::next_permutation visits every order only when it starts from the ascending one. From
    // here the loop runs 5! = 120 times and stops when the sequence wraps around.
    std::vector<int> order = {0, 1, 2, 3, 4};
    do
    {
        // Odd indices become focusable with the mouse and even ones with the gamepad, so either
        // flag has to be enough to enter the table.
        for (int i : order)
            e[i].RaiseFlag(i % 2 ? UIFLAG_FOCUSABLEWITHMOUSE : UIFLAG_FOCUSABLEWITHGAMEPAD);
        ASSERT_EQ(Registered(all), all);
        ASSERT_TRUE(TableIsSorted());
        // Clears both flags on each element, whichever it had, in the same order as they were
        // raised. The table must be free of these elements before the next permutation.
        for (int i : order)
            e[i].ClearFlag(UIFLAG_FOCUSABLEWITHMOUSE | UIFLAG_FOCUSABLEWITHGAMEPAD);
        ASSERT_TRUE(Registered(all).empty());
    } while (std::next_permutation(order.begin(), order.end()));
    Flush();
}

TEST_F(InteractiveTableTest, HoldsAnElementOnceUntilNoFocusFlagIsLeft)
{
    UIElement element;
    // Both calls must accept null and leave the table alone.
    UIElement::_RegisterInteractive(nullptr);
    UIElement::_UnregisterInteractive(nullptr);
    element.RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    element.RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    element.RaiseFlag(UIFLAG_FOCUSABLEWITHGAMEPAD);
    EXPECT_EQ(Registered({&element}).size(), 1u);
    element.ClearFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    EXPECT_EQ(Registered({&element}).size(), 1u) << "still focusable with the gamepad";
    element.ClearFlag(UIFLAG_FOCUSABLEWITHGAMEPAD);
    EXPECT_TRUE(Registered({&element}).empty());
    element.RaiseFlag(UIFLAG_DRAWDEBUGBOX);
    EXPECT_TRUE(Registered({&element}).empty()) << "not interactive";
    element.RaiseFlag(UIFLAG_FOCUSABLEWITHGAMEPAD);
    // The element is already in the table through its flag, so this second path to registration
    // must not add it again.
    element.OnCreatedFromRecipe(0);
    EXPECT_EQ(Registered({&element}).size(), 1u);
    element.ClearFlag(UIFLAG_FOCUSABLEWITHGAMEPAD);
    Flush();
}

// Released elements are freed by the render side; these tests hand it heap
// elements and never touch them after their release has run.
TEST_F(UIElementTreeTest, ReleaseCleansUpTheWholeSubtreeOnceAndUnlinksIt)
{
    UIElement parent;
    auto* root = new CountingElement;
    auto* a = new CountingElement;
    auto* a1 = new CountingElement;
    auto* b = new CountingElement;
    parent.AddChild(root);
    root->AddChild(a);
    a->AddChild(a1);
    root->AddChild(b);
    a1->RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    SafePointer<UIElement> weak[] = {SafePointer<UIElement>(root), SafePointer<UIElement>(a),
                                     SafePointer<UIElement>(a1), SafePointer<UIElement>(b)};
    std::vector<CountingElement*> order;
    for (CountingElement* e : {root, a, a1, b})
        order.push_back(e);
    // Only a1 is focusable, so releasing the subtree must lower this count by exactly one.
    const i32 interactive = UIElement::GetInteractiveCount();

    root->Release();
    for (CountingElement* e : order)
        EXPECT_EQ(e->releases, 1);
    // The weak pointers must already read null after Release(), before the flush that lets the
    // destruction finish.
    for (const SafePointer<UIElement>& w : weak)
        EXPECT_EQ(w.Get(), nullptr);
    EXPECT_EQ(UIElement::GetInteractiveCount(), interactive - 1);
    EXPECT_EQ(parent.GetFirstChild(), nullptr);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(a1->GetParent(), nullptr);
    // Once this returns the released elements no longer exist, so all checks that read them stand
    // above it.
    Flush();
}

TEST_F(UIElementTreeTest, DeleteChildrenReleasesEveryDescendantButNotTheElement)
{
    // Lives on the stack, unlike its children: DeleteChildren must leave it unreleased, since
    // handing it to the render side would free memory that did not come from new.
    CountingElement parent;
    auto* a = new CountingElement;
    auto* a1 = new CountingElement;
    auto* b = new CountingElement;
    parent.AddChild(a);
    a->AddChild(a1);
    parent.AddChild(b);
    SafePointer<UIElement> weakA1(a1);
    SafePointer<UIElement> weakParent(&parent);
    parent.DeleteChildren();
    EXPECT_EQ(a->releases + a1->releases + b->releases, 3);
    EXPECT_EQ(parent.releases, 0);
    EXPECT_EQ(weakA1.Get(), nullptr);
    EXPECT_EQ(weakParent.Get(), &parent);
    EXPECT_EQ(parent.GetFirstChild(), nullptr);
    EXPECT_EQ(parent.GetLastChild(), nullptr);
    Flush();
}

// The element a queued Delete hands back after its parent's release already
// cleaned it up: the second Release posts its destruction once and repeats
// no clean-up; a third posts nothing.
TEST_F(UIElementTreeTest, ASecondReleaseCleansUpNothingTwice)
{
    auto* parent = new CountingElement;
    auto* child = new CountingElement;
    parent->AddChild(child);
    child->RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    UIElement bystander;
    // Registered before the counts are taken, so neither its table entry nor its flag task shows
    // up in the differences measured later.
    bystander.RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    // The queued Delete reached on the render side takes the child out of
    // its render parent, so the parent's destruction leaves it alone.
    RenderTaskWriter detach = RenderTaskStream::BeginDeferredCall(
        [](u32, RenderTaskReader& reader)
        {
            // The pointers come back in the order they were written, parent first. Two reads use
            // up exactly the two pointer sizes reserved for the payload; any other amount would
            // count as a misread and fail TearDown.
            UIElement* from = reader.ReadPointer<UIElement>();
            from->_RenderUnlinkChild(reader.ReadPointer<UIElement>());
        },
        0, 2 * RenderTaskWriter::kPointerBytes);
    detach.WritePointer(parent);
    detach.WritePointer(child);
    // Posted after the detach task, so the child has left the render-side list by the time the
    // parent is destroyed. In the opposite order the child would be destroyed with it and the
    // calls below would use freed memory.
    parent->Release();
    Flush();
    // Both baselines are taken after the flush, so the parent's release and the detach task are
    // not part of the differences.
    const i32 interactive = UIElement::GetInteractiveCount();
    const u64 executed = RenderTaskStream::GetExecutedTaskCount();

    child->Release();
    EXPECT_EQ(child->releases, 1);
    child->Release();
    // Changes to a released element must have no effect: no task for the flag and no new parent
    // for the bystander. Either one would raise the executed count above 1.
    child->RaiseFlag(UIFLAG_DRAWDEBUGBOX);
    child->AddChild(&bystander);
    EXPECT_EQ(UIElement::GetInteractiveCount(), interactive);
    EXPECT_EQ(bystander.GetParent(), nullptr);
    Flush();
    EXPECT_EQ(RenderTaskStream::GetExecutedTaskCount() - executed, 1u) << "one destruction, nothing else";
    bystander.ClearFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    Flush();
}

TEST_F(UIElementTreeTest, WithoutARenderThreadReleaseDeletesTheSubtreeAtOnce)
{
    // Empties the queue while the render thread still exists to run it.
    Flush();
    RenderTaskStream::StopThread();
    const u32 destroyed = UIElementCounters::GetDestroyed();
    auto* root = new CountingElement;
    auto* child = new CountingElement;
    root->AddChild(child);
    child->AddChild(new CountingElement);
    root->Release();
    // No flush comes first: without the thread, Release() itself has to delete the root, its child
    // and the unnamed grandchild before returning, which makes 3.
    EXPECT_EQ(UIElementCounters::GetDestroyed() - destroyed, 3u);
    // The stream is shared by the whole process, so later tests need its thread back.
    RenderTaskStream::StartThread();
}

TEST_F(UIElementTreeTest, TheMemoryGuardAdoptsNewElementsAndReleasesTheUnreported)
{
    UIElement::EnableUIMemoryGuard();
    auto* forgotten = new CountingElement;
    auto* reported = new CountingElement;
    // The guard is reachable only as the parent of an element created while it is enabled, so it
    // is taken from the first one.
    UIElement* guard = forgotten->GetParent();
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(reported->GetParent(), guard);
    UIElement::EnableUIMemoryGuard();
    // No pointer to this element is kept; it stays under the guard, which releases it when
    // disabled.
    EXPECT_EQ((new CountingElement)->GetParent(), guard) << "a second enable keeps the guard";
    // Reporting takes the element out of the guard, so disabling no longer releases it and the
    // test has to do so itself at the end.
    UIElement::UIMemoryGuardReportElement(reported);
    UIElement::UIMemoryGuardReportElement(nullptr);
    EXPECT_EQ(reported->GetParent(), nullptr);
    Flush();
    EXPECT_EQ(reported->RenderState().parent, nullptr);
    EXPECT_EQ(forgotten->RenderState().parent, guard);

    UIElement::DisableUIMemoryGuard();
    EXPECT_EQ(forgotten->releases, 1);
    EXPECT_EQ(reported->releases, 0);
    // Created after disabling, so it must not be adopted. The second disable that follows has no
    // guard left and must do nothing.
    UIElement plain;
    EXPECT_EQ(plain.GetParent(), nullptr);
    UIElement::DisableUIMemoryGuard();
    reported->Release();
    Flush();
}

// An element with its own update hook, counting the calls.
class UpdatingElement : public UIElement
{
public:
    // Does not call the base, so the counter holds exactly the calls made by the screen.
    void Update() override { ++updates; }
    int updates = 0;
};

TEST_F(UIElementTreeTest, ScreenUpdatesNeedAScreenAtTheRoot)
{
    UIScreen screen;
    UIElement panel;
    UpdatingElement updating;
    UpdatingElement loose;
    screen.AddChild(&panel);
    panel.AddChild(&updating);
    // Registration needs a screen at the top of the parent chain. This element has no parent, so
    // the call reports false and leaves it unregistered.
    EXPECT_FALSE(loose.RegisterForScreenUpdate());
    EXPECT_FALSE(loose.IsRegisteredForUpdate());
    EXPECT_TRUE(updating.RegisterForScreenUpdate());
    // Registering again still reports success but must not add a second entry, otherwise one
    // screen update would call the hook twice.
    EXPECT_TRUE(updating.RegisterForScreenUpdate());
    screen.UpdateElements();
    EXPECT_EQ(updating.updates, 1) << "registered once";
    updating.UnregisterFromScreenUpdate();
    EXPECT_FALSE(updating.IsRegisteredForUpdate());
    screen.UpdateElements();
    EXPECT_EQ(updating.updates, 1);
    Flush();
}

TEST_F(UIElementTreeTest, MarkingForTheLoadingScreenReachesTheSubtree)
{
    class Marked : public UIElement
    {
    public:
        // Flags are collected with OR, so the bits of several calls add up, and an element that
        // was never reached stays at 0.
        void SetResourcesRequired(u32 flags) override { required |= flags; }
        u32 required = 0;
    };
    Marked root;
    Marked child;
    Marked grandchild;
    root.AddChild(&child);
    child.AddChild(&grandchild);
    // Called in the middle of the tree to show the direction: child and grandchild get the flags,
    // the root above them does not.
    child.MarkAsTemporaryLoadingScreenUI();
    EXPECT_EQ(root.required, 0u);
    EXPECT_EQ(child.required, 0x300u);
    EXPECT_EQ(grandchild.required, 0x300u);
    EXPECT_EQ(root.GetRecipePrefab(), nullptr);
    EXPECT_FALSE(root.GetRecipeBoolProperty("Clip children", nullptr));
    // Four different components make even a partial write visible. Without a recipe the loaders
    // must leave the caller's value as its default.
    Vector untouched(1.0f, 2.0f, 3.0f, 4.0f);
    root.LoadRecipeVectorProperty(untouched, "Size", nullptr);
    root.LoadRecipeLinearColorProperty(untouched, "Color", "Preset");
    EXPECT_EQ(untouched, Vector(1.0f, 2.0f, 3.0f, 4.0f));
    Flush();
}

TEST(UIElementClassRecord, IsUIElementUnderTheRootWithNoProperties)
{
    UIElement element;
    const RTTIClass* record = element.GetRTTIClass();
    // The record is dereferenced from here on, so a null one has to end the test.
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->GetClassName(), "UIElement");
    EXPECT_EQ(record->GetBaseClass(), nullptr);
    EXPECT_EQ(record->GetProperties().Size(), 0);
    EXPECT_EQ(record->GetCreateFunction(), nullptr);
    // A plain TEST has neither the fixture's Flush() nor its misread check, so the stream is
    // flushed directly before the element goes out of scope.
    RenderTaskStream::FlushTasks(true);
}
} // namespace
