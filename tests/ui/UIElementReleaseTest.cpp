// The release path across the two threads: destruction through the stream,
// the hand-over of elements reached by a delete action, and elements that die
// on their owner's thread.
#include "UIElementProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using uitest::FreeLog;
using uitest::HandOverFrame;
using uitest::OnRenderThread;
using uitest::Probe;
using uitest::RenderChildren;

namespace
{
constexpr u32 kPending = UIElementRenderState::kRenderStatePendingDeletion;

class UIElementReleaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_misread = RenderTaskStream::GetMisreadTaskCount();
        m_live = UIElementCounters::GetLiveCount();
    }
    void TearDown() override
    {
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misread) << "a payload was misread";
        EXPECT_EQ(UIElementCounters::GetLiveCount(), m_live) << "every element is freed once";
    }

    // Runs hand-over frames until one releases an element of `log` (at most
    // `frames`): its label, or -1.
    static int NextHandedOver(const FreeLog& log, int frames = 3)
    {
        const size_t before = log.Released().size();
        for (int frame = 0; frame < frames; ++frame)
        {
            HandOverFrame();
            if (log.Released().size() != before)
                return log.Released()[before];
        }
        return -1;
    }

    // A pending element handed over in the next two frames and freed: the
    // hand-over's counters are still in step.
    static void ExpectHandOverStillWorks(Probe& root)
    {
        FreeLog log;
        auto* probe = new Probe(77, &log);
        root.AddChild(probe);
        OnRenderThread([&] { probe->_PendDeletion(); });
        HandOverFrame();
        HandOverFrame();
        EXPECT_EQ(log.Released(), std::vector<int>{77}) << "the hand-over goes on in step";
        EXPECT_EQ(log.Labels(), std::vector<int>{77});
    }

private:
    u64 m_misread = 0;
    u32 m_live = 0;
};
} // namespace

