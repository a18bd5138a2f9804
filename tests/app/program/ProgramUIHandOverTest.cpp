// The program's frame update carries the UI's hand-over of deleted elements:
// the element the render side handed over is released just before the
// frame's scene task is posted, and the render side hands over the next one
// at that task.
#include "app/engine/VornexEngine.h"
#include "app/game/Game.h"
#include "app/program/ProgramServices.h"
#include "core/clock/GameTimer.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/screen/UIElementCounters.h"
#include "ui/UIElement.h"
#include "ui/UIScreen.h"
#include "ui/actions/UIActionClocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <vector>

namespace
{
// Where elements were freed.
struct FreeingThreads
{
    std::atomic<u32> onRenderThread{0};
    std::atomic<u32> elsewhere{0};
};

// Records its Release calls (then releases as every element does) and the
// thread that frees it.
class HandedOverElement : public UIElement
{
public:
    HandedOverElement(std::vector<int>& released, int label, FreeingThreads& freed)
        : m_released(released), m_label(label), m_freed(freed)
    {
    }
    ~HandedOverElement() override
    {
        (RenderTaskStream::IsRenderThread() ? m_freed.onRenderThread : m_freed.elsewhere)
            .fetch_add(1, std::memory_order_relaxed);
    }
    void Release() override
    {
        m_released.push_back(m_label);
        UIElement::Release();
    }

private:
    std::vector<int>& m_released;
    int m_label;
    FreeingThreads& m_freed;
};

void OnRenderThread(const std::function<void()>& work)
{
    RenderTaskStream::BeginDeferredCall(
        [](u32, RenderTaskReader& reader) { (*reader.ReadPointer<const std::function<void()>>())(); }, 0, 8)
        .WritePointer(&work);
    RenderTaskStream::FlushTasks(true);
}

// The program's frame update, then a wait until the render side has run it.
class FrameUpdates
{
public:
    FrameUpdates() : m_frame(m_game, GetVornexEngine()) {}
    void Run()
    {
        m_frame.EngineUpdate(m_smoothGame, 0.0f, m_smoothGameplay, 0.0f, false);
        RenderTaskStream::FlushTasks(true);
    }

private:
    Game m_game;
    ProgramFrameServices m_frame;
    GameTimer m_smoothGame;
    GameTimer m_smoothGameplay;
};
} // namespace

TEST(ProgramUIHandOver, EachFrameUpdateReleasesOneHandedOverElement)
{
    FrameUpdates frames;
    FreeingThreads freed;
    std::vector<int> released;
    auto* first = new HandedOverElement(released, 1, freed);
    auto* second = new HandedOverElement(released, 2, freed);
    OnRenderThread(
        [&]
        {
            first->_PendDeletion();
            second->_PendDeletion();
        });

    const u32 liveBefore = UIElementCounters::GetLiveCount();
    std::vector<std::vector<int>> perFrame;
    for (int update = 0; update < 4; ++update)
    {
        frames.Run();
        perFrame.push_back(released);
    }
    EXPECT_EQ(perFrame, (std::vector<std::vector<int>>{{}, {2}, {2, 1}, {2, 1}}));
    EXPECT_EQ(UIElementCounters::GetLiveCount(), liveBefore - 2);
    EXPECT_EQ(freed.onRenderThread.load(), 2u);
    EXPECT_EQ(freed.elsewhere.load(), 0u);
}

