/*
 * Drives a game input controller against scripted services and checks its go-to orders, mode
 * switches, camera look offset and item icon states. The fixture's services carry data both ways:
 * a test sets the clock, step, stick or flags, calls an update, then reads back the recorded
 * camera centers and icon states. A small controller subclass lets a test choose the follow mode
 * and counts icon change notices, while two small input modes note their switches or force icons
 * active. State carries over from step to step inside a test, so the order of its steps matters.
 */
#include "InputTestSupport.h"

#include "game/ui/input/DravonGameInputController.h"
#include "ui/UIElement.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using inputtest::InputFixture;

// A game controller whose follow mode the test chooses.
class FollowingController : public DravonGameInputController
{
public:
    // The look offset test uses three values: 1 follows with the stick, 2 is a forced follow that
    // ignores it, and 0 does not follow.
    i32 GetCameraFollowMode() const override { return followMode; }
    using DravonGameInputController::UpdateItemIcons;
    i32 followMode = 1;
    int iconChanges = 0;

protected:
    // Counts notices, not icons: several icons changing in one update add 1.
    void OnItemIconsChanged() override { ++iconChanges; }
};

class GameInput : public InputFixture
{
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        // Init comes after the fixture's own SetUp, so the controller starts with the scripted
        // services in place.
        controller.Init();
    }
    FollowingController controller;
};

TEST_F(GameInput, OrdersToTheSameDwellerWithinHalfASecondRun)
{
    struct Case
    {
        double secondsLater;
        bool sameDweller;
        bool run;
    };
    // The half second is inclusive: 0.5 still runs, 0.6 does not. In the last case 0.2 is well
    // inside the window, but the second order goes to another dweller, so it walks.
    const Case cases[] = {{0.3, true, true}, {0.5, true, true}, {0.6, true, false}, {0.2, false, false}};
    for (const Case& c : cases)
    {
        GetDravonGameDelegate().GetFocusData().ReleaseFocus();
        // Ten seconds put the previous case's orders outside the window. Otherwise this case's
        // first order could already run, which the check on adaOrders.front() rules out.
        services.gameplaySeconds += 10.0;
        adaOrders.clear();
        bramOrders.clear();
        Focus(m_ada);
        controller.OrderDwellerToGo(Vector(1.0f, 0.0f, 1.0f, 1.0f), 0.0f, false);
        if (!c.sameDweller)
            Focus(m_bram);
        services.gameplaySeconds += c.secondsLater;
        controller.OrderDwellerToGo(Vector(2.0f, 0.0f, 1.0f, 1.0f), 0.0f, false);
        // An order lands with whoever is focused when it is given, so after a change of focus the
        // second one is in Bram's list.
        const std::vector<DravonGoToOrder>& second = c.sameDweller ? adaOrders : bramOrders;
        ASSERT_FALSE(second.empty());
        EXPECT_FALSE(adaOrders.front().Run);
        EXPECT_EQ(second.back().Run, c.run) << c.secondsLater << " s, same " << c.sameDweller;
    }
    // Nobody focused: nothing is sent.
    GetDravonGameDelegate().GetFocusData().ReleaseFocus();
    // The last case left Ada's first order in the list, so it has to be emptied for the check
    // below to mean anything.
    adaOrders.clear();
    controller.OrderDwellerToGo(Vector(), 0.0f, true);
    EXPECT_TRUE(adaOrders.empty());
}

// A mode that writes down its enter and exit.
class NotingMode : public DravonInputMode
{
public:
    // Both modes write into one list held by reference, so their notes keep the true order across
    // modes. The list has to be alive whenever a mode is entered or left.
    NotingMode(DravonGameInputController& owner, std::vector<std::string>& notes, const char* name)
        : DravonInputMode(owner), m_notes(notes), m_name(name)
    {
    }
    void OnEnter() override { m_notes.push_back(m_name + " enter"); }
    void OnExit() override { m_notes.push_back(m_name + " exit"); }

private:
    std::vector<std::string>& m_notes;
    std::string m_name;
};

