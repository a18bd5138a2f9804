// The element family's tree commands on the render thread: the render-side
// tree, destruction of children, the flag words and the children bounds.
#include "UIElementProbe.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

using uitest::FreeLog;
using uitest::OnRenderThread;
using uitest::Probe;
using uitest::RenderChildren;

namespace
{
// Fixture for tests that post raw element commands from the main thread, wait with a flush, then
// read the render-side state. The two counters taken before the test body are compared after it,
// so a test passes only if its elements are all gone again and no payload was misread.
class UIElementRenderTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_misread = RenderTaskStream::GetMisreadTaskCount();
        m_live = UIElementCounters::GetLiveCount();
    }
    // Runs after the test body has returned, so the probes on its stack are already dead. The
    // waiting flush lets the render thread finish what is still queued before the counters are
    // compared.
    void TearDown() override
    {
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misread) << "a payload was misread";
        EXPECT_EQ(UIElementCounters::GetLiveCount(), m_live) << "every element is freed once";
    }

    // The render-side child list of `parent` read both ways, with every
    // child's parent link.
    static std::vector<const UIElement*> CheckedChildren(const UIElement& parent)
    {
        // Reads render-side links from the main thread, so the caller must have flushed with a
        // wait first and posted nothing since that touches the tree.
        const std::vector<const UIElement*> forward = RenderChildren(parent);
        std::vector<const UIElement*> backward;
        // Walks from the tail and inserts at the front, which gives sibling order again: visiting
        // c3, then c1 yields {c1, c3}. A wrong lastChild or prevSibling shows up here though the
        // forward walk looks right.
        for (const UIElement* child = parent.RenderState().lastChild; child;
             child = child->RenderState().prevSibling)
            backward.insert(backward.begin(), child);
        EXPECT_EQ(forward, backward) << "sibling links agree both ways";
        for (const UIElement* child : forward)
            EXPECT_EQ(child->RenderState().parent, &parent);
        return forward;
    }

private:
    u64 m_misread = 0;
    u32 m_live = 0;
};

using RenderedChildren = std::vector<const UIElement*>;
} // namespace

// PostChild sends the command directly and bypasses AddChild and RemoveChild, so the game-side
// tree stays empty and the test sees the render side's handling alone.
TEST_F(UIElementRenderTreeTest, AddAndRemoveCommandsKeepTheRenderTree)
{
    Probe a, b, c1, c2, c3;
    a.PostChild(kUICommandAddChild, &c1);
    a.PostChild(kUICommandAddChild, &c2);
    a.PostChild(kUICommandAddChild, &c3);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(CheckedChildren(a), (RenderedChildren{&c1, &c2, &c3}));

    // Appending a child to its own render parent keeps its place.
    a.PostChild(kUICommandAddChild, &c1);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(CheckedChildren(a), (RenderedChildren{&c1, &c2, &c3}));

    // A move leaves the old list joined.
    b.PostChild(kUICommandAddChild, &c2);
    // No removal from a is posted: the add command itself must unlink c2 from its old list,
    // joining c1 and c3 in both directions.
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(CheckedChildren(a), (RenderedChildren{&c1, &c3}));
    EXPECT_EQ(CheckedChildren(b), (RenderedChildren{&c2}));

    // Removal from an element that is not the render parent changes nothing.
    a.PostChild(kUICommandRemoveChild, &c2);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(CheckedChildren(b), (RenderedChildren{&c2}));

    // c3 is the tail of its list and c2 the sole child of its parent, so these removals must also
    // correct lastChild and, for b, empty both ends.
    a.PostChild(kUICommandRemoveChild, &c3);
    b.PostChild(kUICommandRemoveChild, &c2);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(CheckedChildren(a), (RenderedChildren{&c1}));
    EXPECT_EQ(CheckedChildren(b), RenderedChildren{});
    for (const UIElement* loose : {&c2, &c3})
    {
        EXPECT_EQ(loose->RenderState().parent, nullptr);
        EXPECT_EQ(loose->RenderState().prevSibling, nullptr);
        EXPECT_EQ(loose->RenderState().nextSibling, nullptr);
    }
}

TEST_F(UIElementRenderTreeTest, NullChildrenAndCyclesChangeNothingAndConsumeThePayload)
{
    Probe root, child, grandchild;
    root.PostChild(kUICommandAddChild, &child);
    child.PostChild(kUICommandAddChild, &grandchild);
    // A null child still occupies a full pointer in the stream. The command has to read it before
    // ignoring it; the misread count compared in TearDown covers this.
    root.PostChild(kUICommandAddChild, nullptr);
    root.PostChild(kUICommandRemoveChild, nullptr);
    // Neither an element nor its ancestor can become its own descendant.
    root.PostChild(kUICommandAddChild, &root);
    // With root above child above grandchild, this link would close a loop, and a recursive walk
    // of the subtree would not end.
    grandchild.PostChild(kUICommandAddChild, &root);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(CheckedChildren(root), (RenderedChildren{&child}));
    EXPECT_EQ(CheckedChildren(child), (RenderedChildren{&grandchild}));
    EXPECT_EQ(CheckedChildren(grandchild), RenderedChildren{});
    EXPECT_EQ(root.RenderState().parent, nullptr);
}