// A Delete queued behind a move reaches its turn while the render side steps
// the element's actions; the frames then hand the element over, the main
// thread releases it and the render thread frees it with its subtree.
TEST(ProgramUIHandOver, AQueuedDeleteIsFreedOnTheRenderThreadThroughTheFrames)
{
    const u64 misread = RenderTaskStream::GetMisreadTaskCount();
    FrameUpdates frames;
    UIElement screen;
    const u32 liveBefore = UIElementCounters::GetLiveCount();
    FreeingThreads freed;
    std::vector<int> released;
    auto* doomed = new HandedOverElement(released, 1, freed);
    auto* child = new HandedOverElement(released, 2, freed);
    screen.AddChild(doomed);
    doomed->AddChild(child);
    doomed->Move(1.0f, Vector(10.0f, 0.0f, 0.0f, 1.0f));
    doomed->Delete();
    const auto stepActionsAt = [&](double seconds)
    {
        OnRenderThread(
            [&]
            {
                const Time now = Time::FromSeconds(seconds);
                UIActionClocks::_SetFrameClocks(now, now, now);
                doomed->_UpdateActions();
            });
    };
    constexpr u32 kPending = UIElementRenderState::kRenderStatePendingDeletion;

    stepActionsAt(0.0);
    frames.Run();
    stepActionsAt(0.5);
    frames.Run();
    EXPECT_EQ(doomed->RenderState().state & kPending, 0u) << "the delete waits for the move";
    EXPECT_TRUE(released.empty());

    // The move ends and the delete starts in the same step.
    stepActionsAt(1.0);
    EXPECT_NE(doomed->RenderState().state & kPending, 0u);
    EXPECT_EQ(screen.RenderState().firstChild, nullptr) << "detached from the render tree at once";
    EXPECT_EQ(doomed->RenderState().firstChild, child) << "its subtree goes with it";
    EXPECT_EQ(screen.GetFirstChild(), doomed) << "the game side still holds it";

    // Handed over at this frame's scene task, taken and released at the
    // next frame's, freed on the render thread behind that release.
    frames.Run();
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(freed.onRenderThread.load(), 0u);
    frames.Run();
    EXPECT_EQ(released, std::vector<int>{1}) << "released once, its subtree with it";
    EXPECT_EQ(screen.GetFirstChild(), nullptr);
    EXPECT_EQ(freed.onRenderThread.load(), 2u);
    EXPECT_EQ(freed.elsewhere.load(), 0u);
    EXPECT_EQ(UIElementCounters::GetLiveCount(), liveBefore);
    frames.Run();
    EXPECT_EQ(released, std::vector<int>{1}) << "nothing else is handed over";
    EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), misread);
}

// Elements deleted outside every drawn tree (never attached, or under a root
// that is no screen and is not drawn) have no walk to reach their delete:
// the frames start it, so a script that makes and deletes one every frame
// keeps a bounded number alive. A hidden element's delete counts too.
TEST(ProgramUIHandOver, ElementsDeletedOutsideDrawnTreesAreFreedFrameByFrame)
{
    FrameUpdates frames;
    const u32 liveBefore = UIElementCounters::GetLiveCount();
    FreeingThreads freed;
    std::vector<int> released;
    constexpr int kFrames = 40;
    for (int frame = 0; frame < kFrames; ++frame)
    {
        auto* element = new HandedOverElement(released, frame, freed);
        if (frame % 2 == 1)
        {
            // A small tree whose hidden root is deleted.
            element->AddChild(new UIElement());
            element->Hide();
        }
        element->Delete();
        frames.Run();
        EXPECT_LE(UIElementCounters::GetLiveCount(), liveBefore + 8u) << "frame " << frame;
    }
    for (int frame = 0; frame < 6; ++frame)
        frames.Run();
    EXPECT_EQ(UIElementCounters::GetLiveCount(), liveBefore);
    EXPECT_EQ(released.size(), static_cast<size_t>(kFrames));
    EXPECT_EQ(freed.onRenderThread.load(), static_cast<u32>(kFrames));
}

// A delete queued on an element of a screen waits for its channel even while
// the screen is not drawn: the screen's elements go with it.
TEST(ProgramUIHandOver, ADeleteInAScreenThatIsNotDrawnWaitsForItsChannel)
{
    FrameUpdates frames;
    UIScreen* screen = new UIScreen();
    UIElement* element = new UIElement();
    screen->AddChild(element);
    element->Delete();
    for (int frame = 0; frame < 6; ++frame)
        frames.Run();
    EXPECT_EQ(screen->GetFirstChild(), element);
    EXPECT_EQ(element->RenderState().state & UIElementRenderState::kRenderStatePendingDeletion, 0u);
    screen->Release();
    RenderTaskStream::FlushTasks(true);
}