TEST_F(GameInput, ModeSwitchesWaitForTheNextUpdateAndTheLastRequestCounts)
{
    std::vector<std::string> notes;
    // The controller takes ownership of the mode. A slot has to be filled before it is requested,
    // since a request for an empty one is refused.
    controller.SetModeSlot(DravonGameInputController::kModeCrafting,
                           std::make_unique<NotingMode>(controller, notes, "crafting"));
    controller.SetModeSlot(DravonGameInputController::kModePlacement,
                           std::make_unique<NotingMode>(controller, notes, "placement"));
    ASSERT_NE(controller.GetCurrentMode(), nullptr);
    EXPECT_TRUE(controller.GetCurrentMode()->IsStandardMode());

    controller.RequestInputMode(DravonGameInputController::kModeCrafting, 4);
    // Replaces the crafting request, so crafting is skipped entirely and leaves neither an enter
    // nor an exit note.
    controller.RequestInputMode(DravonGameInputController::kModePlacement, 5);
    EXPECT_EQ(controller.GetCurrentModeIndex(), DravonGameInputController::kModeStandard) << "not yet";
    controller.UpdateInput();
    EXPECT_EQ(controller.GetCurrentModeIndex(), DravonGameInputController::kModePlacement);
    EXPECT_EQ(notes, (std::vector<std::string>{"placement enter"}));
    EXPECT_FALSE(controller.IsModeSwitchPending());

    // The empty fifth slot is refused; the reset leaves for the standard mode.
    controller.RequestInputMode(DravonGameInputController::kModeSlotCount - 1, 0);
    controller.UpdateInput();
    EXPECT_EQ(controller.GetCurrentModeIndex(), DravonGameInputController::kModePlacement);
    controller.RequestInputMode(DravonGameInputController::kModeCrafting, 0);
    // Unlike a request, the reset takes effect at once, without waiting for an update.
    controller.ResetInputMode();
    EXPECT_EQ(controller.GetCurrentModeIndex(), DravonGameInputController::kModeStandard);
    // If the crafting request had survived the reset, this update would carry it out.
    controller.UpdateInput();
    EXPECT_EQ(controller.GetCurrentModeIndex(), DravonGameInputController::kModeStandard)
        << "the reset dropped the pending switch";
    // The single exit comes from the reset. The refused request must not have left the placement
    // mode either, or its exit would be noted earlier and twice.
    EXPECT_EQ(notes, (std::vector<std::string>{"placement enter", "placement exit"}));
}