TEST_F(UIElementReleaseTest, QueuedDeleteHidesDetachesAndIsReleasedOnTheNextFrame)
{
    FreeLog log;
    Probe root(0, &log);
    auto* doomed = new Probe(1, &log);
    auto* child = new Probe(2, &log);
    root.AddChild(doomed);
    doomed->AddChild(child);
    OnRenderThread([&] { doomed->_PendDeletion(); });

    EXPECT_TRUE(doomed->RenderState().state & kPending);
    EXPECT_TRUE(doomed->RenderState().flags & UIFLAG_HIDDEN);
    EXPECT_TRUE(RenderChildren(root).empty()) << "the walk no longer reaches it";
    EXPECT_EQ(RenderChildren(*doomed).size(), 1u) << "its subtree goes with it";

    // The frame's scene task hands it over; the main thread takes it at the
    // next frame, just before that frame's scene task.
    HandOverFrame();
    EXPECT_EQ(doomed->releaseCalls, 0);
    EXPECT_EQ(root.GetFirstChild(), doomed) << "the game side still holds it";
    HandOverFrame();
    EXPECT_EQ(log.Released(), std::vector<int>{1});
    EXPECT_EQ(log.CleanedUp(), (std::vector<int>{2, 1})) << "its subtree first, each once";
    EXPECT_EQ(root.GetFirstChild(), nullptr);
    EXPECT_EQ(log.Labels(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.AllOnRenderThread());
}

TEST_F(UIElementReleaseTest, SeveralDeletesInOneFrameAreHandedOverOnePerFrameNewestFirst)
{
    FreeLog log;
    Probe root(0, &log);
    std::vector<Probe*> doomed;
    for (int label = 1; label <= 3; ++label)
    {
        doomed.push_back(new Probe(label, &log));
        root.AddChild(doomed.back());
    }
    OnRenderThread(
        [&]
        {
            for (Probe* probe : doomed)
                probe->_PendDeletion();
        });

    HandOverFrame();
    for (int expected : {3, 2, 1})
    {
        HandOverFrame();
        EXPECT_EQ(log.Labels().back(), expected);
    }
    EXPECT_EQ(log.Labels(), (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(log.AllOnRenderThread());
}

TEST_F(UIElementReleaseTest, ParentAndChildDeletedInOneFrameAreEachFreedOnce)
{
    for (const bool parentFirst : {true, false})
    {
        SCOPED_TRACE(parentFirst ? "parent first" : "child first");
        FreeLog log;
        Probe root(0, &log);
        auto* parent = new Probe(1, &log);
        auto* child = new Probe(2, &log);
        root.AddChild(parent);
        parent->AddChild(child);
        OnRenderThread(
            [&]
            {
                if (parentFirst)
                {
                    parent->_PendDeletion();
                    child->_PendDeletion();
                }
                else
                {
                    child->_PendDeletion();
                    parent->_PendDeletion();
                }
            });
        // Below a pending parent, a delete does nothing: the child goes with
        // the parent.
        EXPECT_EQ((child->RenderState().state & kPending) != 0, !parentFirst);

        EXPECT_EQ(NextHandedOver(log), 1);
        if (parentFirst)
        {
            EXPECT_EQ(log.Labels(), (std::vector<int>{1, 2}));
            EXPECT_EQ(NextHandedOver(log), -1) << "only the parent is handed over";
        }
        else
        {
            // The child was detached first: it does not go with the parent
            // and comes back through the hand-over itself.
            EXPECT_EQ(log.Labels(), std::vector<int>{1});
            EXPECT_EQ(NextHandedOver(log), 2);
            EXPECT_EQ(log.Labels(), (std::vector<int>{1, 2}));
        }
        EXPECT_EQ(log.CleanedUp(), (std::vector<int>{2, 1})) << "the child with the parent's subtree, once";
        EXPECT_TRUE(log.AllOnRenderThread());
    }
}

TEST_F(UIElementReleaseTest, PendingChildOutlivesItsReleasedParentAndComesBackOnce)
{
    FreeLog log;
    Probe root(0, &log);
    auto* parent = new Probe(1, &log);
    auto* child = new Probe(2, &log);
    root.AddChild(parent);
    parent->AddChild(child);
    OnRenderThread([&] { child->_PendDeletion(); });
    // The game releases the parent (its subtree, the child included, on the
    // game side) before the child is handed over.
    parent->Release();
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(log.Labels(), std::vector<int>{1});

    EXPECT_EQ(log.CleanedUp(), (std::vector<int>{2, 1}));

    // Handed back, it is released again: its destruction is posted, its
    // clean-up is not repeated.
    EXPECT_EQ(NextHandedOver(log), 2);
    EXPECT_EQ(log.Released(), (std::vector<int>{1, 2}));
    EXPECT_EQ(log.CleanedUp(), (std::vector<int>{2, 1}));
    EXPECT_EQ(log.Labels(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.AllOnRenderThread());
}

TEST_F(UIElementReleaseTest, DestructionAskedForDuringTheHandOverFreesOnceAndKeepsItInStep)
{
    enum class When
    {
        WhilePending,
        WhilePublished,
        WhileTheMainThreadReleasesIt
    };
    for (const When when : {When::WhilePending, When::WhilePublished, When::WhileTheMainThreadReleasesIt})
    {
        SCOPED_TRACE(static_cast<int>(when));
        FreeLog log;
        Probe root(0, &log);
        auto* doomed = new Probe(1, &log);
        root.AddChild(doomed);
        OnRenderThread([&] { doomed->_PendDeletion(); });

        switch (when)
        {
        case When::WhilePending:
            // Released directly before the frame: freed at once, never
            // handed over.
            doomed->Release();
            RenderTaskStream::FlushTasks(true);
            EXPECT_EQ(log.Labels(), std::vector<int>{1});
            EXPECT_EQ(NextHandedOver(log), -1);
            break;
        case When::WhilePublished:
            HandOverFrame();
            doomed->Release();
            RenderTaskStream::FlushTasks(true);
            EXPECT_EQ(log.Labels(), std::vector<int>{1}) << "withdrawn from the slot and freed";
            EXPECT_EQ(NextHandedOver(log), -1) << "the main thread finds the slot empty";
            break;
        case When::WhileTheMainThreadReleasesIt:
            // The destruction runs while the main thread is still inside the
            // element's Release: the element must outlive that call.
            doomed->onRelease = [&]
            {
                RenderTaskStream::FlushTasks(true);
                EXPECT_TRUE(log.Labels().empty()) << "freed under the main thread's feet";
                EXPECT_EQ(doomed->releaseCalls, 1);
            };
            HandOverFrame();
            HandOverFrame();
            EXPECT_EQ(log.Labels(), std::vector<int>{1}) << "freed at the hand-over step that follows";
            break;
        }
        EXPECT_TRUE(log.AllOnRenderThread());
        ExpectHandOverStillWorks(root);
    }
}

TEST_F(UIElementReleaseTest, PendingElementStaysOutOfTheRenderTree)
{
    FreeLog log;
    Probe root(0, &log);
    auto* doomed = new Probe(1, &log);
    root.AddChild(doomed);
    OnRenderThread([&] { doomed->_PendDeletion(); });
    // The game side does not know yet: it appends it again, then moves it.
    root.AddChild(doomed);
    RenderTaskStream::FlushTasks(true);
    EXPECT_TRUE(RenderChildren(root).empty());
    Probe other;
    other.AddChild(doomed);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(doomed->GetParent(), &other);
    EXPECT_TRUE(RenderChildren(other).empty());
    EXPECT_EQ(doomed->RenderState().parent, nullptr);

    // Still handed over, released out of its new parent and freed once.
    EXPECT_EQ(NextHandedOver(log), 1);
    EXPECT_EQ(other.GetFirstChild(), nullptr);
    EXPECT_EQ(log.Labels(), std::vector<int>{1});
}

TEST_F(UIElementReleaseTest, StackElementsDieInAnyOrderAndDetachTheSurvivors)
{
    for (const bool parentFirst : {true, false})
    {
        SCOPED_TRACE(parentFirst ? "parent first" : "child first");
        auto parent = std::make_unique<UIElement>();
        auto child = std::make_unique<UIElement>();
        auto sibling = std::make_unique<UIElement>();
        auto grandchild = std::make_unique<UIElement>();
        parent->AddChild(child.get());
        parent->AddChild(sibling.get());
        child->AddChild(grandchild.get());
        // Commands still queued when an element dies run first.
        child->RaiseFlag(UIFLAG_DRAWDEBUGBOX, true);
        if (parentFirst)
        {
            parent.reset();
            for (const UIElement* survivor : {child.get(), sibling.get()})
            {
                EXPECT_EQ(survivor->GetParent(), nullptr);
                EXPECT_EQ(survivor->RenderState().parent, nullptr);
                EXPECT_EQ(survivor->GetNextSibling(), nullptr);
                EXPECT_EQ(survivor->RenderState().nextSibling, nullptr);
                EXPECT_EQ(survivor->GetPrevSibling(), nullptr);
                EXPECT_EQ(survivor->RenderState().prevSibling, nullptr);
            }
            EXPECT_EQ(grandchild->RenderState().flags, UIFLAG_DRAWDEBUGBOX);
        }
        else
        {
            child.reset();
            EXPECT_EQ(parent->GetFirstChild(), sibling.get());
            EXPECT_EQ(parent->GetLastChild(), sibling.get());
            EXPECT_EQ(sibling->GetPrevSibling(), nullptr);
            EXPECT_EQ(RenderChildren(*parent), std::vector<const UIElement*>{sibling.get()});
            EXPECT_EQ(sibling->RenderState().prevSibling, nullptr);
            EXPECT_EQ(grandchild->GetParent(), nullptr);
            EXPECT_EQ(grandchild->RenderState().parent, nullptr);
            EXPECT_EQ(grandchild->RenderState().flags, UIFLAG_DRAWDEBUGBOX);
        }
        grandchild.reset();
        sibling.reset();
        child.reset();
        parent.reset();
    }
}

TEST_F(UIElementReleaseTest, PendingStackElementThatDiesLeavesTheHandOver)
{
    Probe root;
    {
        Probe doomed;
        root.AddChild(&doomed);
        OnRenderThread([&] { doomed._PendDeletion(); });
        HandOverFrame();
    }
    // Nothing dangling is taken, and the hand-over goes on.
    UIElement::_TakePendingRelease();
    ExpectHandOverStillWorks(root);
}

TEST_F(UIElementReleaseTest, WithoutARenderThreadElementsDieOnTheOwnersThread)
{
    RenderTaskStream::StopThread();
    FreeLog log;
    auto* parent = new Probe(1, &log);
    auto* child = new Probe(2, &log);
    parent->AddChild(child);
    const u32 destroyedBefore = UIElementCounters::GetDestroyed();
    delete parent;
    EXPECT_EQ(child->GetParent(), nullptr) << "detached, never destroyed";
    delete child;
    EXPECT_EQ(log.Labels(), (std::vector<int>{1, 2}));
    EXPECT_EQ(UIElementCounters::GetDestroyed(), destroyedBefore + 2);
    RenderTaskStream::StartThread();
}
