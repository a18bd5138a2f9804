// The player's orders to a commanded character: the move request they
// write, who runs, the walk deferred behind a run, crouching, using an item
// (the bed tag) and the focus.
#include "DwellerControllerFixture.h"

#include "game/characters/DravonGoToOrder.h"
#include "game/flow/DelegateTestSupport.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "scene/entities/EntityConstants.h"

#include <cstring>

using namespace controllertest;

namespace
{
// One order given to a new character. The tags outrank the order, and Defective outranks Kid, so
// the kid who is also Defective walks whatever is ordered.
struct RunCase
{
    const char* label;
    // An initializer_list only refers to its elements. They live as long as the local table of
    // cases that is brace-initialised with them, so a case copied out of that table must not
    // outlive it.
    std::initializer_list<const char*> tags;
    bool run;
    bool expectRun;
};
} // namespace

TEST_F(DwellerControllerTest, AMoveOrderRunsForKidsNeverForDefectiveCharactersAndOtherwiseAsOrdered)
{
    const RunCase cases[] = {
        {"walk", {}, false, false},
        {"run", {}, true, true},
        {"kid walk", {"Kid"}, false, true},
        {"kid run", {"Kid"}, true, true},
        {"defective run", {"Defective"}, true, false},
        {"defective kid", {"Defective", "Kid"}, false, false},
        {"defective kid run", {"Defective", "Kid"}, true, false},
    };
    for (const RunCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Each case gets its own character, which is why the change counter below is 1 every time
        // and no Running tag is left over from the case before.
        Character& character = MakeCharacter(c.tags);
        DravonGoToOrder order;
        order.Position = Vector(3.0f, 0.0f, 4.0f, 1.0f);
        order.Run = c.run;
        character.Raise(DRAVON_EVENT_ORDERDWELLERTOGO, &order);

        DravonMoveRequest& request = character.Destination();
        EXPECT_EQ(request.Run, c.expectRun);
        EXPECT_EQ(request.DestinationTransform.rows[3], Vector(3.0f, 0.0f, 4.0f, 1.0f));
        // Row 3 takes the ordered position while row 0 stays that of an identity matrix, so the
        // order brings no rotation of its own.
        EXPECT_EQ(request.DestinationTransform.rows[0], Vector(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(request.OrderMode, 256u);
        EXPECT_TRUE(request.PlayerOrderFlags[0] && request.PlayerOrderFlags[1] && request.PlayerOrderFlags[2]);
        EXPECT_TRUE(request.InShelter);
        EXPECT_EQ(request.TargetItemAction, nullptr);
        EXPECT_EQ(request.ChangeCounter, 1u);
        // Only an ordered run (while allowed) marks the character running.
        EXPECT_EQ(character.entity->HasTag("Running"), c.run);
    }
}

TEST_F(DwellerControllerTest, EveryOrderIsANewRequestWhileScavengingOrdersAreNotInTheShelter)
{
    Character& character = MakeCharacter();
    DravonGoToOrder order;
    character.Raise(DRAVON_EVENT_ORDERDWELLERTOGO, &order);
    // Dirties the request by hand between the two orders. The second order must put 7 back here
    // while the counter goes on from 1 to 2, so the reset to defaults has to spare the counter.
    character.Destination().DoorMode = 1;
    GetDravonGameDelegate().SetScavengeForTesting(true);
    character.Raise(DRAVON_EVENT_ORDERDWELLERTOGO, &order);

    DravonMoveRequest& request = character.Destination();
    EXPECT_EQ(request.ChangeCounter, 2u) << "the counter goes on across orders";
    EXPECT_EQ(request.DoorMode, 7u) << "each order starts from the request's defaults";
    EXPECT_FALSE(request.InShelter);
}

TEST_F(DwellerControllerTest, TheRunningTagLastsItsDurationAndARunIsMarkedOnlyWhileRunningIsAllowed)
{
    // Chosen so that the two steps below fall on either side of it: the tag is still there after
    // 0.6 seconds and gone after 1.2.
    GetDravonMainParams().m_dwellerRunningTagDuration = 1.0f;
    Character& character = MakeCharacter();
    DravonGoToOrder order;
    order.Run = true;
    character.Raise(DRAVON_EVENT_ORDERDWELLERTOGO, &order);
    ASSERT_TRUE(character.entity->HasTag("Running"));
    Step(character, 0.6f);
    EXPECT_TRUE(character.entity->HasTag("Running"));
    Step(character, 0.6f);
    EXPECT_FALSE(character.entity->HasTag("Running"));
    EXPECT_FALSE(character.controller->IsRunningTagOn());

    // The first run used up the allowance; being shot gives it back.
    character.Raise(DRAVON_EVENT_ORDERDWELLERTOGO, &order);
    // The refusal concerns the tag: the order is raised just as before, but without allowance it
    // does not mark the character again.
    EXPECT_FALSE(character.entity->HasTag("Running"));
    character.Raise(DRAVON_EVENT_SHOTOCCURED, nullptr);
    character.Raise(DRAVON_EVENT_ORDERDWELLERTOGO, &order);
    EXPECT_TRUE(character.entity->HasTag("Running"));
    // No time is stepped since the tag was set, so it is the event that removes it here and not
    // the end of its duration.
    character.Raise(DRAVON_EVENT_ONENDDAYORNIGHT);
    EXPECT_FALSE(character.entity->HasTag("Running"));
}

namespace
{
// The situation in which the half second runs out. With expectWalk the deferred walk is issued as
// a second request; otherwise the first request, a run, stays in place.
struct DeferredCase
{
    const char* label;
    i32 inputMode;
    bool stillMoving;
    bool itemAction;
    bool expectWalk;
};
} // namespace

// A walk ordered during a run is first written as a run, and the real walk is kept back. Whether
// it follows depends on the input mode, on the character still moving and on no item action
// running.
TEST_F(DwellerControllerTest, AWalkGivenWhileRunningRunsFirstAndWalksHalfASecondLaterInPointerModes)
{
    const DeferredCase cases[] = {
        {"mouse", 1, true, false, true},
        {"touch", 4, true, false, true},
        {"gamepad", 0, true, false, false},
        {"stopped", 1, false, false, false},
        {"busy with an action", 1, true, true, false},
    };
    for (const DeferredCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        m_input.inputMode = static_cast<u32>(c.inputMode);
        Character& character = MakeCharacter();
        // These two values together make the character count as running when the order arrives.
        // They are set by hand, as the test has no real movement behind them.
        character.body->m_movement.DuringMovement = true;
        character.body->m_movement.GoToMode = 1;
        DravonGoToOrder walk;
        walk.Position = Vector(5.0f, 0.0f, 0.0f, 1.0f);
        character.Raise(DRAVON_EVENT_ORDERDWELLERTOGO, &walk);
        EXPECT_TRUE(character.Destination().Run) << "issued as a run at first";
        EXPECT_TRUE(character.controller->IsDeferredOrderPending());

        // Changed after the order was accepted, so the movement and the item action are judged
        // when the delay ends. In all five cases the order itself is deferred, whatever follows.
        character.body->m_movement.GoToMode = 0;
        character.body->m_movement.DuringMovement = c.stillMoving;
        character.body->m_actionState.Running = c.itemAction;
        // The steps add up to 0.3 and then 0.6 seconds, one on each side of the half second, so a
        // walk that comes too early is caught as well as one that does not come.
        Step(character, 0.3f);
        EXPECT_EQ(character.Destination().ChangeCounter, 1u) << "not before half a second";
        Step(character, 0.3f);
        EXPECT_EQ(character.Destination().ChangeCounter, c.expectWalk ? 2u : 1u);
        EXPECT_EQ(character.Destination().Run, !c.expectWalk);
        // A walk that may not be issued yet is not dropped: it stays pending, and the character's
        // request is still the run.
        EXPECT_EQ(character.controller->IsDeferredOrderPending(), !c.expectWalk);
        if (c.expectWalk)
            EXPECT_EQ(character.Destination().DestinationTransform.rows[3], walk.Position);
    }
}

// A newer order replaces the walk that was kept back. Without this the character would obey the
// old order after it had already been given another.
TEST_F(DwellerControllerTest, ARunOrderOrAWalkWhileNotRunningCancelsTheDeferredWalk)
{
    for (const bool byRun : {true, false})
    {
        SCOPED_TRACE(byRun ? "run order" : "walk while walking");
        Character& character = MakeCharacter();
        character.body->m_movement.DuringMovement = true;
        character.body->m_movement.GoToMode = 1;
        DravonGoToOrder order;
        character.Raise(DRAVON_EVENT_ORDERDWELLERTOGO, &order);
        ASSERT_TRUE(character.controller->IsDeferredOrderPending());
        // The character still moves but no longer runs, so the second order is carried out
        // directly. When that order is a walk, leaving this at 1 would have it deferred in its
        // turn.
        character.body->m_movement.GoToMode = 0;
        order.Run = byRun;
        character.Raise(DRAVON_EVENT_ORDERDWELLERTOGO, &order);
        EXPECT_FALSE(character.controller->IsDeferredOrderPending());
        // Waits well past the half second. The two orders account for a counter of 2, and a
        // deferred walk that was still issued would make it 3.
        Step(character, 1.0f);
        EXPECT_EQ(character.Destination().ChangeCounter, 2u);
    }
}

TEST_F(DwellerControllerTest, CrouchingChangesOnlyWhileScavengingAndOnlyWhenTheValueDiffers)
{
    Character& character = MakeCharacter();
    // A character on the move needs its request rewritten for the new pace, which is what the
    // change counter shows in the checks below.
    character.body->m_movement.DuringMovement = true;
    bool on = true;
    character.Raise(DRAVON_EVENT_SETCROUCHMODE, &on);
    EXPECT_FALSE(character.controller->IsSneaking()) << "outside a scavenge";

    GetDravonGameDelegate().SetScavengeForTesting(true);
    character.Raise(DRAVON_EVENT_SETCROUCHMODE, &on);
    EXPECT_TRUE(character.controller->IsSneaking());
    EXPECT_FALSE(character.Destination().Run);
    // The count of 1 also shows that the refused crouch before the scavenge wrote no request.
    EXPECT_EQ(character.Destination().ChangeCounter, 1u) << "a moving character takes the change at once";
    character.Raise(DRAVON_EVENT_SETCROUCHMODE, &on);
    EXPECT_EQ(character.Destination().ChangeCounter, 1u) << "the same value changes nothing";
    // The event answers by writing through the pointer it is given. Starting from false makes sure
    // that the true comes from the controller.
    bool answer = false;
    character.Raise(DRAVON_EVENT_ISINCROUCHMODE, &answer);
    EXPECT_TRUE(answer);

    on = false;
    character.Raise(DRAVON_EVENT_SETCROUCHMODE, &on);
    EXPECT_FALSE(character.controller->IsSneaking());
    // Standing up switches the request back to a run, just as crouching turned it into a walk.
    EXPECT_TRUE(character.Destination().Run);
    EXPECT_EQ(character.Destination().ChangeCounter, 2u);
}

TEST_F(DwellerControllerTest, ACharacterAttachedWhileScavengingSneaks)
{
    // Must come before the character is made, because no crouch event is raised here: the
    // controller takes up sneaking from the game's state as it is attached.
    GetDravonGameDelegate().SetScavengeForTesting(true);
    Character& character = MakeCharacter();
    EXPECT_TRUE(character.controller->IsSneaking());
    bool answer = false;
    character.Raise(DRAVON_EVENT_ISINCROUCHMODE, &answer);
    EXPECT_TRUE(answer);
}

namespace
{
// One way of starting a use. By event the item's action is started without a move request, an
// instant action is neither started nor walked to here, and otherwise the character is sent to the
// item.
struct UseCase
{
    const char* label;
    bool bed;
    bool startByEvent;
    bool instant;
};
} // namespace

TEST_F(DwellerControllerTest, UsingABedGivesItsActionTheBedTagOnceWhicheverWayTheUseStarts)
{
    const NameString bedTag = GetDravonNameStringConstants().SleepInBedTag;
    const UseCase cases[] = {
        {"bed, walked to", true, false, false},
        {"bed, by event", true, true, false},
        {"bed, instant", true, false, true},
        {"other item", false, false, false},
        {"other item, by event", false, true, false},
    };
    for (const UseCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        Character& character = MakeCharacter();
        DravonItemEntity item;
        item.SetName("Cot");
        if (c.bed)
            item.AddTag(bedTag);
        VCDravonItemAction* action = item.AddAction("RestAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_NE(action, nullptr);
        action->m_isInstant = c.instant;
        DravonItemUseRequest request;
        request.Item = &item;
        request.Action = action;
        request.Immediate = true;
        request.StartByEvent = c.startByEvent;
        request.Position.LoadTranslation(Vector(2.0f, 0.0f, 0.0f, 1.0f));
        // Used twice with the same request, since a second use is what would add the bed tag
        // again. The recorded calls do repeat, one for each use.
        for (i32 use = 0; use < 2; ++use)
            character.Raise(DRAVON_EVENT_USEITEM, &request);

        i32 bedTags = 0;
        // Counts the tags instead of asking whether the tag is there, because a duplicate would go
        // unnoticed otherwise.
        for (const NameString& tag : action->GetTags())
            bedTags += tag == bedTag ? 1 : 0;
        EXPECT_EQ(bedTags, c.bed ? 1 : 0);
        const bool walked = !c.startByEvent && !c.instant;
        // An event start leaves one "start" record per use, a walk one "canbreak" per use, and an
        // instant use leaves none. The bed makes no difference to this.
        const Calls expected = c.startByEvent ? Calls{"start:Cot:later", "start:Cot:later"}
                               : walked       ? Calls{"canbreak", "canbreak"}
                                              : Calls{};
        EXPECT_EQ(character.calls, expected);
        if (walked)
        {
            EXPECT_EQ(character.Destination().TargetItemAction, action);
            EXPECT_TRUE(character.Destination().Run) << "the immediate flag orders a run";
            EXPECT_EQ(character.Destination().DestinationTransform.rows[3], Vector(2.0f, 0.0f, 0.0f, 1.0f));
        }
    }
}

TEST_F(DwellerControllerTest, GainingTheFocusTakesTheFrameCounterAsPriorityAndShowsTheMarker)
{
    DravonItemEntity entity;
    auto* marker = new Entity();
    marker->SetName("~SELECTED");
    // The marker has to be a named child of the entity before the controller is added, because the
    // controller looks it up and hides it while it is being attached.
    marker->SetParent(&entity);
    auto* controller = static_cast<DravonDwellerControllerComponent*>(m_config.CreateComponent(0));
    entity.AddComponent(controller);
    EXPECT_EQ(controller->GetSelectionMarker(), marker);
    EXPECT_TRUE(marker->IsHidden()) << "hidden as the controller attaches";

    // Moves the timer on, so that the expected priority differs from the 0 that the variable below
    // starts with.
    for (i32 frame = 0; frame < 5; ++frame)
        GetGame().GetGameplayTimer().Tick(0.1f);
    const u32 frameNow = GetGame().GetGameplayTimer().GetCurrentFrame();
    bool focused = true;
    entity.SendGameEvent(DRAVON_EVENT_FOCUS, &focused, true);
    EXPECT_TRUE(controller->IsFocused());
    EXPECT_TRUE(entity.IsFocused()) << "the entity is told";
    EXPECT_FALSE(marker->IsHidden());
    u32 priority = 0;
    entity.SendGameEvent(DRAVON_EVENT_GETCONCLICTRESOLUTIONPRIORITY, &priority, true);
    EXPECT_EQ(priority, frameNow);

    // The entity's own focus change reaches the controller as the same
    // event, and comes back no further.
    entity.SetFocused(false);
    EXPECT_FALSE(controller->IsFocused());
    EXPECT_FALSE(entity.IsFocused());
    EXPECT_FALSE(marker->IsHidden()) << "losing the focus does not hide the marker";
    // The test made the marker with new and deletes it itself. Detaching it first keeps the
    // entity, which is destroyed later at the end of the scope, from still having a deleted child.
    marker->SetParent(nullptr);
    delete marker;
}

namespace
{
// A state whose in-game screen is a real one; it lives for the whole
// program, because the delegate keeps pointing at its current state.
class ControllerScreenState : public DravonGameStateBase
{
public:
    ControllerScreenState() : DravonGameStateBase("ControllerHUDGame") {}
    DravonUIScreenInGame* GetInGameScreen() const override { return &m_screen; }
    // Mutable because the const override above hands out a pointer through which the screen can be
    // changed.
    mutable DravonUIScreenInGame m_screen;
};

// Picks the in-game screen's calls out of the log of all game system calls, keeps their order and
// cuts off the class name. Searching backwards from position 0 matches only at the start of the
// text.
std::vector<std::string> ScreenCalls()
{
    std::vector<std::string> calls;
    for (const char* call : GetGameSystemCalls())
    {
        if (std::string(call).rfind("DravonUIScreenInGame::", 0) == 0)
            calls.push_back(call + std::strlen("DravonUIScreenInGame::"));
    }
    return calls;
}
} // namespace

TEST_F(DwellerControllerTest, TheHUDHearsOfTheFocusTheWeaponButtonAndTheMovementMode)
{
    static ControllerScreenState* s_state = new ControllerScreenState;
    const delegatetest::ScopedCurrentState current(s_state);
    DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
    ASSERT_EQ(screen, &s_state->m_screen);
    Character& character = MakeCharacter();
    // Making the character may already have reached the screen, so the log is emptied to leave the
    // calls caused by the focus event alone.
    ClearGameSystemCalls();

    bool focused = true;
    character.Raise(DRAVON_EVENT_FOCUS, &focused);
    EXPECT_EQ(ScreenCalls(), (std::vector<std::string>{"SetFocusMarker", "RefreshPanelsAfterFocusChange",
                                                       "UpdateWeaponButton"}));
    ClearGameSystemCalls();
    focused = false;
    character.Raise(DRAVON_EVENT_FOCUS, &focused);
    // Losing the focus refreshes the same marker and panels but leaves the weapon button as it is.
    EXPECT_EQ(ScreenCalls(), (std::vector<std::string>{"SetFocusMarker", "RefreshPanelsAfterFocusChange"}));

    GetDravonGameDelegate().SetScavengeForTesting(true);
    // Crouching comes first because a crouch value equal to the present one changes nothing. Each
    // pass therefore has to be a real change for the preset to follow.
    for (const bool on : {true, false})
    {
        bool crouch = on;
        character.Raise(DRAVON_EVENT_SETCROUCHMODE, &crouch);
        EXPECT_EQ(screen->GetMovementModePreset(), NameString(on ? "CROUCH" : "RUN"));
    }
}

TEST_F(DwellerControllerTest, ATwoSidedCoverActionMarksTheCharacterUntilTheActionFinishes)
{
    Character& character = MakeCharacter();
    DravonItemEntity wall;
    VCDravonItemAction* cover = wall.AddAction("CoverAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(cover, nullptr);
    cover->AddTag(NameString("CoverBoth"));
    // The event carries the address of a SafePointer and not of the action itself, so the pointer
    // must be a variable that lives through the call.
    SafePointer<VCDravonItemAction> begun(cover);
    character.Raise(DRAVON_EVENT_BEGINITEMACTION, &begun);
    EXPECT_TRUE(character.controller->IsInTwoSidedCover());
    DravonItemActionFinishRecord finished;
    character.Raise(DRAVON_EVENT_FINISHITEMACTION, &finished);
    EXPECT_FALSE(character.controller->IsInTwoSidedCover());
}