TEST_F(UIElementRenderTreeTest, FlagAndStateCommandsChangeTheSubtreeOnlyWhenRecursive)
{
    // Selects which word of the render state a case reads back, and also how its steps are posted.
    enum Word
    {
        Flags,
        ExtraFlags,
        State
    };
    // One posted command. For State cases `recursive` is not used, as PostState writes just the
    // four bytes of bits.
    struct Step
    {
        u32 kind;
        u32 bits;
        bool recursive;
    };
    // The last three values are the expected words after all steps; `child` is also expected of
    // the sibling.
    struct Case
    {
        const char* name;
        Word word;
        std::vector<Step> steps;
        u32 root, child, grandchild;
    };
    // Words start at zero and steps apply in order. In "clear alone", 0x6 reaches the whole tree,
    // then clearing 0x2 on the root leaves it 0x4 while the others keep 0x6. In "clear over the
    // subtree", 0x7 without 0x5 leaves 0x2 everywhere. In "state cleared", 0x5 without 0x4 leaves
    // 0x1.
    const Case cases[] = {
        {"raise alone", Flags, {{kUICommandRaiseFlag, 0x10, false}}, 0x10, 0, 0},
        {"raise over the subtree", Flags, {{kUICommandRaiseFlag, 0x6, true}}, 0x6, 0x6, 0x6},
        {"clear alone",
         Flags,
         {{kUICommandRaiseFlag, 0x6, true}, {kUICommandClearFlag, 0x2, false}},
         0x4,
         0x6,
         0x6},
        {"clear over the subtree",
         Flags,
         {{kUICommandRaiseFlag, 0x7, true}, {kUICommandClearFlag, 0x5, true}},
         0x2,
         0x2,
         0x2},
        {"extra flag alone", ExtraFlags, {{kUICommandRaiseExtraFlag, 0x2, false}}, 0x2, 0, 0},
        {"extra flag over the subtree", ExtraFlags, {{kUICommandRaiseExtraFlag, 0x3, true}}, 0x3, 0x3, 0x3},
        {"modal state",
         State,
         {{kUICommandClearState, 0x4, false}, {kUICommandRaiseState, 0x4, false}},
         0x4,
         0,
         0},
        {"state cleared",
         State,
         {{kUICommandRaiseState, 0x5, false}, {kUICommandClearState, 0x4, false}},
         0x1,
         0,
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // New elements for each case, so no bits carry over from the one before.
        Probe root, child, sibling, grandchild;
        root.PostChild(kUICommandAddChild, &child);
        root.PostChild(kUICommandAddChild, &sibling);
        child.PostChild(kUICommandAddChild, &grandchild);
        for (const Step& step : c.steps)
        {
            // The payload size must match the command family: four bytes for state, five for
            // flags, whose last byte is the recursive switch.
            if (c.word == State)
                root.PostState(step.kind, step.bits);
            else
                root.PostBits(step.kind, step.bits, step.recursive);
        }
        RenderTaskStream::FlushTasks(true);
        const auto word = [&](const UIElement& element)
        {
            const UIElementRenderState& render = element.RenderState();
            return c.word == Flags ? render.flags : c.word == ExtraFlags ? render.extraFlags : render.state;
        };
        EXPECT_EQ(word(root), c.root);
        EXPECT_EQ(word(child), c.child);
        // The sibling comes after a child that has a subtree of its own, so the recursion must
        // return from the grandchild and go on along the list.
        EXPECT_EQ(word(sibling), c.child) << "every child in sibling order";
        EXPECT_EQ(word(grandchild), c.grandchild);
    }
}

TEST_F(UIElementRenderTreeTest, DeleteChildrenDestroysEveryRenderChildFirstChildFirst)
{
    FreeLog log;
    Probe parent(0, &log);
    // The children are on the heap because the render thread frees them. Once the delete command
    // is posted these pointers must not be used, so the checks go by label.
    auto* first = new Probe(1, &log);
    auto* second = new Probe(2, &log);
    auto* grandchild = new Probe(3, &log);
    parent.PostChild(kUICommandAddChild, first);
    parent.PostChild(kUICommandAddChild, second);
    first->PostChild(kUICommandAddChild, grandchild);
    parent.Post(kUICommandDeleteChildren);
    RenderTaskStream::FlushTasks(true);

    // Each element is logged before its subtree, and a subtree is finished before the next
    // sibling: first, its grandchild, then second.
    EXPECT_EQ(log.Labels(), (std::vector<int>{1, 3, 2}));
    EXPECT_TRUE(log.AllOnRenderThread());
    EXPECT_EQ(CheckedChildren(parent), RenderedChildren{});
}

TEST_F(UIElementRenderTreeTest, DestructionFreesTheElementAndItsRenderSubtreeOnTheRenderThread)
{
    // Declared before the probes so that it outlives them; root and keep still write to it when
    // they die at the end of the test.
    FreeLog log;
    Probe root(0, &log);
    Probe keep(9, &log);
    auto* doomed = new Probe(1, &log);
    auto* child = new Probe(2, &log);
    auto* grandchild = new Probe(3, &log);
    root.PostChild(kUICommandAddChild, doomed);
    root.PostChild(kUICommandAddChild, &keep);
    doomed->PostChild(kUICommandAddChild, child);
    child->PostChild(kUICommandAddChild, grandchild);
    const u32 destroyedBefore = UIElementCounters::GetDestroyed();
    // The element posts its own destruction, so from here on doomed and the two below it may be
    // freed at any moment.
    doomed->Post(kUICommandDestroy);
    RenderTaskStream::FlushTasks(true);

    EXPECT_EQ(log.Labels(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(log.AllOnRenderThread());
    EXPECT_EQ(UIElementCounters::GetDestroyed(), destroyedBefore + 3);
    // doomed was the first child, so its destruction must also move the root's firstChild on to
    // keep.
    EXPECT_EQ(CheckedChildren(root), (RenderedChildren{&keep}));
}

TEST_F(UIElementRenderTreeTest, ChildrenBoundsCoverEveryCornerUnderTheCarriedMatrices)
{
    Probe root, placed, excluded, nested, empty;
    root.PostChild(kUICommandAddChild, &placed);
    root.PostChild(kUICommandAddChild, &excluded);
    excluded.PostChild(kUICommandAddChild, &nested);
    Vector minimum, maximum, emptyMin, emptyMax;
    // Render state is written on the render thread, after the add commands posted above. The call
    // waits, so capturing locals by reference is sound.
    OnRenderThread(
        [&]
        {
            // The root's anchor (5, 5) is stored negated; it moves the
            // corners of the root's children.
            root.RenderState().anchor = Vector(-5.0f, -5.0f, 0.0f, 1.0f);
            placed.RenderState().localMatrix.LoadComplexTransformation(Vector(10.0f, 20.0f, 0.0f, 1.0f),
                                                                       Vector(0.0f, 0.0f, 0.0f, 0.0f),
                                                                       Vector(1.0f, 1.0f, 1.0f, 0.0f));
            placed.RenderState().size = Vector(30.0f, 40.0f, 0.0f, 0.0f);
            // Excluded itself, but its child still counts, under the
            // excluded element's scale and translation.
            excluded.RenderState().flags = 0x80;
            excluded.RenderState().localMatrix.LoadComplexTransformation(Vector(100.0f, 100.0f, 0.0f, 1.0f),
                                                                         Vector(0.0f, 0.0f, 0.0f, 0.0f),
                                                                         Vector(2.0f, 2.0f, 1.0f, 0.0f));
            // If this size were counted, the far corner would lie at (500 - 5) x 2 + 100 = 1090,
            // far beyond the expected maximum.
            excluded.RenderState().size = Vector(500.0f, 500.0f, 0.0f, 0.0f);
            nested.RenderState().localMatrix.LoadComplexTransformation(Vector(10.0f, 0.0f, 0.0f, 1.0f),
                                                                       Vector(0.0f, 0.0f, 0.0f, 0.0f),
                                                                       Vector(1.0f, 1.0f, 1.0f, 0.0f));
            nested.RenderState().size = Vector(5.0f, 5.0f, 0.0f, 0.0f);
            // The last argument is a flag mask: 0x80 leaves out the corners of an element carrying
            // that flag, but not its children.
            root.GetChildrenBounds(minimum, maximum, 0x80);
            empty.GetChildrenBounds(emptyMin, emptyMax, 0);
        });
    // placed: (-5..25, -5..35) + (10, 20); nested: ((0..5) + (10, 0)) x 2 +
    // (100, 100).
    EXPECT_FLOAT_EQ(minimum.x, 5.0f);
    EXPECT_FLOAT_EQ(minimum.y, 15.0f);
    // placed spans 5..35 by 15..55 and nested 120..130 by 100..110, so the minimum comes from one
    // and the maximum from the other. The root's anchor does not shift nested; carried down, it
    // would give 120 here.
    EXPECT_FLOAT_EQ(maximum.x, 130.0f);
    EXPECT_FLOAT_EQ(maximum.y, 110.0f);
    EXPECT_EQ(minimum.z, 0.0f);
    EXPECT_EQ(minimum.w, 1.0f);
    EXPECT_EQ(maximum.w, 1.0f);
    // Without children the box stays inverted, minimum above maximum, which a caller can tell from
    // real bounds.
    EXPECT_EQ(emptyMin.x, FLT_MAX);
    EXPECT_EQ(emptyMax.y, -FLT_MAX);
}
