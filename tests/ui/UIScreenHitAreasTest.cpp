// The hit areas' hand-over from the render thread to the main thread and
// the queries on the main side's copy.
#include "UIRenderSideHelpers.h"
#include "core/log/GameConsole.h"
#include "support/LogCapture.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace
{
struct DrawnArea
{
    float left;
    float top;
    float right;
    float bottom;
    i32 id;
    u32 flags = 0;
};

// The four corners of a rectangle in device units (y up) in drawing order:
// top-left, top-right, bottom-right, bottom-left, facing the viewer.
void Corners(const DrawnArea& area, Vector (&corners)[4])
{
    corners[0] = Vector(area.left, area.top, 0.5f, 1.0f);
    corners[1] = Vector(area.right, area.top, 0.5f, 1.0f);
    corners[2] = Vector(area.right, area.bottom, 0.5f, 1.0f);
    corners[3] = Vector(area.left, area.bottom, 0.5f, 1.0f);
}

class UIScreenHitAreasTest : public ::testing::Test
{
protected:
    void SetUp() override { m_misread = RenderTaskStream::GetMisreadTaskCount(); }
    void TearDown() override
    {
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misread);
    }

    // One draw of the screen on the render thread leaving `areas`; whether
    // it gathered.
    bool Draw(const std::vector<DrawnArea>& areas)
    {
        bool gathered = false;
        uitest::RunOnRenderThread(
            [&]
            {
                screen._BeginHitAreaGathering();
                gathered = screen._IsGatheringHitAreas();
                for (const DrawnArea& area : areas)
                {
                    Vector corners[4];
                    Corners(area, corners);
                    screen._AddHitArea(corners, area.id, area.flags);
                }
                screen._EndHitAreaGathering();
            });
        return gathered;
    }

    // Window position of a device point.
    static Vector At(float x, float y) { return Vector(x * 0.5f + 0.5f, 0.5f - y * 0.5f, 0.0f, 1.0f); }

    UIScreen screen;

private:
    u32 m_misread = 0;
};

TEST_F(UIScreenHitAreasTest, ASetIsCopiedOnceAndTheRenderSideWaitsForTheTakeOver)
{
    EXPECT_TRUE(Draw({{-0.5f, 0.5f, 0.5f, -0.5f, 7}}));
    EXPECT_EQ(screen.GetHitAreaCount(), 0) << "nothing is seen before the take-over";

    // A second draw before the take-over leaves the published set alone.
    EXPECT_FALSE(Draw({{-1.0f, 1.0f, 1.0f, -1.0f, 8}, {-1.0f, 1.0f, 1.0f, -1.0f, 9}}));
    EXPECT_EQ(screen.UpdatePointedElement(At(0.0f, 0.0f)), 7);
    ASSERT_EQ(screen.GetHitAreaCount(), 1);
    EXPECT_EQ(screen.GetHitArea(0).elementId, 7);

    // Nothing new published: the copy stays, and the render side gathers
    // again.
    EXPECT_EQ(screen.UpdatePointedElement(At(0.9f, 0.9f)), 0);
    EXPECT_EQ(screen.GetHitAreaCount(), 1);
    EXPECT_EQ(screen.GetPointedElementId(), 0);
    EXPECT_TRUE(Draw({{-1.0f, 1.0f, 1.0f, -1.0f, 8}, {0.0f, 1.0f, 1.0f, 0.0f, 9}}));
    EXPECT_EQ(screen.UpdatePointedElement(At(0.5f, 0.5f)), 9);
    EXPECT_EQ(screen.GetHitAreaCount(), 2);
}

TEST_F(UIScreenHitAreasTest, ATakenEmptySetClearsTheCopy)
{
    Draw({{-0.5f, 0.5f, 0.5f, -0.5f, 7}});
    screen.UpdatePointedElement(At(0.0f, 0.0f));
    Draw({});
    EXPECT_EQ(screen.UpdatePointedElement(At(0.0f, 0.0f)), 0);
    EXPECT_EQ(screen.GetHitAreaCount(), 0);
}

