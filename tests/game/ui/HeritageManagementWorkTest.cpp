/*
 * Follows a job from the panel's buttons to its effects, be it packing the boxed items or burning
 * the selected one. A job that goes through gives the items a preparing state, calls a script
 * function, sends the user to a work point and closes the panel; StateOf(), Calls(), m_moves and
 * the active panel show this. A burn that needs a confirmation passes through a message box and
 * runs in the panel's next update, so the Frame() calls are part of the checks. Refused jobs must
 * leave states, calls and moves untouched. The last tests cover the camera's return and containers
 * the panel turns down.
 */
#include "HeritageManagementFixture.h"
#include "app/game/Game.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"

#include <gtest/gtest.h>

namespace heritagepanel
{
using HeritageManagementWork = HeritageManagementTest;

TEST_F(HeritageManagementWork, PackingSendsTheUserToThePointPreparesTheBoxedItemsAndTellsTheScriptTheCount)
{
    struct Case
    {
        const char* Stage;
        u32 Mode;
        bool Evacuation;
        u32 From;
        u32 Prepared;
        i32 Set;
        const char* Button;
    };
    const Case cases[] = {
        {"securing", kContainerModeToSecure, false, kHeritageStateDefault, kHeritageStateSecuringPrep,
         HeritageManagementUI::kSetSecure, "BUTTON_SECURE"},
        {"evacuating", kContainerModeCollection, true, kHeritageStateSecure, kHeritageStateEvacuatingPrep,
         HeritageManagementUI::kSetEvacuate, "BUTTON_EVACUATE"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Stage);
        if (m_chest != nullptr)
            Manager.DestroyEntity(m_chest);
        // Recorded calls and moves outlive a round; left as they were, the second row would find
        // the first row's call and move beside its own.
        g_luaWrapper.ExecuteString("calls = {}");
        m_moves->moves.clear();
        GetDravonDiary().Clear();
        Timeline().m_evacuateEvent.m_eventGroupId = N("Story");
        Timeline().m_evacuateEvent.m_eventId = N("Evacuate");
        if (c.Evacuation)
            Happen("Story", "Evacuate");
        // Put() also resets the states the first row changed. From has to be a state the row's set
        // accepts: the evacuation box takes secured items, the securing box those still in place.
        for (const char* name : {"Vase", "Atlas", "Globe"})
            Put(name, c.From);
        MakeChest(c.Mode, {"Vase", "Atlas", "Globe"});
        HeritageManagementUI* panel = OpenPanel();
        ASSERT_EQ(Listed(*panel), "Vase,Atlas,Globe");
        UIElement* putIn = In(panel->GetCardSet(c.Set), "BUTTON_PUT_IN");
        for (const char* name : {"Vase", "Globe"})
        {
            panel->SelectEntry(IndexOf(*panel, name));
            Click(putIn);
        }
        // Vase takes 2 slots and Globe 1. The script is later told 2, the number of items, not
        // these 3 slots.
        ASSERT_EQ(panel->GetBoxTotal(), 3);
        Click(In(panel->GetActionSet(c.Set), c.Button));

        EXPECT_EQ(StateOf("Vase"), c.Prepared);
        EXPECT_EQ(StateOf("Globe"), c.Prepared);
        EXPECT_EQ(StateOf("Atlas"), c.From) << "what stayed out of the box stays as it was";
        EXPECT_EQ(Calls(), "PreparePacking 2");
        ASSERT_EQ(m_moves->moves.size(), 1u);
        EXPECT_FLOAT_EQ(m_moves->moves[0].DestinationTransform[3].x, 5.0f) << "to the packing point";
        EXPECT_TRUE(m_packTable->HasTagName(N("Reserved")));
        // Taken off by hand, since a tag left from the first row would satisfy the check in the
        // second even if nothing were reserved.
        m_packTable->RemoveTag(N("Reserved"));
        Frame();
        EXPECT_NE(Screen().GetActivePanelName(), N(kPanel)) << "the panel closes";
    }
}

// The same item is asked about twice, first answered with no and then with yes, so the test also
// shows that a no leaves the button usable for another try. Clock stays secured beside it to prove
// that the burn touches the selected item alone.
TEST_F(HeritageManagementWork, BurningAUniqueItemAsksFirstAndBurnsInTheUpdateAfterYes)
{
    Put("Icon", kHeritageStateSecure);
    Put("Clock", kHeritageStateSecure);
    MakeChest(kContainerModeCollection, {});
    HeritageManagementUI* panel = OpenPanel();
    UIElement* burn = In(panel->GetActionSet(HeritageManagementUI::kSetCollection), "BUTTON_BURN");
    panel->SelectEntry(IndexOf(*panel, "Icon"));
    ASSERT_TRUE(Usable(burn));

    Click(burn);
    ASSERT_EQ(Screen().GetActivePanelName(), N(DravonGameDelegate::kMessageBoxPanel));
    UIElement* question = Element(DravonGameDelegate::kMessageBoxPanel, DravonUIMessageBox::kMessageElement);
    ASSERT_TRUE(question != nullptr && question->IsUITextBase());
    EXPECT_EQ(static_cast<UITextBase*>(question)->GetTextKey(), N(HeritageManagementUI::kDestroyUniqueKey));
    EXPECT_TRUE(Shown(Element(DravonGameDelegate::kMessageBoxPanel, DravonUIMessageBox::kYesButton)));
    Click(Element(DravonGameDelegate::kMessageBoxPanel, DravonUIMessageBox::kNoButton));
    Frame();
    EXPECT_EQ(Screen().GetActivePanelName(), N(kPanel)) << "no keeps the panel";
    // A second frame gives a burn wrongly left pending the chance to run before the state is
    // checked.
    Frame();
    EXPECT_EQ(StateOf("Icon"), kHeritageStateSecure);
    EXPECT_EQ(Calls(), "");
    EXPECT_TRUE(m_moves->moves.empty());
    EXPECT_FALSE(panel->IsBurnPending());

    Click(burn);
    ASSERT_EQ(Screen().GetActivePanelName(), N(DravonGameDelegate::kMessageBoxPanel));
    Click(Element(DravonGameDelegate::kMessageBoxPanel, "BUTTON_YES"));
    ASSERT_EQ(Screen().GetActivePanelName(), N(kPanel)) << "the box is gone, the panel active again";
    // The yes merely leaves the burn pending; state, script call and walk follow together in the
    // next frame.
    EXPECT_TRUE(panel->IsBurnPending());
    EXPECT_EQ(StateOf("Icon"), kHeritageStateSecure) << "the burn waits for the panel's next update";
    EXPECT_EQ(Calls(), "");
    Frame();
    EXPECT_FALSE(panel->IsBurnPending());
    EXPECT_EQ(StateOf("Icon"), kHeritageStateBurningPrep);
    EXPECT_EQ(StateOf("Clock"), kHeritageStateSecure);
    EXPECT_EQ(Calls(), "PrepareBurning");
    ASSERT_EQ(m_moves->moves.size(), 1u);
    EXPECT_FLOAT_EQ(m_moves->moves[0].DestinationTransform[3].x, -7.0f) << "to the stove";
    EXPECT_NE(Screen().GetActivePanelName(), N(kPanel));
}

// No Frame() stands between the click and the checks: without a question the burn happens in the
// click itself and skips the pending step.
TEST_F(HeritageManagementWork, AnItemThatIsNotUniqueBurnsWithoutAQuestion)
{
    Put("Clock", kHeritageStateSecure);
    MakeChest(kContainerModeCollection, {});
    HeritageManagementUI* panel = OpenPanel();
    panel->SelectEntry(0);
    Click(In(panel->GetActionSet(HeritageManagementUI::kSetCollection), "BUTTON_BURN"));
    EXPECT_EQ(StateOf("Clock"), kHeritageStateBurningPrep);
    EXPECT_EQ(Calls(), "PrepareBurning");
}

// The items' states may change while the panel is open (a theft, a
// script): the panel asks the manager, not its list, and a change the
// manager refuses sends nobody and tells no script.
TEST_F(HeritageManagementWork, AnItemWhoseStateChangedMeanwhileIsNeitherBurntNorPacked)
{
    Put("Icon", kHeritageStateSecure);
    MakeChest(kContainerModeCollection, {});
    HeritageManagementUI* panel = OpenPanel();
    panel->SelectEntry(IndexOf(*panel, "Icon"));
    Click(In(panel->GetActionSet(HeritageManagementUI::kSetCollection), "BUTTON_BURN"));
    ASSERT_EQ(Screen().GetActivePanelName(), N(DravonGameDelegate::kMessageBoxPanel));
    // Changes the state behind the open question, after the panel has already accepted the burn
    // click.
    Put("Icon", kHeritageStateStolen);
    Click(Element(DravonGameDelegate::kMessageBoxPanel, DravonUIMessageBox::kYesButton));
    Frame();
    EXPECT_EQ(StateOf("Icon"), kHeritageStateStolen);
    EXPECT_EQ(Calls(), "");
    EXPECT_TRUE(m_moves->moves.empty()) << "nobody walks to the stove";
    Click(Element(kPanel, "BUTTON_EXIT"));
    Frame();

    for (const char* name : {"Vase", "Atlas"})
        Put(name, kHeritageStateDefault);
    Manager.DestroyEntity(m_chest);
    MakeChest(kContainerModeToSecure, {"Vase", "Atlas"});
    panel = OpenPanel();
    UIElement* putIn = In(panel->GetCardSet(HeritageManagementUI::kSetSecure), "BUTTON_PUT_IN");
    panel->SelectEntry(IndexOf(*panel, "Vase"));
    Click(putIn);
    ASSERT_EQ(panel->GetBoxTotal(), 2);
    // Vase already lies in the box when it becomes secured. With no other item boxed, the
    // manager's refusal leaves nothing to pack, hence no script call and no reservation of the
    // table.
    Put("Vase", kHeritageStateSecure);
    Click(In(panel->GetActionSet(HeritageManagementUI::kSetSecure), "BUTTON_SECURE"));
    EXPECT_EQ(StateOf("Vase"), kHeritageStateSecure);
    EXPECT_EQ(Calls(), "");
    EXPECT_TRUE(m_moves->moves.empty()) << "nobody walks to the packing table";
    EXPECT_FALSE(m_packTable->HasTagName(N("Reserved")));
}

// The user or the container may be removed while the player is asked:
// the yes then burns nothing and nobody is sent.
TEST_F(HeritageManagementWork, AUserOrContainerGoneWhileAskedBurnsNothing)
{
    for (const bool userGone : {true, false})
    {
        SCOPED_TRACE(userGone ? "the user is gone" : "the container is gone");
        Put("Icon", kHeritageStateSecure);
        if (m_chest != nullptr)
            Manager.DestroyEntity(m_chest);
        MakeChest(kContainerModeCollection, {});
        HeritageManagementUI* panel = OpenPanel();
        panel->SelectEntry(IndexOf(*panel, "Icon"));
        Click(In(panel->GetActionSet(HeritageManagementUI::kSetCollection), "BUTTON_BURN"));
        ASSERT_EQ(Screen().GetActivePanelName(), N(DravonGameDelegate::kMessageBoxPanel));
        if (userGone)
        {
            Manager.DestroyEntity(m_ada);
            m_ada = nullptr;
        }
        else
        {
            Manager.DestroyEntity(m_chest);
            m_chest = nullptr;
        }
        Click(Element(DravonGameDelegate::kMessageBoxPanel, DravonUIMessageBox::kYesButton));
        Frame();
        // The flag drops although nothing burnt, so a later update does not try again.
        EXPECT_FALSE(panel->IsBurnPending());
        EXPECT_EQ(StateOf("Icon"), kHeritageStateSecure);
        EXPECT_EQ(Calls(), "");
        EXPECT_FALSE(m_stove->HasTagName(N("Reserved")));
        Click(Element(kPanel, "BUTTON_EXIT"));
        Frame();
    }
}

// In the collection during the evacuation, burnt and stolen items are
// listed, but only what the manager lets evacuate goes into the box.
TEST_F(HeritageManagementWork, OnlyItemsThatMayBeEvacuatedGoIntoTheEvacuationBox)
{
    Timeline().m_evacuateEvent.m_eventGroupId = N("Story");
    Timeline().m_evacuateEvent.m_eventId = N("Evacuate");
    Happen("Story", "Evacuate");
    Put("Vase", kHeritageStateSecure);
    Put("Atlas", kHeritageStateBurnt);
    Put("Globe", kHeritageStateStolen);
    MakeChest(kContainerModeCollection, {});
    HeritageManagementUI* panel = OpenPanel();
    UIElement* putIn = In(panel->GetCardSet(HeritageManagementUI::kSetEvacuate), "BUTTON_PUT_IN");
    // The two refused items come first, while the box is still empty, so lack of room cannot be
    // the reason. Vase comes last and brings the total to its own 2 slots.
    for (const char* name : {"Atlas", "Globe", "Vase"})
    {
        SCOPED_TRACE(name);
        panel->SelectEntry(IndexOf(*panel, name));
        ASSERT_EQ(panel->GetSelectedIndex(), IndexOf(*panel, name));
        EXPECT_EQ(Usable(putIn), std::string(name) == "Vase");
        // Called directly because a click on a disabled button would stop short; the method has to
        // refuse by itself too.
        panel->PutInSelected();
    }
    EXPECT_EQ(panel->GetBoxTotal(), 2);
    Click(In(panel->GetActionSet(HeritageManagementUI::kSetEvacuate), "BUTTON_EVACUATE"));
    EXPECT_EQ(Calls(), "PreparePacking 1");
    EXPECT_EQ(StateOf("Vase"), kHeritageStateEvacuatingPrep);
}

// The camera went to the user at the opening; it comes back to the
// selected dweller however the panel closes, also when the user is gone.
TEST_F(HeritageManagementWork, TheCameraComesBackToTheSelectedDwellerAlsoWhenTheUserIsGone)
{
    GetGame().CreateCameraController(1280, 720, nullptr);
    DravonGameCamera& camera = GetDravonGameCamera();
    camera.Setup();
    DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
    // Someone other than the panel's user must be focused, or the way back could not be told from
    // staying with the user.
    DravonItemEntity* bea = MakeEntity("Bea", -20.0f);
    focus.SetFocusedDweller(bea);
    MakeChest(kContainerModeToSecure, {});
    for (const bool userGone : {false, true})
    {
        SCOPED_TRACE(userGone ? "the user is gone" : "the user is there");
        HeritageManagementUI* panel = OpenPanel();
        ASSERT_EQ(Screen().GetActivePanelName(), N(kPanel));
        EXPECT_TRUE(camera.IsMoving()) << "to the user";
        // Ends the opening move, so that IsMoving() after the exit can be true only through a new
        // move.
        camera.MoveTo(Vector(0.0f, 0.0f, 0.0f, 1.0f), 0.0f, 0);
        if (userGone)
        {
            Manager.DestroyEntity(m_ada);
            m_ada = nullptr;
        }
        Click(Element(kPanel, "BUTTON_EXIT"));
        EXPECT_TRUE(camera.IsMoving()) << "back to Bea";
        Frame();
        camera.MoveTo(Vector(0.0f, 0.0f, 0.0f, 1.0f), 0.0f, 0);
    }
    // Focus and camera are reached through global accessors and outlive this test, so the focus is
    // cleared, the controller destroyed and the camera set up again for the tests that follow.
    focus.SetFocusedDweller(nullptr);
    GetGame().DestroyCameraController();
    camera.Setup();
}

TEST_F(HeritageManagementWork, AnItemWithoutACollectionContainerClosesThePanelAtOnce)
{
    // Built with MakeEntity() instead of MakeChest(), which leaves it without the container
    // component the panel looks for.
    m_chest = MakeEntity("Chest", 1.0f);
    m_log.Clear();
    // The return value is not used, since the panel has closed again by the time the call returns.
    OpenPanel();
    EXPECT_NE(Screen().GetActivePanelName(), N(kPanel));
    EXPECT_EQ(m_log.Count("[HeritageManagementUI] Item \"Chest\" has no DravonCollectionContainerComponent"),
              1);

    Manager.DestroyEntity(m_chest);
    // A container component alone is not enough: its mode must be one the panel manages, and the
    // truck's is not.
    MakeChest(kContainerModeTruck, {});
    m_log.Clear();
    OpenPanel();
    EXPECT_NE(Screen().GetActivePanelName(), N(kPanel));
    EXPECT_EQ(m_log.Count("[HeritageManagementUI] Container \"Chest\" of mode CONTAINER_MODE_TRUCK is not "
                          "managed here"),
              1);
}
} // namespace heritagepanel
