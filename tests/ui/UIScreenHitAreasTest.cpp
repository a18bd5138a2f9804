// The hit areas' hand-over from the render thread to the main thread and
// the queries on the main side's copy.
#include "UIRenderSideHelpers.h"
#include "core/log/GameConsole.h"
#include "support/LogCapture.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The areas past 256 are dropped. The overflow is logged once while it
// lasts (a screen of 600 focusable elements would otherwise log 344 lines
// every frame), and once more when it comes back after a frame that had
// room for every area.
TEST_F(UIScreenHitAreasTest, TheTwoHundredFiftySeventhAreaIsDroppedAndTheOverflowLoggedOnce)
{
    LogCapture log;
    std::vector<DrawnArea> areas;
    for (i32 i = 0; i < UIScreen::kMaxHitAreas + 2; ++i)
        areas.push_back({-0.1f, 0.1f, 0.1f, -0.1f, i + 1});
    const char* const message = "Too many UI selection candidates. Certain clicks might be ignored!";
    for (int frame = 0; frame < 3; ++frame)
    {
        Draw(areas);
        screen.UpdatePointedElement(At(0.0f, 0.0f));
        EXPECT_EQ(screen.GetHitAreaCount(), UIScreen::kMaxHitAreas);
        EXPECT_EQ(screen.GetPointedElementId(), UIScreen::kMaxHitAreas) << "the last area that fitted";
    }
    EXPECT_EQ(log.Count(message), 1) << log.All();
    Draw({areas.front()});
    screen.UpdatePointedElement(At(0.0f, 0.0f));
    Draw(areas);
    screen.UpdatePointedElement(At(0.0f, 0.0f));
    EXPECT_EQ(log.Count(message), 2) << "overflowing again after a frame with room";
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

// Gamepad searches over focusable elements placed around the centre; every
// element of the fixture's tree is released with it.
class UIScreenFocusSearchTest : public UIScreenHitAreasTest
{
protected:
    void TearDown() override
    {
        root->Release();
        UIScreenHitAreasTest::TearDown();
    }

    // A focusable element whose area is a small square centred on the
    // device point (x, y).
    UIElement* Place(float x, float y, u32 flags = UIFLAG_FOCUSABLEWITHGAMEPAD)
    {
        auto* element = new UIElement;
        root->AddChild(element);
        element->RaiseFlag(flags);
        m_placed.push_back({x - 0.05f, y + 0.05f, x + 0.05f, y - 0.05f, static_cast<i32>(element->GetId()),
                            element->GetFlags()});
        return element;
    }
    void DrawPlaced()
    {
        Draw(m_placed);
        screen.UpdatePointedElement(At(2.0f, 2.0f));
    }
    UIElement* Search(const Vector& direction, bool requireEnabled = true,
                      const DynarraySafe<SafePointer<UIElement>>* exclusions = nullptr, bool penalise = true)
    {
        return screen.FindElementInDirection(At(0.0f, 0.0f), direction, 0.5f, requireEnabled,
                                             UIFLAG_FOCUSABLEWITHGAMEPAD, UIFLAG_FOCUSABLEWITHGAMEPAD,
                                             penalise, exclusions);
    }

    UIScreen* root = new UIScreen;

private:
    std::vector<DrawnArea> m_placed;
};

TEST_F(UIScreenFocusSearchTest, TheConeIsOpenAtItsBoundary)
{
    // Straight to the right of the search point: against a direction 60
    // degrees off the axis its cosine is exactly 0.5.
    UIElement* right = Place(0.5f, 0.0f);
    DrawPlaced();
    const float sine60 = std::sqrt(3.0f) * 0.5f;
    EXPECT_EQ(Search(Vector(0.5f, sine60, 0.0f, 0.0f)), nullptr);
    EXPECT_EQ(Search(Vector(0.5f, -sine60, 0.0f, 0.0f)), nullptr);
    EXPECT_EQ(Search(Vector(0.501f, std::sqrt(1.0f - 0.501f * 0.501f), 0.0f, 0.0f)), right);
}

TEST_F(UIScreenFocusSearchTest, TheSearchSkipsItsOriginExclusionsAndDisabledElements)
{
    UIElement* origin = Place(0.0005f, 0.0f);
    UIElement* near = Place(0.3f, 0.0f);
    UIElement* far = Place(0.6f, 0.0f);
    UIElement* farther = Place(0.9f, 0.0f);
    Place(0.1f, 0.0f, UIFLAG_FOCUSABLEWITHMOUSE);
    DrawPlaced();
    const Vector right(1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(Search(right), near) << "neither the element at the origin nor the unfocusable one";

    DynarraySafe<SafePointer<UIElement>> exclusions;
    exclusions.Add(SafePointer<UIElement>(near));
    EXPECT_EQ(Search(right, true, &exclusions), far);

    far->SetEnable(false);
    EXPECT_EQ(Search(right, true, &exclusions), farther);
    EXPECT_EQ(Search(right, false, &exclusions), far) << "disabled elements count when not asked";

    // A disabled ancestor disables too.
    root->SetEnable(false);
    EXPECT_EQ(Search(right, true, &exclusions), nullptr);
    (void)origin;
}

TEST_F(UIScreenFocusSearchTest, ThePenaltyPrefersElementsStraightAhead)
{
    // To the side but nearer, against ahead but farther.
    UIElement* aside = Place(0.3f, 0.25f);
    UIElement* ahead = Place(0.5f, 0.0f);
    DrawPlaced();
    const Vector right(1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(Search(right, true, nullptr, false), aside);
    EXPECT_EQ(Search(right), ahead);
    // With a power of 0 the penalty has no effect.
    const float power = UIScreen::GetGamepadDotMultPower();
    UIScreen::SetGamepadDotMultPower(0.0f);
    EXPECT_EQ(Search(right), aside);
    UIScreen::SetGamepadDotMultPower(power);
}

TEST_F(UIScreenFocusSearchTest, TheFirstOfEqualCandidatesStays)
{
    UIElement* upper = Place(0.5f, 0.2f);
    UIElement* lower = Place(0.5f, -0.2f);
    DrawPlaced();
    EXPECT_EQ(Search(Vector(1.0f, 0.0f, 0.0f, 0.0f)), upper);
    float distance = 0.0f;
    EXPECT_EQ(screen.FindNearestElement(At(0.5f, 0.0f), &distance, UIFLAG_FOCUSABLEWITHGAMEPAD,
                                        UIFLAG_FOCUSABLEWITHGAMEPAD),
              upper);
    EXPECT_FLOAT_EQ(distance, 0.1f);
    // The mask picks what counts; a value outside the mask is ignored.
    EXPECT_EQ(screen.FindNearestElement(At(0.5f, -0.3f), nullptr, 0, 0), lower);
    EXPECT_EQ(screen.FindNearestElement(At(0.5f, 0.0f), nullptr, UIFLAG_FOCUSABLEWITHMOUSE, 0), upper);
    EXPECT_EQ(screen.FindNearestElement(At(0.5f, 0.0f), nullptr, UIFLAG_FOCUSABLEWITHMOUSE,
                                        UIFLAG_FOCUSABLEWITHMOUSE),
              nullptr);
}

TEST_F(UIScreenHitAreasTest, PointsOnTheEdgesAndCornersHit)
{
    Draw({{-0.5f, 0.5f, 0.5f, -0.5f, 4}});
    screen.UpdatePointedElement(At(2.0f, 2.0f));
    struct Case
    {
        float x;
        float y;
        i32 id;
    };
    const Case cases[] = {{-0.5f, 0.0f, 4}, {0.5f, 0.0f, 4},  {0.0f, 0.5f, 4},
                          {0.0f, -0.5f, 4}, {0.5f, 0.5f, 4},  {-0.5f, -0.5f, 4},
                          {0.0f, 0.0f, 4},  {0.51f, 0.0f, 0}, {0.0f, -0.51f, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(screen.GetElementAt(At(c.x, c.y)), c.id) << c.x << ", " << c.y;
        EXPECT_EQ(screen.HitAreaContainsPoint(0, At(c.x, c.y)), c.id != 0) << c.x << ", " << c.y;
    }
}

TEST(UIScreenExtraFlagsTest, CollectsInteractiveElementsWithAnyOfTheBits)
{
    UIScreen* root = new UIScreen;
    auto* tooltip = new UIElement;
    auto* both = new UIElement;
    auto* plain = new UIElement;
    auto* notInteractive = new UIElement;
    for (UIElement* element : {tooltip, both, plain, notInteractive})
        root->AddChild(element);
    for (UIElement* element : {tooltip, both, plain})
        element->RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    tooltip->RaiseExtraFlag(UIElement::kExtraFlagTooltipPlacement, false);
    both->RaiseExtraFlag(UIElement::kExtraFlagTooltipPlacement | UIElement::kExtraFlagNoDrag, false);
    notInteractive->RaiseExtraFlag(UIElement::kExtraFlagTooltipPlacement, false);

    Dynarray<UIElement*> found;
    UIScreen::CollectElementsWithExtraFlags(
        UIElement::kExtraFlagTooltipPlacement | UIElement::kExtraFlagNoBubbling, found);
    ASSERT_EQ(found.Size(), 2);
    EXPECT_EQ(found[0], tooltip) << "in id order";
    EXPECT_EQ(found[1], both);
    // Appended to what the array holds.
    UIScreen::CollectElementsWithExtraFlags(UIElement::kExtraFlagNoDrag, found);
    ASSERT_EQ(found.Size(), 3);
    EXPECT_EQ(found[2], both);
    root->Release();
    RenderTaskStream::FlushTasks(true);
}

// The render side publishes a set every frame while the main side takes and
// queries them: each taken set is one whole frame's (all its areas carry the
// frame's id and the frame's count), and frames only move forward. The two
// threads share nothing but the screen's counters, so this is clean under
// ThreadSanitizer exactly when the hand-over is.
constexpr u32 kFramesPerTask = 25;
constexpr u32 kTasks = 80;

// The areas of frame `frame`: 1 to 7 of them, each covering the window and
// carrying id frame + 1.
void DrawFrames(u32, RenderTaskReader& reader)
{
    UIScreen* screen = reader.ReadPointer<UIScreen>();
    const u32 first = reader.Read<u32>();
    for (u32 frame = first; frame < first + kFramesPerTask; ++frame)
    {
        screen->_BeginHitAreaGathering();
        const Vector corners[4] = {Vector(-1.0f, 1.0f, 0.5f, 1.0f), Vector(1.0f, 1.0f, 0.5f, 1.0f),
                                   Vector(1.0f, -1.0f, 0.5f, 1.0f), Vector(-1.0f, -1.0f, 0.5f, 1.0f)};
        for (u32 i = 0; i <= frame % 7; ++i)
            screen->_AddHitArea(corners, static_cast<i32>(frame + 1), 0);
        screen->_EndHitAreaGathering();
    }
}

TEST_F(UIScreenHitAreasTest, SetsPublishedEveryFrameAreTakenWhole)
{
    i32 lastId = 0;
    u32 takeOvers = 0;
    auto takeAndCheck = [&]
    {
        const i32 id = screen.UpdatePointedElement(At(0.0f, 0.0f));
        if (id == lastId)
            return;
        ++takeOvers;
        ASSERT_GT(id, lastId) << "frames only move forward";
        const i32 count = screen.GetHitAreaCount();
        EXPECT_EQ(count, static_cast<i32>((static_cast<u32>(id) - 1) % 7 + 1)) << "frame " << id;
        for (i32 i = 0; i < count; ++i)
            EXPECT_EQ(screen.GetHitArea(i).elementId, id);
        lastId = id;
    };
    for (u32 task = 0; task < kTasks; ++task)
    {
        RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
            &DrawFrames, 0, RenderTaskWriter::kPointerBytes + sizeof(u32));
        writer.WritePointer(&screen);
        writer.Write<u32>(task * kFramesPerTask);
        // Hand the frames over without waiting and take sets while they run.
        RenderTaskStream::FlushTasks(false);
        for (int query = 0; query < 200; ++query)
            takeAndCheck();
    }
    RenderTaskStream::FlushTasks(true);
    takeAndCheck();
    EXPECT_GT(takeOvers, 0u);
    EXPECT_LE(lastId, static_cast<i32>(kTasks * kFramesPerTask));
}
} // namespace