TEST_F(GameInput, TheLookOffsetFollowsTheStickStaysAndDriftsBackAfterTwoUnits)
{
    Focus(m_ada);
    controller.OnFocusChanged();
    // A full step lets the smoothed camera offset reach its target within a tick, so both can be
    // compared with 1.
    services.step = 1.0f;

    // Pushed far right for many ticks: the target offset is at most 1 long.
    services.stick = Vector(1.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 15; ++i)
        controller.UpdateCamera();
    EXPECT_FLOAT_EQ(controller.GetTargetLookOffset().x, 1.0f);
    ASSERT_FALSE(services.centers.empty());
    EXPECT_EQ(services.centers.back().entity, &m_ada);
    EXPECT_FALSE(services.centers.back().forced);
    EXPECT_FLOAT_EQ(services.centers.back().offset.x, 1.0f) << "smoothing at full rate";

    // A push inside the dead zone is no push.
    services.stick = Vector(0.3f, 0.0f, 0.0f, 0.0f);
    controller.UpdateCamera();
    EXPECT_FLOAT_EQ(controller.GetTargetLookOffset().x, 1.0f);

    // Released, standing: the offset stays; walking 2 units keeps it, past
    // 2 it drifts back.
    services.stick = Vector();
    controller.UpdateCamera();
    EXPECT_FLOAT_EQ(controller.GetTargetLookOffset().x, 1.0f);
    // A smaller step makes the drift visible: 2 x 0.25 blends halfway, while a step of 1 would
    // finish it in one tick.
    services.step = 0.25f;
    m_ada.SetGlobalPosition(Vector(4.0f, 0.0f, 3.0f, 1.0f));
    controller.UpdateCamera();
    EXPECT_FLOAT_EQ(controller.GetTargetLookOffset().x, 1.0f) << "2 units is not past 2";
    // Ada is now 2.5 units from where she stood at x 2. The offset goes half the way from 1 to 0,
    // which gives 0.5.
    m_ada.SetGlobalPosition(Vector(4.5f, 0.0f, 3.0f, 1.0f));
    controller.UpdateCamera();
    EXPECT_FLOAT_EQ(controller.GetTargetLookOffset().x, 0.5f) << "blended by 2 x step";

    // A recentre holds the follow for 0.5 s of game clock.
    services.centers.clear();
    // Sends one center itself. At 0.25 per update the next two use up the 0.5 s hold, and the
    // third sends the second center.
    controller.RecenterCamera();
    ASSERT_EQ(services.centers.size(), 1u);
    EXPECT_FLOAT_EQ(services.centers[0].blend, 0.5f);
    controller.UpdateCamera();
    controller.UpdateCamera();
    EXPECT_EQ(services.centers.size(), 1u) << "held";
    controller.UpdateCamera();
    EXPECT_EQ(services.centers.size(), 2u);

    // Forced follow ignores the stick; no follow does nothing.
    controller.followMode = 2;
    services.stick = Vector(0.0f, 1.0f, 0.0f, 0.0f);
    controller.UpdateCamera();
    EXPECT_TRUE(services.centers.back().forced);
    // The stick is pushed along z, so a forced follow that listened to it would show up here.
    EXPECT_FLOAT_EQ(controller.GetTargetLookOffset().z, 0.0f);
    controller.followMode = 0;
    const size_t before = services.centers.size();
    controller.UpdateCamera();
    EXPECT_EQ(services.centers.size(), before);
}

