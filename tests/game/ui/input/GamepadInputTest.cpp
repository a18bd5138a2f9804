// The gamepad controller's pad step on scripted devices: direct walking,
// the Y tap against the hold, the radial menu's stick and its exclusivity,
// the buttons of the table, targets, weapons, the thumb zoom and the rumble
// queue; then the same controller on the engine's services with a scripted
// pad port of the game's input manager.
#include "GamepadTestSupport.h"

#include "app/game/Game.h"
#include "game/bt/DravonEntityListVariable.h"
#include "game/ui/input/DravonInputMode.h"
#include "input/ControllerSettings.h"
#include "input/FakeInputPorts.h"
#include "ui/UIElement.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gamepad_input_test
{
using gamepadtest::GamepadFixture;
using namespace gamepadtest;

class GamepadInput : public GamepadFixture
{
};

TEST_F(GamepadInput, TheStickWalksTheFocusedDwellerAndTheRightTriggerRuns)
{
    // Nobody focused: nobody is told to walk.
    services.leftStick = Vector(0.7f, -0.2f, 0.0f, 0.0f);
    // The stick stays deflected in services after this tick, so the rows below walk with the same
    // 0.7, -0.2. With nobody focused the deflection alone must not reach a dweller.
    Tick();
    EXPECT_TRUE(ada->moves.empty());

    Focus(m_ada);
    struct Case
    {
        const char* what;
        std::vector<u32> down;
        std::vector<u32> held;
        i32 goToMode;
        i32 dpadDown;
    };
    // GoToMode is 2 while the right trigger is held and 0 otherwise. The third row presses the
    // d-pad's down in that very tick, which raises DpadDownPressed to 1 without changing the stick
    // or the mode.
    const Case cases[] = {
        {"stick alone", {}, {}, 0, 0},
        {"right trigger held", {}, {kGamepadRightTrigger}, 2, 0},
        {"d-pad down went down", {kDpadDown}, {}, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ada->moves.clear();
        Tick(c.down, {}, c.held);
        // One tick gives one move record. A second one would make the dweller take two steps in a
        // frame.
        ASSERT_EQ(ada->moves.size(), 1u);
        EXPECT_FLOAT_EQ(ada->moves[0].Stick.x, 0.7f);
        EXPECT_FLOAT_EQ(ada->moves[0].Stick.y, -0.2f);
        EXPECT_EQ(ada->moves[0].GoToMode, c.goToMode);
        EXPECT_EQ(ada->moves[0].DpadDownPressed, c.dpadDown);
    }
    EXPECT_TRUE(bram->moves.empty());
}

// A mode that takes the pad (placement) keeps the dweller standing, and the
// game's gamepad block stops everything but Back.
TEST_F(GamepadInput, AModeThatTakesThePadAndTheGamepadBlockStopThePadStep)
{
    class TakingMode : public DravonInputMode
    {
    public:
        using DravonInputMode::DravonInputMode;
        bool ProcessGamepad() override { return true; }
    };
    Focus(m_ada);
    controller.SetModeSlot(DravonGameInputController::kModePlacement,
                           std::make_unique<TakingMode>(controller));
    controller.RequestInputMode(DravonGameInputController::kModePlacement, 0);
    controller.UpdateInput();
    // While the mode's ProcessGamepad returns true the rest of the pad step is skipped, and that
    // includes Back: no pause and no walking.
    Tick({kBack});
    EXPECT_TRUE(ada->moves.empty());
    EXPECT_FALSE(Called("TogglePause"));

    controller.ResetInputMode();
    services.gamepadBlocked = true;
    // Here Back and Start go down together under the block. Back gets through as TogglePause,
    // while Start must not click the menu button.
    Tick({kBack, kStart});
    EXPECT_TRUE(ada->moves.empty());
    EXPECT_TRUE(Called("TogglePause"));
    EXPECT_FALSE(Called("Click MenuButton"));
}

TEST_F(GamepadInput, AShortYPressOpensTheInventoryAndAHeldOneTheRadialMenu)
{
    struct Case
    {
        const char* what;
        i32 heldTicks; // of 0.1 s each, after the press
        bool otherButtonMeanwhile;
        bool inventory;
        bool radial;
    };
    // The rows close in on the limit between tap and hold: three held ticks (0.3 s) still end as a
    // tap, four (0.4 s) open the menu. In the last row A goes down while Y is held, which spoils
    // the tap, so releasing Y opens nothing.
    const Case cases[] = {
        {"tap", 2, false, true, false},
        {"held 0.3 s", 3, false, true, false},
        {"held 0.4 s", 4, false, false, true},
        {"another button meanwhile", 1, true, false, false},
    };
    Focus(m_ada);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        services.calls.clear();
        // Each row starts with a closed menu and empty records, so that a menu or a click left by
        // the row before cannot answer for this one.
        menu->open = false;
        menu->opened.clear();
        Tick({kY});
        for (i32 i = 0; i < c.heldTicks; ++i)
            Tick(c.otherButtonMeanwhile && i == 0 ? std::vector<u32>{kA} : std::vector<u32>{}, {}, {kY});
        // The menu is checked before Y comes up, because the release closes it again and would
        // hide whether the hold had opened it.
        EXPECT_EQ(menu->open, c.radial);
        Tick({}, {kY});
        EXPECT_EQ(Called("Click InventoryButton"), c.inventory);
        // Releasing Y closes a menu it opened.
        EXPECT_FALSE(menu->open);
    }

    // While scavenging Y never holds: its release opens the inventory.
    services.scavenge = true;
    // An inventory click recorded earlier would satisfy the check after the release below, so the
    // list starts empty. The five held ticks are one more than the four that open the menu by day.
    services.calls.clear();
    Tick({kY});
    for (i32 i = 0; i < 5; ++i)
        Tick({}, {}, {kY});
    EXPECT_FALSE(menu->open);
    Tick({}, {kY});
    EXPECT_TRUE(Called("Click InventoryButton"));
}

TEST_F(GamepadInput, TheYHoldNeedsADwellerARunningDayAndTheShownHud)
{
    struct Case
    {
        const char* what;
        bool focused;
        float dayProgress;
        bool hudShown;
    };
    // Each row breaks one condition and keeps the other two, so a failure names the condition that
    // is no longer checked. A day progress of 1.0 counts as over, 0.5 as running.
    const Case cases[] = {
        {"nobody focused", false, 0.5f, true},
        {"the day is over", true, 1.0f, true},
        {"the HUD is hidden", true, 0.5f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The focus from the row before would survive into this one, so it is released first and
        // Ada is focused again only where the row asks for it.
        GetDravonGameDelegate().GetFocusData().ReleaseFocus();
        if (c.focused)
            Focus(m_ada);
        services.dayProgress = c.dayProgress;
        services.inGameScreenShown = c.hudShown;
        Tick({kY});
        for (i32 i = 0; i < 5; ++i)
            Tick({}, {}, {kY});
        EXPECT_FALSE(menu->open);
        // The record being empty says more than the menu being closed: SetOpen was not called at
        // all, not even to close. It is not cleared between rows, so it covers the earlier ones
        // too.
        EXPECT_TRUE(menu->opened.empty());
        // Y comes up before the next row, so that its hold time starts anew with the next press.
        Tick({}, {kY});
    }
}

TEST_F(GamepadInput, TheOpenRadialMenuTurnsWithTheStickAndIgnoresEveryOtherButtonButBack)
{
    Focus(m_ada);
    // The flag is set directly instead of through a long press, which leaves the menu's opened
    // record empty.
    menu->open = true;
    struct Case
    {
        float x;
        float y;
        float angle; // < 0: no highlight
    };
    // Angles run clockwise from up, and straight up is 360, not 0. The dead zone works on each
    // axis and not on the length: 0.3 on one axis is enough, while (0.29, 0.29) highlights nothing
    // although its length is about 0.41. The last row, left and up by the same amount, gives 315.
    const Case cases[] = {
        {0.0f, 1.0f, 360.0f}, {1.0f, 0.0f, 90.0f},   {0.0f, -1.0f, 180.0f}, {-1.0f, 0.0f, 270.0f},
        {0.3f, 0.0f, 90.0f},  {0.29f, 0.29f, -1.0f}, {-0.5f, 0.5f, 315.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        menu->angles.clear();
        services.leftStick = Vector(c.x, c.y, 0.0f, 0.0f);
        Tick();
        if (c.angle < 0.0f)
        {
            EXPECT_TRUE(menu->angles.empty());
            continue;
        }
        // One tick turns the menu once. The tolerance leaves room for the rounding of the angle's
        // computation.
        ASSERT_EQ(menu->angles.size(), 1u);
        EXPECT_NEAR(menu->angles[0], c.angle, 1e-3f);
    }
    // No walking, no buttons; Back still pauses.
    ada->moves.clear();
    // The stick is still at (-0.5, 0.5) from the last row, so an empty move list shows that the
    // open menu holds back the walking and not that the stick is at rest.
    Tick({kStart, kRightShoulder, kB, kBack});
    EXPECT_TRUE(ada->moves.empty());
    // The whole list is compared, so Start and B must have added nothing, and the stick ticks
    // before must have made no call either.
    EXPECT_EQ(services.calls, std::vector<std::string>{"TogglePause"});
    EXPECT_EQ(Focused(), &m_ada);
    // Y's release with an entry that has no provider only closes it.
    menu->entry.enabled = true;
    Tick({}, {kY});
    EXPECT_FALSE(menu->open);
    EXPECT_TRUE(ada->orders.empty());
    EXPECT_FALSE(Called("Click InventoryButton"));
}

// The open menu holds the gameplay clocks: every way out of the menu's
// dweller, flow state or pad closes it, and with it hands the pause back.
TEST_F(GamepadInput, EveryWayOutClosesTheOpenRadialMenu)
{
    class TakingMode : public DravonInputMode
    {
    public:
        using DravonInputMode::DravonInputMode;
        bool ProcessGamepad() override { return true; }
    };
    struct Case
    {
        const char* what;
        std::function<void()> leave;
    };
    // Each function leaves the menu's situation in one way. The rows that block the pad or install
    // a mode undo that themselves, as the controller and the services are shared by the whole
    // table. The shutdown row stands last, because Init is not run again between rows.
    const Case cases[] = {
        {"another dweller focused",
         [&]
         {
             Focus(m_bram);
             controller.UpdateInput();
         }},
        {"the focus released",
         [&]
         {
             // Releasing the focus does not need a new dweller to close the menu: having nobody is
             // a change of dweller as well.
             GetDravonGameDelegate().GetFocusData().ReleaseFocus();
             controller.UpdateInput();
         }},
        {"a flow state of the day began", [&] { controller.OnFlowStateEntered(true); }},
        {"the pad blocked",
         [&]
         {
             services.gamepadBlocked = true;
             // The block is noticed by the pad step, so a tick has to run while it is set. Lifting
             // it before that would leave the menu open.
             Tick();
             services.gamepadBlocked = false;
         }},
        {"a mode took the pad",
         [&]
         {
             controller.SetModeSlot(DravonGameInputController::kModePlacement,
                                    std::make_unique<TakingMode>(controller));
             controller.RequestInputMode(DravonGameInputController::kModePlacement, 0);
             controller.UpdateInput();
             Tick();
             controller.ResetInputMode();
         }},
        {"shut down", [&] { controller.Shutdown(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Focus(m_ada);
        // The controller first catches up with Ada as the focused dweller. Without this step the
        // change from the row before would still be pending when the menu opens and could close it
        // in place of the row's own action.
        controller.UpdateInput();
        menu->open = true;
        menu->opened.clear();
        c.leave();
        EXPECT_FALSE(menu->open);
        // Exactly one entry, and it is false: the menu was closed once, and neither reopened nor
        // closed a second time.
        EXPECT_EQ(menu->opened, std::vector<bool>{false});
    }

    // Destroyed while open.
    bool closed = false;
    // The flag lives outside the menu because the controller owns the menu and destroys it. After
    // the block there is no menu left to ask. The reference must therefore outlast the controller.
    class WatchedMenu : public StandInRadialMenu
    {
    public:
        explicit WatchedMenu(bool& closed) : m_closed(closed) {}
        void SetOpen(bool value) override
        {
            StandInRadialMenu::SetOpen(value);
            // It becomes true only through SetOpen(false). A menu that is merely destroyed while
            // open leaves it false, and the check below fails.
            m_closed = !value;
        }
        bool& m_closed;
    };
    {
        // No Shutdown is called here. The end of the block destroys the controller, and its
        // destruction alone has to close the menu.
        auto other = std::make_unique<DravonGamepadGameInputController>();
        other->Init();
        auto watched = std::make_unique<WatchedMenu>(closed);
        watched->open = true;
        other->SetRadialMenu(std::move(watched));
    }
    EXPECT_TRUE(closed);
}

TEST_F(GamepadInput, TheTableButtonsActByTheFlowState)
{
    struct Case
    {
        u32 button;
        bool scavenge;
        const char* call; // null: no call
        DravonGameEntity* focusAfter;
    };
    // From Ada both shoulders lead to Bram by day, the next and the previous dweller being the
    // same one. While scavenging they change nothing. B and Start click the same buttons in both
    // states and leave the focus where it was.
    const Case cases[] = {
        {kRightShoulder, false, nullptr, &m_bram},  {kLeftShoulder, false, nullptr, &m_bram},
        {kRightShoulder, true, nullptr, &m_ada},    {kB, false, "Click EndDayButton", &m_ada},
        {kB, true, "Click EndDayButton", &m_ada},   {kStart, false, "Click MenuButton", &m_ada},
        {kStart, true, "Click MenuButton", &m_ada},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.button) + (c.scavenge ? " scavenging" : " by day"));
        // A shoulder row leaves Bram focused, so each row goes back to Ada before it presses its
        // button.
        GetDravonGameDelegate().GetFocusData().ReleaseFocus();
        Focus(m_ada);
        services.scavenge = c.scavenge;
        services.calls.clear();
        Tick({c.button});
        EXPECT_EQ(Focused(), c.focusAfter);
        // Comparing the list with one entry also rules out a second call. The shoulders move the
        // focus without a recorded service call, hence the null in their rows.
        if (c.call != nullptr)
            EXPECT_EQ(services.calls, std::vector<std::string>{c.call});
        else
            EXPECT_TRUE(services.calls.empty());
    }
    // The shoulders and B need the shown HUD; "TraditionalPause" holds them
    // all while the game is paused.
    services.scavenge = false;
    services.inGameScreenShown = false;
    services.calls.clear();
    // With the HUD hidden neither button acts: the right shoulder keeps Ada focused and B does not
    // end the day.
    Tick({kRightShoulder, kB});
    EXPECT_EQ(Focused(), &m_ada);
    EXPECT_TRUE(services.calls.empty());
    services.inGameScreenShown = true;
    GetDravonMainParams().m_traditionalPause = true;
    services.paused = true;
    Tick({kStart});
    EXPECT_TRUE(services.calls.empty());
}

// Targets of both blackboard lists, ordered by their direction from the
// dweller; a marker off the screen is not offered.
class GamepadTargets : public GamepadFixture
{
protected:
    // The dweller is in combat while scavenging, and the four targets are spread over both lists
    // in an order that differs from their directions. A walk through the lists one after the other
    // would therefore not give the order the tests expect.
    void SetUp() override
    {
        GamepadFixture::SetUp();
        services.scavenge = true;
        Focus(m_ada);
        ada->combat = true;
        // Ada stands at (2, 0, 3).
        AddTarget(kBlackboardShootTargets, m_north, Vector(2.0f, 0.0f, 8.0f, 1.0f), 0.5f);
        // The offset from Ada is (5, 0, 0), an angle of 90. North with (0, 0, 5) gives 0 and west
        // with (-5, 0, 0) gives -90.
        AddTarget(kBlackboardHitTargets, m_east, Vector(7.0f, 0.0f, 3.0f, 1.0f), 0.6f);
        AddTarget(kBlackboardShootTargets, m_west, Vector(-3.0f, 0.0f, 3.0f, 1.0f), 0.4f);
        // This one is near enough but its marker lies at 1.5 across, beyond the screen's edge at
        // 1, so cycling has to pass over it.
        AddTarget(kBlackboardHitTargets, m_hidden, Vector(2.0f, 0.0f, 0.0f, 1.0f), 1.5f);
    }
    void AddTarget(const char* list, DravonGameEntity& target, const Vector& at, float screenX)
    {
        target.SetGlobalPosition(at);
        // The entry and the position table refer to the marker by its address. Moving the
        // unique_ptr into m_markers keeps that address, so both stay valid as long as the fixture
        // holds the marker.
        auto marker = std::make_unique<UIElement>();
        services.elementPositions[marker.get()] = Vector(screenX, 0.5f, 0.0f, 1.0f);
        DravonTargetEntry entry;
        entry.target = &target;
        entry.crosshair = marker.get();
        GetEntityList(m_ada.GetAIBlackboard(), list)->entries.Add(entry);
        m_markers.push_back(std::move(marker));
    }
    // The highlight bytes of both lists, by target.
    bool Highlighted(const DravonGameEntity& target)
    {
        for (const char* name : {kBlackboardShootTargets, kBlackboardHitTargets})
        {
            for (const DravonTargetEntry& entry : GetEntityList(m_ada.GetAIBlackboard(), name)->entries)
            {
                if (entry.target.Get() == &target)
                    return entry.highlightedWithPad;
            }
        }
        // A target found in neither list counts as not highlighted.
        return false;
    }
    // The lists belong to Ada, who is a member of a base fixture and outlives the members of this
    // class. They are emptied first so that no entry is left pointing at a marker or target
    // already destroyed.
    void TearDown() override
    {
        for (const char* name : {kBlackboardShootTargets, kBlackboardHitTargets})
            GetEntityList(m_ada.GetAIBlackboard(), name)->entries.Clear();
        GamepadFixture::TearDown();
    }

    DravonGameEntity m_north, m_east, m_west, m_hidden;
    std::vector<std::unique_ptr<UIElement>> m_markers;
};

TEST_F(GamepadTargets, TargetsCycleByDirectionAndWrapAndTheChoiceIsMarked)
{
    // In combat without a target the combat step picks the first by angle
    // (west -90, north 0, east 90) and aims at it.
    Tick();
    EXPECT_EQ(controller.GetTargetEntity(), &m_west);
    ASSERT_FALSE(ada->targeting.empty());
    EXPECT_EQ(ada->targeting.back(), &m_west);
    EXPECT_TRUE(Highlighted(m_west));

    // From west the choice goes to north (0), then east (90), and from the last one back to west
    // (-90).
    const struct
    {
        u32 button; // the left trigger, or 0 for the previous (no button)
        DravonGameEntity* expected;
    } steps[] = {
        {kGamepadLeftTrigger, &m_north}, {kGamepadLeftTrigger, &m_east}, {kGamepadLeftTrigger, &m_west}};
    for (const auto& step : steps)
    {
        Tick({step.button});
        EXPECT_EQ(controller.GetTargetEntity(), step.expected);
        EXPECT_TRUE(Highlighted(*step.expected));
    }
    // Moving on takes the mark off the target before, so east is no longer marked once west is
    // chosen.
    EXPECT_FALSE(Highlighted(m_east));
    EXPECT_FALSE(Highlighted(m_hidden));
    // One step back from the first by angle wraps to the last, which is east.
    controller.CycleTarget(-1);
    EXPECT_EQ(controller.GetTargetEntity(), &m_east);

    // The right trigger attacks the chosen target.
    Tick({kGamepadRightTrigger});
    ASSERT_EQ(ada->attacks.size(), 1u);
    EXPECT_EQ(ada->attacks[0], &m_east);

    // Out of combat the dweller aims at nobody and triggers pick nothing.
    ada->combat = false;
    // The aim is cleared by sending a null target, but the controller keeps its own choice: east
    // is neither dropped nor changed by the trigger.
    Tick({kGamepadLeftTrigger});
    EXPECT_EQ(ada->targeting.back(), nullptr);
    EXPECT_EQ(controller.GetTargetEntity(), &m_east);
}

TEST_F(GamepadTargets, ASingleTargetStaysChosen)
{
    // The four targets of SetUp leave the lists, while their markers stay in m_markers until the
    // fixture ends.
    for (const char* name : {kBlackboardShootTargets, kBlackboardHitTargets})
        GetEntityList(m_ada.GetAIBlackboard(), name)->entries.Clear();
    AddTarget(kBlackboardHitTargets, m_east, Vector(7.0f, 0.0f, 3.0f, 1.0f), 0.6f);
    // No tick runs first, so the first step has to pick the target from nothing. The next two wrap
    // from it onto itself, and the mark must survive when the old and the new choice are the same.
    controller.CycleTarget(1);
    controller.CycleTarget(1);
    controller.CycleTarget(-1);
    EXPECT_EQ(controller.GetTargetEntity(), &m_east);
    EXPECT_TRUE(Highlighted(m_east));
}

TEST_F(GamepadInput, WeaponCyclingBelowTheFirstLeavesCombatAndAStepForwardEntersIt)
{
    services.scavenge = true;
    Focus(m_ada);
    ada->weapons = {"Knife", "Pistol", "Shotgun"};
    struct Case
    {
        const char* what;
        bool combat;
        i32 active;
        u32 button;
        std::vector<std::string> orders;
    };
    // The list does not wrap. One step before index 0 gives -1, which means leaving combat, and a
    // step past index 2 gives no order. Out of combat only a step forward acts: combat goes on
    // first, then the first weapon is taken.
    const Case cases[] = {
        {"next in combat", true, 0, kDpadDown, {"take Pistol"}},
        {"previous in combat", true, 2, kDpadUp, {"take Pistol"}},
        {"previous from the first", true, 0, kDpadUp, {"combat off"}},
        {"next past the last", true, 2, kDpadDown, {}},
        {"next out of combat", false, -1, kDpadDown, {"combat on", "take Knife"}},
        {"previous out of combat", false, -1, kDpadUp, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The component switches its own combat flag when ordered to, so both fields are set anew
        // for each row.
        ada->combat = c.combat;
        ada->activeWeapon = c.active;
        ada->orders.clear();
        services.calls.clear();
        // The button in the row only chooses the direction here; the d-pad's own way through the
        // table is tested after the loop.
        controller.CycleWeapon(c.button == kDpadDown ? 1 : -1);
        EXPECT_EQ(ada->orders, c.orders);
        // The sound is played for every row, also where the step gives no order.
        EXPECT_TRUE(Called("Sound UI_MapMenuHover"));
    }
    // The d-pad reaches it through the table; by day weapons do not cycle.
    ada->combat = true;
    ada->activeWeapon = 0;
    ada->orders.clear();
    Tick({kDpadDown});
    EXPECT_EQ(ada->orders, std::vector<std::string>{"take Pistol"});
    services.scavenge = false;
    ada->orders.clear();
    Tick({kDpadDown});
    EXPECT_TRUE(ada->orders.empty());
}

TEST_F(GamepadInput, TheThumbButtonsZoomByTheGameplayStepAndTheCameraFollows)
{
    Focus(m_ada);
    // The factor is read from the parameters, so the test holds whatever value is tuned there.
    const float mult = GetDravonMainParams().m_gamepadCameraZoomMult;
    services.gameplayStep = 0.25f;
    // The button is only held, not newly pressed: the zoom goes on for as long as the thumb stays
    // down. A step of 0.25 gives -0.25 times the factor on the left and the same amount upward on
    // the right.
    Tick({}, {}, {kLeftThumb});
    ASSERT_EQ(services.zooms.size(), 1u);
    EXPECT_FLOAT_EQ(services.zooms[0], -0.25f * mult);
    Tick({}, {}, {kRightThumb});
    ASSERT_EQ(services.zooms.size(), 2u);
    EXPECT_FLOAT_EQ(services.zooms[1], 0.25f * mult);

    // The camera always follows; "ForceCameraFollow" forces it.
    EXPECT_EQ(controller.GetCameraFollowMode(), 1);
    ASSERT_FALSE(services.centers.empty());
    EXPECT_FALSE(services.centers.back().forced);
    // The tag is looked up again in the pad step, so it takes effect on the next tick without a
    // new focus.
    m_ada.AddTag(NameString("ForceCameraFollow"));
    Tick();
    EXPECT_EQ(controller.GetCameraFollowMode(), 2);
    EXPECT_TRUE(services.centers.back().forced);
}

TEST_F(GamepadInput, ThePadsRumbleWithTheStrongestActiveRequest)
{
    services.step = 0.1f;
    // Strong and short, weak and long, and one that waits 0.22 s.
    controller.AddRumble(0.8f, 0.2f, 0.22f, 0.0f);
    controller.AddRumble(0.3f, 0.4f, 0.52f, 0.0f);
    controller.AddRumble(0.1f, 0.9f, 0.12f, 0.22f);
    // Each motor takes its own maximum, so a pair may mix two requests: 0.8 comes from the first
    // and 0.4 from the second. At 0.3 s the third has run for 0.08 s of its 0.12, and at 0.4 s for
    // 0.18, so it shows in one row only.
    const std::vector<std::pair<float, float>> expected = {
        {0.8f, 0.4f}, {0.8f, 0.4f}, // all but the waiting one
        {0.3f, 0.9f},               // the strong one ended; the waiting one started
        {0.3f, 0.4f}, {0.3f, 0.4f}, // the weak one alone
        {0.0f, 0.0f},
    };
    for (size_t i = 0; i < expected.size(); ++i)
        controller.UpdateInput();
    ASSERT_EQ(services.vibrations.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(services.vibrations[i].first, expected[i].first);
        EXPECT_FLOAT_EQ(services.vibrations[i].second, expected[i].second);
    }
    // Requests that have run out are removed from the queue, not just skipped.
    EXPECT_TRUE(controller.GetRumbleRequests().Size() == 0);

    // The game's vibration request becomes a rumble at once; shutting down
    // stops the motors.
    controller.Vibrate(0.6f, 0.5f, 0.9f, 1.0f);
    controller.UpdateInput();
    EXPECT_FLOAT_EQ(services.vibrations.back().first, 0.6f);
    EXPECT_FLOAT_EQ(services.vibrations.back().second, 0.5f);
    // The zeros are sent by Shutdown itself; no further update follows that could do it.
    controller.Shutdown();
    EXPECT_FLOAT_EQ(services.vibrations.back().first, 0.0f);
    EXPECT_FLOAT_EQ(services.vibrations.back().second, 0.0f);
}

// The controller on the engine's services: the game's input manager reads a
// scripted pad port; the left stick and the right trigger reach the walker,
// and the rumble reaches the pad's motors.
class GamepadOnTheEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The controller settings are global, so the old ones are kept and put back in TearDown
        // for the tests that follow.
        m_savedSettings = GetControllerSettings();
        ControllerSettings settings;
        settings.enableController = true;
        SetControllerSettings(settings);
        // Without scripted services the controller works on the engine's own, which read the
        // game's input manager and through it the fake pads.
        SetDravonInputServices(nullptr);
        GetDravonGameDelegate().GetFocusData().ReleaseFocus();
        m_pads.attached[0] = true;
        InputDevicePorts ports;
        ports.heldKeys = &NoHeldKeys;
        ports.pads = &m_pads;
        ports.joystick = &m_joystick;
        InputManager& input = GetGame().GetInputManager();
        input.InitDirectInput();
        input.CreateDevices(ports);
        m_dweller.SetName("Ada");
        m_dweller.AddComponent(m_component = new PadDwellerComponent);
        DravonScene::StartNew().AddDweller(&m_dweller);
        // The dweller has to be in the scene before it takes the focus. If the focus fails, the
        // assertion ends SetUp and the test body does not run.
        ASSERT_TRUE(GetDravonGameDelegate().GetFocusData().TryFocusDweller(&m_dweller, false));
        m_controller.Init();
        m_controller.SetRadialMenu(std::make_unique<StandInRadialMenu>());
    }
    void TearDown() override
    {
        // The controller goes first, while the devices still exist to take its last zero rumble.
        // Focus and scene then let go of the dweller, and the manager of the ports, before the
        // fixture's members they point to are destroyed.
        m_controller.Shutdown();
        GetDravonGameDelegate().GetFocusData().ReleaseFocus();
        DravonScene::StartNew();
        GetGame().GetInputManager().ReleaseDevices();
        SetControllerSettings(m_savedSettings);
    }
    void Pass(u16 buttons, i16 thumbLX, i16 thumbLY, u8 rightTrigger)
    {
        m_pads.states[0].buttons = buttons;
        m_pads.states[0].thumbLX = thumbLX;
        m_pads.states[0].thumbLY = thumbLY;
        m_pads.states[0].rightTrigger = rightTrigger;
        // XInput changes the packet number when a pad's state changes, so a reader may skip a
        // state whose number is the same. Counting it up makes each pass count as fresh.
        ++m_pads.states[0].packetNumber;
        // The clock runs on by a full second per pass, so no two updates share a time.
        m_seconds += 1.0;
        GetGame().GetInputManager().Update(Time::FromSeconds(m_seconds));
    }

    static const u8* NoHeldKeys(i32& count)
    {
        // The array is static because the caller reads it after the function has returned. All 512
        // bytes are zero, so no key is held.
        static const u8 s_none[512] = {};
        count = 512;
        return s_none;
    }

    ControllerSettings m_savedSettings;
    FakeXInputPort m_pads;
    FakeJoystickPort m_joystick;
    double m_seconds = 100.0;
    DravonGameEntity m_dweller;
    PadDwellerComponent* m_component = nullptr;
    DravonGamepadGameInputController m_controller;
};

TEST_F(GamepadOnTheEngine, TheStickAndTriggerOfARealPadReachTheWalkerAndTheRumbleItsMotors)
{
    Pass(0, 32767, 0, 255);
    m_controller.ProcessPointer();
    ASSERT_EQ(m_component->moves.size(), 1u);
    // The full deflection of 32767 is checked only roughly, which leaves room for the manager's
    // own treatment of the stick.
    EXPECT_GT(m_component->moves[0].Stick.x, 0.9f);
    EXPECT_NEAR(m_component->moves[0].Stick.y, 0.0f, 0.05f);
    EXPECT_EQ(m_component->moves[0].GoToMode, 2);

    // The d-pad's down going down is the walker's flag for one pass only.
    Pass(static_cast<u16>(kDpadDown), 0, 0, 0);
    m_controller.ProcessPointer();
    // The same button is still down in the second pass. It is held but has not gone down again, so
    // the flag falls back to 0.
    Pass(static_cast<u16>(kDpadDown), 0, 0, 0);
    m_controller.ProcessPointer();
    ASSERT_EQ(m_component->moves.size(), 3u);
    EXPECT_EQ(m_component->moves[1].DpadDownPressed, 1);
    EXPECT_EQ(m_component->moves[2].DpadDownPressed, 0);
    EXPECT_EQ(m_component->moves[1].GoToMode, 0);

    // Buttons something took this frame (a focused panel, a mode) neither
    // run nor count as gone down.
    Pass(static_cast<u16>(kDpadDown), 0, 0, 255);
    // The keys are consumed after the manager's update and before the pad step, the place in the
    // frame where a panel would take them. The trigger is fully pressed, yet the dweller walks in
    // mode 0.
    GetGame().GetInputManager().ConsumeXControllerKey(kDpadDown, kControllerIndexAny);
    GetGame().GetInputManager().ConsumeXControllerKey(kGamepadRightTrigger, kControllerIndexAny);
    m_controller.ProcessPointer();
    ASSERT_EQ(m_component->moves.size(), 4u);
    EXPECT_EQ(m_component->moves[3].DpadDownPressed, 0);
    EXPECT_EQ(m_component->moves[3].GoToMode, 0);
    Pass(0, 0, 0, 0);
    m_controller.ProcessPointer();
    // Cutting the list back to three gives the block check below a known count, whether or not the
    // step with the released pad recorded a move.
    m_component->moves.resize(3);

    // The game's gamepad block silences the pad.
    GetGame().SetGamepadInputBlocked(true);
    m_controller.ProcessPointer();
    GetGame().SetGamepadInputBlocked(false);
    EXPECT_EQ(m_component->moves.size(), 3u);

    // Only growth is checked, since the number of rumbles sent before this point does not matter.
    const int before = m_pads.rumbles[0];
    m_controller.AddRumble(0.5f, 0.25f, 10.0f, 0.0f);
    m_controller.UpdateInput();
    EXPECT_GT(m_pads.rumbles[0], before);
    // The motors take 0 to 65535. A strength of 0.5 arrives as the full 65535 and 0.25 as 32767,
    // which fits twice the strength: 0.25 * 2 * 65535 = 32767.5, cut to a whole number.
    EXPECT_EQ(m_pads.left[0], 65535);
    EXPECT_EQ(m_pads.right[0], 32767);
    m_controller.Shutdown();
    EXPECT_EQ(m_pads.left[0], 0);
    EXPECT_EQ(m_pads.right[0], 0);
}
} // namespace gamepad_input_test
