#include "InputTestSupport.h"

#include "app/game/Game.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/ui/input/DravonInputController.h"
#include "input/InputManager.h"

#include <string>
#include <vector>

namespace
{
using inputtest::InputFixture;

// The base controller with its tap hooks written down.
class TapNotingController : public DravonInputController
{
public:
    struct Note
    {
        std::string what;
        u32 tapId;
        i32 index;
        u32 pointerId;
        Vector start;
        i32 listSize;
    };
    std::vector<Note> notes;

protected:
    void OnTapBegin(DravonInputTap& tap, i32 index) override { Write("begin", tap, index); }
    void OnTapHeld(DravonInputTap& tap) override { Write("held", tap, -1); }
    void OnTapEnd(DravonInputTap& tap) override { Write("end", tap, -1); }

private:
    void Write(const char* what, const DravonInputTap& tap, i32 index)
    {
        notes.push_back({what, tap.tapId, index, tap.pointerId, tap.start, GetActiveTaps().Size()});
    }
};

using ControllerTaps = InputFixture;

TEST_F(ControllerTaps, NewTapsBeginWithYFlippedAndEndedOnesLeaveInOrder)
{
    TapNotingController controller;
    inputtest::ScriptedTap& left = services.taps.emplace_back();
    left.id = 7;
    left.code = DravonInputTap::kPointerMouseLeft;
    left.position = Vector(0.25f, 0.2f, 0.0f, 0.0f);
    inputtest::ScriptedTap& finger = services.taps.emplace_back();
    finger.id = 9;
    finger.code = 3;
    finger.position = Vector(0.5f, 0.9f, 0.0f, 0.0f);
    inputtest::ScriptedTap& right = services.taps.emplace_back();
    right.id = 11;
    right.code = DravonInputTap::kPointerMouseRight;
    right.position = Vector(0.75f, 0.5f, 0.0f, 0.0f);

    controller.ProcessPointer();
    ASSERT_EQ(controller.GetActiveTaps().Size(), 3);
    ASSERT_EQ(controller.notes.size(), 6u);
    const std::vector<std::pair<std::string, u32>> first = {{"begin", 7}, {"begin", 9}, {"begin", 11},
                                                            {"held", 7},  {"held", 9},  {"held", 11}};
    for (size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ(controller.notes[i].what, first[i].first) << i;
        EXPECT_EQ(controller.notes[i].tapId, first[i].second) << i;
    }
    EXPECT_EQ(controller.notes[1].index, 1);
    EXPECT_EQ(controller.notes[0].pointerId, 65536u);
    EXPECT_EQ(controller.notes[1].pointerId, 3u);
    EXPECT_EQ(controller.notes[2].pointerId, 65537u);
    EXPECT_FLOAT_EQ(controller.notes[0].start.y, 0.8f) << "y counts from the bottom";
    EXPECT_FLOAT_EQ(controller.notes[1].start.y, 0.1f);
    const DravonInputTap& record = controller.GetActiveTaps()[0];
    EXPECT_FLOAT_EQ(record.current.y, record.start.y);
    EXPECT_FLOAT_EQ(record.previous.x, record.start.x);
    EXPECT_EQ(record.timeHeld, 0.0f);

    // The first and the last end: each leaves before the next is looked
    // at, and no tap begins twice.
    services.FindTap(7)->active = false;
    services.FindTap(11)->active = false;
    controller.notes.clear();
    controller.ProcessPointer();
    ASSERT_EQ(controller.notes.size(), 3u);
    EXPECT_EQ(controller.notes[0].what, "end");
    EXPECT_EQ(controller.notes[0].tapId, 7u);
    EXPECT_EQ(controller.notes[0].listSize, 2) << "removed before its end is handled";
    EXPECT_EQ(controller.notes[1].what, "held");
    EXPECT_EQ(controller.notes[1].tapId, 9u);
    EXPECT_EQ(controller.notes[2].what, "end");
    EXPECT_EQ(controller.notes[2].tapId, 11u);
    ASSERT_EQ(controller.GetActiveTaps().Size(), 1);
    EXPECT_EQ(controller.GetActiveTaps()[0].tapId, 9u);
}

TEST_F(ControllerTaps, TheHudKeyTogglesTheHudUnlessThePrologueOrACutsceneHoldsIt)
{
    DravonInputController controller;
    services.keyDown = DravonInputController::kKeyU;
    controller.ProcessPointer();
    controller.ProcessPointer();
    EXPECT_EQ(services.calls, (std::vector<std::string>{"HideHud", "ShowHud"}));
    EXPECT_FALSE(controller.IsHudHidden());

    services.calls.clear();
    services.canToggleHud = false;
    controller.ProcessPointer();
    EXPECT_TRUE(services.calls.empty());
    EXPECT_FALSE(controller.IsHudHidden());
}

// The engine's own tap source: a right click emulated as a tap reaches the
// controller with its pointer id and leaves it when released.
TEST(ControllerEngineTaps, AMouseEmulatedTapArrivesWithItsButtonAndEnds)
{
    SetDravonInputServices(nullptr);
    InputManager& input = GetGame().GetInputManager();
    input.EndAllTaps();
    input.RemoveEndedTaps();
    TapNotingController controller;
    input.OnTapBegin(static_cast<i32>(DravonInputTap::kPointerMouseRight), 0.25f, 0.25f);
    controller.ProcessPointer();
    ASSERT_GE(controller.notes.size(), 1u);
    EXPECT_EQ(controller.notes[0].what, "begin");
    EXPECT_EQ(controller.notes[0].pointerId, 65537u);
    float duration = 0.0f;
    float moved = 0.0f;
    const Vector raw = GetEngineInputServices().GetTapPosition(controller.notes[0].tapId, duration, moved);
    EXPECT_FLOAT_EQ(controller.notes[0].start.y, 1.0f - raw.y);
    EXPECT_EQ(moved, 0.0f) << "a click that stays put is no drag";

    input.OnTapEnd(static_cast<i32>(DravonInputTap::kPointerMouseRight), 0.25f, 0.25f);
    controller.notes.clear();
    controller.ProcessPointer();
    ASSERT_EQ(controller.notes.size(), 1u);
    EXPECT_EQ(controller.notes[0].what, "end");
    EXPECT_EQ(controller.GetActiveTaps().Size(), 0);
    input.RemoveEndedTaps();
}
} // namespace