TEST_F(GameInput, IconStatesByDistanceToEachContextPoint)
{
    UIElement icons[6];
    // Items along x at y 0, z 0; context points at the origin (radii 3, 6)
    // and at x 20 (radii 1, 2).
    struct Item
    {
        float x;
        bool alwaysActive;
    };
    // State 1 is active, 2 inactive, 3 hidden. Radii are exclusive: at 2.9 an item is active, at
    // exactly 3.0 inactive, at 5.9 still inactive and at exactly 6.0 hidden.
    const Item items[] = {{2.9f, false}, {3.0f, false}, {5.9f, false},
                          {6.0f, false}, {40.0f, true}, {19.5f, false}};
    for (int i = 0; i < 6; ++i)
    {
        DravonItemIconEntry entry;
        entry.icon = &icons[i];
        // The icons sit 5 above the points, and height must not count. With it, the item at x 2.9
        // would be about 5.8 away and inactive instead of active.
        entry.position = Vector(items[i].x, 5.0f, 0.0f, 1.0f);
        entry.alwaysActive = items[i].alwaysActive;
        services.icons.push_back(entry);
    }
    Dynarray<DravonGameInputController::ContextPoint> points;
    DravonGameInputController::ContextPoint origin;
    origin.inactiveRadius = 3.0f;
    origin.invisibleRadius = 6.0f;
    points.Add(origin);
    DravonGameInputController::ContextPoint far = origin;
    // The nearest fitting point wins: the item at 19.5 would be hidden by the origin alone, but
    // lies 0.5 from this point and is active.
    far.position = Vector(20.0f, 0.0f, 0.0f, 1.0f);
    far.inactiveRadius = 1.0f;
    far.invisibleRadius = 2.0f;
    points.Add(far);

    // While the scene keeps its indicators hidden (a placement runs) every
    // icon stays hidden, always active or not; once they are back the
    // states return.
    struct Case
    {
        bool scavenge;
        bool gamepad;
        bool indicatorsHidden;
        u32 states[6];
    };
    // Distance counts when either scavenge or gamepad is on; with neither, every icon is active.
    // Hidden indicators override both and the always active flag.
    const Case cases[] = {
        {true, false, false, {1, 2, 2, 3, 1, 1}},  {false, true, false, {1, 2, 2, 3, 1, 1}},
        {false, false, false, {1, 1, 1, 1, 1, 1}}, {false, false, true, {3, 3, 3, 3, 3, 3}},
        {true, false, true, {3, 3, 3, 3, 3, 3}},   {false, false, false, {1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases)
    {
        services.scavenge = c.scavenge;
        services.gamepad = c.gamepad;
        services.indicatorsHidden = c.indicatorsHidden;
        controller.UpdateItemIcons(points);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(services.iconStates[&icons[i]], c.states[i])
                << "item " << i << " scavenge " << c.scavenge << " gamepad " << c.gamepad << " hidden "
                << c.indicatorsHidden;
    }

    // Without any point every icon hides, unless always active; changes
    // are told once per update, and an unchanged update tells nothing.
    services.scavenge = true;
    // The last case left all six icons active, so the next update changes five of them and must
    // still give one notice.
    controller.iconChanges = 0;
    Dynarray<DravonGameInputController::ContextPoint> none;
    controller.UpdateItemIcons(none);
    EXPECT_EQ(services.iconStates[&icons[0]], 3u);
    EXPECT_EQ(services.iconStates[&icons[4]], 1u);
    EXPECT_EQ(controller.iconChanges, 1);
    controller.UpdateItemIcons(none);
    EXPECT_EQ(controller.iconChanges, 1);
}

// The mode may keep icons active at any distance.
class IconForcingMode : public DravonInputMode
{
public:
    using DravonInputMode::DravonInputMode;
    // The distance is squared, so 100 means closer than 10 units.
    bool ForcesIconActive(float distanceSquared) const override { return distanceSquared < 100.0f; }
};

TEST_F(GameInput, TheFocusedDwellerAndTheModeGiveTheIconsTheirPoint)
{
    UIElement near;
    UIElement beyond;
    DravonItemIconEntry entry;
    entry.icon = &near;
    // Both icons share Ada's x, so they lie 4 and 11 from her point: between the radii, and beyond
    // the outer one.
    entry.position = Vector(2.0f, 0.0f, 3.5f + 4.0f, 1.0f);
    services.icons.push_back(entry);
    entry.icon = &beyond;
    entry.position = Vector(2.0f, 0.0f, 3.5f + 11.0f, 1.0f);
    services.icons.push_back(entry);
    services.scavenge = true;
    Focus(m_ada);
    controller.UpdateInput();
    // Ada's point lies 0.5 above her feet; the dweller radii are 3 and 6.
    EXPECT_EQ(services.iconStates[&near], 2u);
    EXPECT_EQ(services.iconStates[&beyond], 3u);

    // A screen over the world: no dweller point.
    services.blocked = true;
    controller.UpdateInput();
    // The dweller's point was the only one, so without it the near icon hides too.
    EXPECT_EQ(services.iconStates[&near], 3u);
    services.blocked = false;

    controller.SetModeSlot(DravonGameInputController::kModeCrafting,
                           std::make_unique<IconForcingMode>(controller));
    controller.RequestInputMode(DravonGameInputController::kModeCrafting, 0);
    // One update makes the switch and then refreshes the icons, so the new mode already counts.
    // The squared distances are 16 and 121, and only the first is under 100.
    controller.UpdateInput();
    EXPECT_EQ(services.iconStates[&near], 1u);
    EXPECT_EQ(services.iconStates[&beyond], 3u);
}
} // namespace
