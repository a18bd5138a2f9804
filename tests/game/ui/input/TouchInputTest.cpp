#include "InputTestSupport.h"

#include "game/ui/input/DravonTouchGameInputController.h"

#include <memory>

namespace
{
using inputtest::InputFixture;

// One frame in which tap `id` at ground (x, z) begins and ends.
class TouchInput : public InputFixture
{
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        controller.Init();
    }
    // A tap that begins this frame and ends in the next.
    void Tap(u32 id, float x, float z, i32 code = static_cast<i32>(DravonInputTap::kPointerMouseLeft))
    {
        services.AddTapAtGround(id, code, x, z);
        controller.ProcessPointer();
        services.FindTap(id)->active = false;
        controller.ProcessPointer();
    }

    DravonTouchGameInputController controller;
};

TEST_F(TouchInput, ATapOnADwellerSelectsItAndASecondOneSoonAfterOrdersItToItsSpot)
{
    Tap(1, 2.0f, 3.0f);
    EXPECT_EQ(Focused(), &m_ada);
    EXPECT_TRUE(adaOrders.empty()) << "the selecting tap orders nothing";

    services.gameplaySeconds += 0.4;
    Tap(2, 2.1f, 3.0f);
    ASSERT_EQ(adaOrders.size(), 1u);
    EXPECT_FLOAT_EQ(adaOrders[0].Position.x, 2.1f);
    EXPECT_FLOAT_EQ(adaOrders[0].Position.y, 1.0f);
    EXPECT_FLOAT_EQ(adaOrders[0].Position.z, 3.0f + GetDravonMainParams().m_moveInputOffset);
    EXPECT_FALSE(adaOrders[0].Run);

    // Later, a tap on another dweller moves the focus and orders nobody.
    services.gameplaySeconds += 2.0;
    Tap(3, 6.0f, 3.0f);
    EXPECT_EQ(Focused(), &m_bram);
    EXPECT_TRUE(bramOrders.empty());
    EXPECT_EQ(adaOrders.size(), 1u);
}

TEST_F(TouchInput, TheFloorWalksTheFocusedDwellerAndTheRightButtonRuns)
{
    Focus(m_ada);
    Tap(1, 4.0f, 7.0f);
    services.gameplaySeconds += 1.0;
    Tap(2, 5.0f, 7.0f, static_cast<i32>(DravonInputTap::kPointerMouseRight));
    ASSERT_EQ(adaOrders.size(), 2u);
    EXPECT_FALSE(adaOrders[0].Run);
    EXPECT_TRUE(adaOrders[1].Run) << "the right button";
    EXPECT_FLOAT_EQ(adaOrders[1].Position.x, 5.0f);

    // No node under the tap, no walking graph, or nobody focused: no order.
    services.nodes = false;
    Tap(3, 4.0f, 7.0f);
    services.nodes = true;
    services.walkingGraph = false;
    Tap(4, 4.0f, 7.0f);
    EXPECT_EQ(adaOrders.size(), 2u);
}

TEST_F(TouchInput, ATapTheHudTookNeverSelectsNorOrders)
{
    services.hudTook = true;
    Tap(1, 2.0f, 3.0f);
    EXPECT_EQ(Focused(), nullptr);
    Focus(m_ada);
    Tap(2, 4.0f, 7.0f);
    EXPECT_TRUE(adaOrders.empty());
}

TEST_F(TouchInput, ADragPansTheCameraAndConsumesItsTapButAQuickTapStillOrders)
{
    Focus(m_ada);
    inputtest::ScriptedTap& drag = services.AddTapAtGround(1, 3, 4.0f, 7.0f);
    controller.ProcessPointer();
    EXPECT_EQ(controller.GetDragTapId(), 1u);
    drag.position = Vector(0.5f, 1.0f - 0.7f, 0.0f, 0.0f); // ground (5, 7)
    drag.moved = 0.1f;
    drag.duration = 0.3f;
    services.pans.clear();
    controller.ProcessPointer();
    ASSERT_EQ(services.pans.size(), 1u);
    EXPECT_FLOAT_EQ(services.pans[0].x, -1.0f) << "the ground under the start follows the finger";
    EXPECT_EQ(controller.GetPathPreview().Size(), 2) << "the preview follows the tap";
    services.FindTap(1)->active = false;
    controller.ProcessPointer();
    EXPECT_TRUE(adaOrders.empty()) << "the drag was no tap";
    EXPECT_EQ(controller.GetDragTapId(), 0u);

    // The source reports a duration but no movement: a tap.
    inputtest::ScriptedTap& quick = services.AddTapAtGround(2, 3, 4.0f, 7.0f);
    quick.duration = 0.2f;
    controller.ProcessPointer();
    services.FindTap(2)->active = false;
    controller.ProcessPointer();
    EXPECT_EQ(adaOrders.size(), 1u);
}

TEST_F(TouchInput, ThePinchZoomsByHorizontalDistanceOnly)
{
    services.AddTapAtGround(1, 3, 2.0f, 2.0f);
    services.AddTapAtGround(2, 4, 6.0f, 2.0f);
    inputtest::ScriptedTap& a = *services.FindTap(1);
    inputtest::ScriptedTap& b = *services.FindTap(2);
    controller.ProcessPointer();
    services.zooms.clear();

    // Apart vertically only.
    a.position.y -= 0.3f;
    b.position.y += 0.3f;
    controller.ProcessPointer();
    EXPECT_TRUE(services.zooms.empty());

    // Apart horizontally: 0.4 -> 0.6 on the screen.
    a.position.x -= 0.1f;
    b.position.x += 0.1f;
    controller.ProcessPointer();
    ASSERT_EQ(services.zooms.size(), 1u);
    EXPECT_NEAR(services.zooms[0], 0.2f * 100.0f * GetDravonMainParams().m_cameraZoomMult, 1e-4f);
}

// A mode that takes every tap end.
class TapEndTakingMode : public DravonInputMode
{
public:
    using DravonInputMode::DravonInputMode;
    bool OnTapEnd(DravonInputTap&) override
    {
        ++ends;
        return true;
    }
    int ends = 0;
};

TEST_F(TouchInput, InAModeThatTakesTapEndsTheGroundNeverOrders)
{
    Focus(m_ada);
    auto mode = std::make_unique<TapEndTakingMode>(controller);
    TapEndTakingMode* placement = mode.get();
    controller.SetModeSlot(DravonGameInputController::kModePlacement, std::move(mode));
    controller.RequestInputMode(DravonGameInputController::kModePlacement, 0);
    controller.UpdateInput();
    Tap(1, 4.0f, 7.0f);
    EXPECT_EQ(placement->ends, 1);
    EXPECT_TRUE(adaOrders.empty());
}

TEST_F(TouchInput, TheCameraFollowsOnlyAForcedDweller)
{
    Focus(m_ada);
    controller.ProcessPointer();
    EXPECT_TRUE(services.centers.empty());
    m_ada.AddTag(NameString("ForceCameraFollow"));
    controller.ProcessPointer();
    ASSERT_EQ(services.centers.size(), 1u);
    EXPECT_TRUE(services.centers[0].forced);
}
} // namespace