TEST_F(UIScreenHitAreasTest, AModalResetKeepsOnlyTheLaterAreas)
{
    uitest::RunOnRenderThread(
        [&]
        {
            screen._BeginHitAreaGathering();
            Vector corners[4];
            Corners({-1.0f, 1.0f, 1.0f, -1.0f, 1}, corners);
            screen._AddHitArea(corners, 1, 0);
            screen._ResetRenderHitAreas();
            Corners({-0.5f, 0.5f, 0.5f, -0.5f, 2}, corners);
            screen._AddHitArea(corners, 2, 0);
            screen._EndHitAreaGathering();
        });
    EXPECT_EQ(screen.UpdatePointedElement(At(0.9f, 0.9f)), 0);
    EXPECT_EQ(screen.GetElementAt(At(0.0f, 0.0f)), 2);
}

TEST_F(UIScreenHitAreasTest, TheTwoHundredFiftySeventhAreaIsDroppedWithAnError)
{
    LogCapture log;
    std::vector<DrawnArea> areas;
    for (i32 i = 0; i < UIScreen::kMaxHitAreas + 2; ++i)
        areas.push_back({-0.1f, 0.1f, 0.1f, -0.1f, i + 1});
    Draw(areas);
    screen.UpdatePointedElement(At(0.0f, 0.0f));
    EXPECT_EQ(screen.GetHitAreaCount(), UIScreen::kMaxHitAreas);
    EXPECT_EQ(screen.GetPointedElementId(), UIScreen::kMaxHitAreas) << "the last area that fitted";
    EXPECT_EQ(log.Count("Too many UI selection candidates. Certain clicks might be ignored!"), 2);
    bool sawError = false;
    for (const LogCapture::Line& line : log.Lines())
        sawError = sawError || (line.severity == kLogError && line.channel == kChannelEngine);
    EXPECT_TRUE(sawError);
}

