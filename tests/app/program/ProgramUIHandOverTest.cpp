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
#include "ui/UIElementCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Release as the game side ends it: the destruction is posted.
class HandedOverElement : public UIElement
{
public:
    explicit HandedOverElement(std::vector<int>& released, int label) : m_released(released), m_label(label)
    {
    }
    void Release() override
    {
        m_released.push_back(m_label);
        BeginElementCommand(kUICommandDestroy, 0);
    }

private:
    std::vector<int>& m_released;
    int m_label;
};

void OnRenderThread(const std::function<void()>& work)
{
    RenderTaskStream::BeginDeferredCall(
        [](u32, RenderTaskReader& reader) { (*reader.ReadPointer<const std::function<void()>>())(); }, 0, 8)
        .WritePointer(&work);
    RenderTaskStream::FlushTasks(true);
}
} // namespace

TEST(ProgramUIHandOver, EachFrameUpdateReleasesOneHandedOverElement)
{
    Game game;
    ProgramFrameServices frame(game, GetVornexEngine());
    GameTimer smoothGame, smoothGameplay;
    std::vector<int> released;
    auto* first = new HandedOverElement(released, 1);
    auto* second = new HandedOverElement(released, 2);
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
        frame.EngineUpdate(smoothGame, 0.0f, smoothGameplay, 0.0f, false);
        RenderTaskStream::FlushTasks(true);
        perFrame.push_back(released);
    }
    EXPECT_EQ(perFrame, (std::vector<std::vector<int>>{{}, {2}, {2, 1}, {2, 1}}));
    EXPECT_EQ(UIElementCounters::GetLiveCount(), liveBefore - 2);
}