TEST_F(UIScreenHitAreasTest, TheAreaDrawnLastWinsAndFacingAwayAreasAreNeverHit)
{
    const DrawnArea near{-1.0f, 1.0f, 1.0f, -1.0f, 1, UIFLAG_PERSISTENTTAP};
    const DrawnArea far{-0.5f, 0.5f, 0.5f, -0.5f, 2};
    // Corners running the other way round: it faces away.
    const DrawnArea backwards{0.5f, 0.5f, -0.5f, -0.5f, 3};
    Draw({near, far, backwards});
    screen.UpdatePointedElement(At(2.0f, 2.0f));

    bool persistent = true;
    float distance = 0.0f;
    EXPECT_EQ(screen.GetElementAt(At(0.0f, 0.0f), &persistent, &distance), 2);
    EXPECT_FALSE(persistent);
    EXPECT_FLOAT_EQ(distance, 0.5f);
    EXPECT_EQ(screen.GetElementAt(At(0.8f, 0.8f), &persistent), 1);
    EXPECT_TRUE(persistent);
    // On the shared diagonal.
    EXPECT_EQ(screen.GetElementAt(At(0.25f, -0.25f)), 2);

    distance = 0.0f;
    persistent = true;
    EXPECT_EQ(screen.GetElementAt(At(1.5f, 0.0f), &persistent, &distance), 0);
    EXPECT_TRUE(persistent) << "untouched without a hit";
    EXPECT_EQ(distance, std::numeric_limits<float>::max());

    EXPECT_EQ(screen.FindHitAreaByElementId(2), 1);
    EXPECT_EQ(screen.FindHitAreaByElementId(3), 2);
    EXPECT_EQ(screen.FindHitAreaByElementId(4), -1);
    EXPECT_TRUE(screen.HitAreaContainsPoint(1, At(0.0f, 0.0f)));
    EXPECT_FALSE(screen.HitAreaContainsPoint(2, At(0.0f, 0.0f)));
    EXPECT_FALSE(screen.HitAreaContainsPoint(7, At(0.0f, 0.0f)));
    EXPECT_FALSE(screen.HitAreaContainsPoint(-1, At(0.0f, 0.0f)));

    Vector centre;
    ASSERT_TRUE(screen.GetElementCenter(2, centre));
    EXPECT_EQ(centre, Vector(0.5f, 0.5f, 0.0f, 1.0f));
    EXPECT_FALSE(screen.GetElementCenter(9, centre));
    EXPECT_EQ(centre, Vector(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(UIScreenHitAreasTest, ElementQueriesFindOnlyRegisteredElements)
{
    UIScreen* root = new UIScreen;
    auto* button = new UIElement;
    auto* other = new UIElement;
    root->AddChild(button);
    root->AddChild(other);
    button->RaiseFlag(UIFLAG_FOCUSABLEWITHGAMEPAD);
    other->RaiseFlag(UIFLAG_FOCUSABLEWITHGAMEPAD);
    const i32 buttonId = static_cast<i32>(button->GetId());
    const i32 otherId = static_cast<i32>(other->GetId());
    Draw({{-0.2f, 0.2f, 0.2f, -0.2f, buttonId, button->GetFlags()},
          {0.6f, 0.2f, 1.0f, -0.2f, otherId, other->GetFlags()}});
    screen.UpdatePointedElement(At(2.0f, 2.0f));

    EXPECT_EQ(screen.GetElementAtScreenPosition(At(0.0f, 0.0f)), button);
    float distance = 0.0f;
    EXPECT_EQ(screen.FindNearestElement(At(0.5f, 0.0f), &distance, UIFLAG_FOCUSABLEWITHGAMEPAD,
                                        UIFLAG_FOCUSABLEWITHGAMEPAD),
              other);
    EXPECT_FLOAT_EQ(distance, 0.15f);
    EXPECT_EQ(screen.FindElementInDirection(At(0.0f, 0.0f), Vector(1.0f, 0.0f, 0.0f, 0.0f), 0.5f, true,
                                            UIFLAG_FOCUSABLEWITHGAMEPAD, UIFLAG_FOCUSABLEWITHGAMEPAD, true,
                                            nullptr),
              other);
    EXPECT_EQ(screen.FindElementInDirection(At(0.0f, 0.0f), Vector(-1.0f, 0.0f, 0.0f, 0.0f), 0.5f, true,
                                            UIFLAG_FOCUSABLEWITHGAMEPAD, UIFLAG_FOCUSABLEWITHGAMEPAD, true,
                                            nullptr),
              nullptr);

    // Released since the areas were drawn: the id still hits, the element
    // is gone.
    button->Release();
    EXPECT_EQ(screen.GetElementAt(At(0.0f, 0.0f)), buttonId);
    EXPECT_EQ(screen.GetElementAtScreenPosition(At(0.0f, 0.0f)), nullptr);
    root->Release();
}

TEST_F(UIScreenHitAreasTest, AnEmptyScreenAnswersNothing)
{
    float distance = 0.0f;
    EXPECT_EQ(screen.GetElementAt(At(0.0f, 0.0f), nullptr, &distance), 0);
    EXPECT_EQ(distance, std::numeric_limits<float>::max());
    EXPECT_EQ(screen.GetElementAtScreenPosition(At(0.0f, 0.0f)), nullptr);
    EXPECT_EQ(screen.FindNearestElement(At(0.0f, 0.0f), nullptr, 0, 0), nullptr);
    EXPECT_EQ(screen.FindElementInDirection(At(0.0f, 0.0f), Vector(1.0f, 0.0f, 0.0f, 0.0f), 0.5f, false, 0, 0,
                                            false, nullptr),
              nullptr);
}
} // namespace
