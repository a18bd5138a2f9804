/*
 * Sends suffer requests to a standing, walking or acting dweller and checks whether they are
 * taken, what is played and where the character goes on. The answer comes back in the request
 * itself, while stateAfterSuffer holds the state to return to once the animation has ended. The
 * first tests write the movement state through Access and look only at the decision. Later ones
 * run frames until the character leaves the two suffer states, to see the route, the action and
 * the timer through to the end. Requests that avoid those states are checked by the push they send
 * or by the state they leave.
 */
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonPushAfterShotRecord.h"
#include "game/movement/DravonSufferRequest.h"
#include "game/movement/PerformanceFixture.h"
#include "scene/animation/BaseAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

// Suffering on the sample dweller standing on the two-storey graph: the
// Civilian's "wince" set plays it; its "action-flinch" action set and its
// "writhe" simple animation carry the preset flag "USER_DATA_01".

namespace
{
// Hears the pushes a suffer request turns into.
class PushRecorder : public DravonComponent
{
public:
    // Subscribing in the constructor means the recorder listens as soon as it is added to the
    // entity, with no further setup in the test.
    PushRecorder() { SubscribeTo(DRAVON_EVENT_PUSHAFTERSHOT); }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        // Copies the record, because the payload belongs to the sender and need not outlive the
        // event, while the test reads it after Send has returned.
        if (payload != nullptr)
            pushes.push_back(*static_cast<const DravonPushAfterShotRecord*>(payload));
    }
    std::vector<DravonPushAfterShotRecord> pushes;
};

class MovementSuffer : public PerformanceFixture
{
protected:
    // Sets nothing but the name, so each test shows the fields it depends on and leaves the others
    // at their defaults.
    static DravonSufferRequest Request(const char* name = "wince")
    {
        DravonSufferRequest request;
        request.Name = NameString(name);
        return request;
    }
    // Takes the request by reference because Accepted is written back into it. It hides the
    // fixture's Send of the same name, hence the qualified call.
    void Send(DravonSufferRequest& request) { PerformanceFixture::Send(DRAVON_EVENT_SUFFER, &request); }
    // An action of an owner that lives as long as the test, made the
    // current one.
    VCDravonItemAction* GiveAction()
    {
        // A second call in one test would destroy the first owner, so an action handed out earlier
        // must not be used after it.
        m_owner = std::make_unique<DravonItemEntity>();
        VCDravonItemAction* action =
            m_owner->AddAction("MovementSufferAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        Access::currentAction(M()) = action;
        return action;
    }
    // Both states count. An accepted request starts in SufferTimed even without a duration, and a
    // timed one moves to Suffer for its exit; waiting on the first alone would end before the exit
    // has played.
    bool Suffering() const { return State() == State::SufferTimed || State() == State::Suffer; }

    void TearDown() override
    {
        // The order matters: the movement lets go of the action before its owner is destroyed, and
        // both happen before the base teardown, while M() can still be used.
        Access::currentAction(M()) = nullptr;
        m_owner.reset();
        PerformanceFixture::TearDown();
    }

    std::unique_ptr<DravonItemEntity> m_owner;
};
} // namespace

// Each row sends one request and reads the decision at once, without running a frame. In the
// action states, cover that can shoot is accepted and returns to the same state, other cover is
// refused, and without cover the preset flag decides. ActionIdleStart with "plain" and no cover,
// for example, is accepted and goes on in ActionAlign.
TEST_F(MovementSuffer, TheStateDecidesWhetherItIsTakenAndWhereTheCharacterGoesAfterwards)
{
    // "flinch": the action's animations carry the preset flag; "plain": the
    // character has none of them.
    const struct
    {
        const char* what;
        i32 state;
        bool cover;
        // Counts only together with cover: the row leaving a flagged action can shoot but isn't in
        // cover, and is refused.
        bool canShoot;
        const char* action;
        // Speaks of the request, not of the attack; a request marked so is refused during
        // AttackStart.
        bool interruptible;
        // Opens run starts and stops only. The flying and closing-in rows set it and are refused
        // all the same.
        bool duringRun;
        bool accepted;
        // Left at 0 in refused rows, where it isn't compared.
        i32 after;
    } cases[] = {
        {"standing", State::Idle, false, false, "plain", false, false, true, State::Idle},
        {"walking", State::Walk, false, false, "plain", false, false, true, State::Walk},
        {"at a door", State::DoorApproach, false, false, "plain", false, false, true, State::DoorApproach},
        {"entering, flagged, in cover that shoots", State::ActionEnter, true, true, "flinch", false, false,
         true, State::ActionEnter},
        {"entering, flagged, in cover", State::ActionEnter, true, false, "flinch", false, false, false, 0},
        {"entering, flagged, no cover", State::ActionAlign, false, false, "flinch", false, false, false, 0},
        {"entering, no cover", State::ActionEnter, false, false, "plain", false, false, true,
         State::ActionAlign},
        {"entering, in cover", State::ActionEnter, true, false, "plain", false, false, false, 0},
        {"entering, in cover that shoots", State::ActionAlign, true, true, "plain", false, false, true,
         State::ActionAlign},
        {"idling in cover that shoots", State::ActionIdle, true, true, "flinch", false, false, true,
         State::ActionIdle},
        {"idling in cover", State::ActionIdle, true, false, "plain", false, false, false, 0},
        {"idling, flagged", State::ActionIdle, false, false, "flinch", false, false, false, 0},
        {"idling", State::ActionIdleStart, false, false, "plain", false, false, true, State::ActionAlign},
        {"an extra animation", State::ActionExtraAnimation, false, true, "plain", false, false, true,
         State::ActionAlign},
        {"leaving, flagged, in cover that shoots", State::ActionExit, true, true, "flinch", false, false, true,
         State::ActionExit},
        {"leaving, flagged", State::ActionExitStart, false, true, "flinch", false, false, false, 0},
        {"leaving", State::ActionExitFast, false, false, "plain", false, false, true, State::RouteStart},
        {"leaving cover that shoots", State::ActionExit, true, true, "plain", false, false, true,
         State::ActionExit},
        {"attacking", State::Attack, false, false, "plain", false, false, true, State::Idle},
        {"attacking, interruptible", State::AttackStart, false, false, "plain", true, false, false, 0},
        {"stopping a run", State::RunStop, false, false, "plain", false, false, false, 0},
        // The route goes on from where the character stands.
        {"stopping a run, allowed", State::RunStop, false, false, "plain", false, true, true, State::Walk},
        {"flying", State::FreeFly, false, false, "plain", false, true, false, 0},
        {"closing in", State::CloseCombatApproach, false, false, "plain", false, true, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlaceAt(m_walker, PositionOf(G[1]));
        // G[1] to G[2] is a plain link, so an accepted request can return to Walk. A link on the
        // stairs would lead to RouteStart instead.
        RouteAlong(m_walker, {G[2], G[3]});
        Access::routeIndex(M()) = 0;
        Access::movementState(M()) = c.state;
        Access::actionIsCover(M()) = c.cover;
        Access::actionCanShoot(M()) = c.canShoot;
        Access::actionAnimationName(M()) = NameString(c.action);
        // A refusal must leave this untouched, which can be seen only if it starts from a value no
        // accepted row expects.
        Access::stateAfterSuffer(M()) = State::None;
        Access::hitReactionActive(M()) = false;
        Access::shotOccurred(M()) = false;
        DravonSufferRequest request = Request();
        // Set for the whole table, so these rows say nothing about requests without it; the two
        // link tests further down send such ones.
        request.ContinueAction = 1;
        request.Interruptible = c.interruptible;
        request.DuringRunStartOrStop = c.duringRun;
        Send(request);
        EXPECT_EQ(request.Accepted, c.accepted ? 1 : 0);
        EXPECT_EQ(State(), c.accepted ? State::SufferTimed : c.state);
        if (c.accepted)
        {
            EXPECT_EQ(Access::stateAfterSuffer(M()), c.after);
            EXPECT_EQ(Access::sufferState(M()), Movement::kSuffering);
            // The entering part is already the newest animation when Send returns.
            EXPECT_EQ(NewestRootAnimationId(*m_body), static_cast<i32>(Movement::kAnimSufferFirst));
        }
        else
        {
            EXPECT_EQ(Access::stateAfterSuffer(M()), State::None) << "a refusal changes nothing";
        }
        // Of the accepted rows only the one in Attack raises this flag, which is why it is cleared
        // before each request.
        EXPECT_EQ(Access::hitReactionActive(M()), c.accepted && c.state == State::Attack);
    }
}

// The flag on the animation being played refuses the request, and so does cover, even for the
// unflagged "yawn". What remains is accepted and goes on from RouteStart.
TEST_F(MovementSuffer, ASimpleAnimationWithThePresetFlagIsNotInterrupted)
{
    const struct
    {
        const char* animation;
        bool cover;
        bool accepted;
    } cases[] = {{"yawn", false, true}, {"writhe", false, false}, {"yawn", true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.animation);
        Access::movementState(M()) = State::SimpleAnimation;
        // Starts from an empty request, so the name is the only thing that differs from row to
        // row.
        Access::simpleAnimation(M()) = DravonSimpleAnimationRequest();
        Access::simpleAnimation(M()).Name = NameString(c.animation);
        Access::actionIsCover(M()) = c.cover;
        DravonSufferRequest request = Request();
        request.ContinueAction = 1;
        Send(request);
        EXPECT_EQ(request.Accepted, c.accepted ? 1 : 0);
        if (c.accepted)
            EXPECT_EQ(Access::stateAfterSuffer(M()), State::RouteStart);
    }
}

TEST_F(MovementSuffer, ABlockedCharacterOrAGuitarPlayerDoesNotSuffer)
{
    for (const bool guitar : {false, true})
    {
        SCOPED_TRACE(guitar);
        // Blocks the character only in the first turn, so the second shows the tag refusing on its
        // own. The tag is never removed, which is why that turn comes last.
        Access::movementBlocked(M()) = !guitar;
        if (guitar)
            m_walker.entity->AddTag(NameString("GuitarPlayer"));
        DravonSufferRequest request = Request();
        // Preset to the opposite answer: a 0 afterwards proves that the refusal writes it and
        // doesn't just return.
        request.Accepted = 1;
        Send(request);
        EXPECT_EQ(request.Accepted, 0);
        EXPECT_EQ(State(), State::Idle);
    }
}

// On a link where the character may stand, nothing is given up: route and action are kept, the
// action only pauses, and stateAfterSuffer brings the walk back.
TEST_F(MovementSuffer, OnAPlainLinkTheRouteWaitsAndTheWalkGoesOnAfterwards)
{
    RouteAlong(m_walker, {G[2], G[3]});
    StartLink(m_walker);
    ASSERT_EQ(State(), State::Walk);
    VCDravonItemAction* action = GiveAction();
    ASSERT_NE(action, nullptr);

    DravonSufferRequest request = Request();
    Send(request);
    EXPECT_EQ(request.Accepted, 1);
    EXPECT_EQ(State(), State::SufferTimed);
    EXPECT_EQ(Access::stateAfterSuffer(M()), State::Walk);
    EXPECT_EQ(Access::route(M()).Size(), 2);
    EXPECT_TRUE(Access::isFollowingRoute(M())) << "not stopped";
    EXPECT_TRUE(action->IsPaused());
    EXPECT_EQ(Access::currentAction(M()).Get(), action);

    // Its three parts play, then the walk goes on where it was.
    ASSERT_TRUE(FramesUntil([&] { return !Suffering(); }, 120));
    EXPECT_EQ(State(), State::Walk);
    EXPECT_EQ(Access::sufferState(M()), Movement::kSufferEnded);
    EXPECT_FALSE(action->IsPaused());
}

// The counterpart on a link where it may not stand. Route and action are dropped when the request
// is accepted, not when the animation ends, so the checks before the first frame already find them
// gone.
TEST_F(MovementSuffer, OnStairsTheRouteAndTheActionAreGivenUpAndTheCharacterStartsAgain)
{
    PlaceAt(m_walker, PositionOf(G[8]));
    RouteAlong(m_walker, {S[1], S[2]});
    Access::routeIndex(M()) = 0;
    Access::movementState(M()) = State::Walk;
    VCDravonItemAction* action = GiveAction();
    ASSERT_NE(action, nullptr);

    DravonSufferRequest request = Request();
    Send(request);
    EXPECT_EQ(request.Accepted, 1);
    EXPECT_EQ(State(), State::SufferTimed);
    EXPECT_EQ(Access::stateAfterSuffer(M()), State::RouteStart);
    EXPECT_TRUE(Access::route(M()).IsEmpty());
    EXPECT_FALSE(Access::isFollowingRoute(M()));
    // The owner from GiveAction is still alive here, so the null means that the movement released
    // the action, not that the action vanished.
    EXPECT_EQ(Access::currentAction(M()).Get(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return !Suffering(); }, 120));
    // With the route empty there is no walk to resume.
    EXPECT_NE(State(), State::Walk);
}

// Follows the three parts by their animation ids: kAnimSufferFirst enters, the next id loops,
// kAnimSufferEnd leaves. The timer, not the length of the loop, decides when the exit starts.
TEST_F(MovementSuffer, ATimedOneLoopsUntilItsTimeIsUpThenPlaysItsExit)
{
    DravonSufferRequest request = Request();
    request.Duration = 1.5f;
    request.Interruptible = 1;
    Send(request);
    EXPECT_FLOAT_EQ(Access::sufferTimer(M()), 1.5f);
    EXPECT_TRUE(Access::sufferInterruptible(M()));
    // Starts at a value the event doesn't answer with, so the comparison fails if nothing replies.
    i32 sufferAnswer = -1;
    m_walker.entity->SendGameEvent(DRAVON_EVENT_GETSUFFERSTATE, &sufferAnswer, true);
    EXPECT_EQ(sufferAnswer, Movement::kSuffering);
    // Past the enter and one idle of the loop (1.4 s), it still suffers.
    for (i32 frame = 0; frame < 42; ++frame)
        Frame();
    EXPECT_EQ(State(), State::SufferTimed);
    // With 42 frames for 1.4 s a frame lasts a thirtieth of a second. The 1.5 s run out about
    // three frames later, inside the six allowed for the change to the exit.
    EXPECT_EQ(NewestRootAnimationId(*m_body), static_cast<i32>(Movement::kAnimSufferFirst) + 1);
    // When the time is up the queue moves on to the exit, whose end ends
    // the suffering.
    ASSERT_TRUE(FramesUntil([&] { return State() == State::Suffer; }, 6));
    EXPECT_EQ(NewestRootAnimationId(*m_body), static_cast<i32>(Movement::kAnimSufferEnd));
    EXPECT_EQ(Access::sufferState(M()), Movement::kSuffering) << "the loop handing over ends nothing";
    ASSERT_TRUE(FramesUntil([&] { return !Suffering(); }, 30));
    EXPECT_EQ(Access::sufferState(M()), Movement::kSufferEnded);
    EXPECT_EQ(NewestRootAnimationId(*m_body), static_cast<i32>(Movement::kAnimIdle));
}

TEST_F(MovementSuffer, AnUntimedOneEndsWithItsExitAndAMissingOneDoesNotHoldTheCharacter)
{
    for (const char* name : {"wince", "nosuch"})
    {
        SCOPED_TRACE(name);
        // Puts the second name on the same footing as the first, whatever state the first
        // suffering ended in.
        Access::movementState(M()) = State::Idle;
        DravonSufferRequest request = Request(name);
        Send(request);
        // An unknown name is accepted like a known one; what matters is that its suffering ends
        // too, with the same end state.
        EXPECT_EQ(request.Accepted, 1);
        EXPECT_EQ(State(), State::SufferTimed);
        // Enter, idle and exit take 1.8 s.
        ASSERT_TRUE(FramesUntil([&] { return !Suffering(); }, 90));
        EXPECT_EQ(Access::sufferState(M()), Movement::kSufferEnded);
    }
}

// Starts from Attack, whose state afterwards is Idle. The push carries that state along as
// FollowState, while the request in place enters it immediately and still plays the animation.
TEST_F(MovementSuffer, WithoutTheSufferStatesItIsAPushOrGoesOnAtOnce)
{
    auto* recorder = new PushRecorder;
    m_walker.entity->AddComponent(recorder);
    const struct
    {
        const char* what;
        bool asPush;
    } cases[] = {{"as a push", true}, {"in place", false}};
    // The push runs first, while the movement hasn't suffered yet, so kSufferNone shows that
    // handing the request over as a push doesn't begin a suffering.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        recorder->pushes.clear();
        Access::movementState(M()) = State::Attack;
        DravonSufferRequest request = Request();
        request.NoSufferState = 1;
        request.AsPush = c.asPush;
        request.ContinueAction = 1;
        Send(request);
        EXPECT_EQ(request.Accepted, 1);
        // Has to hold before pushes[0] is read; for the request in place it also proves that no
        // push was sent.
        ASSERT_EQ(recorder->pushes.size(), c.asPush ? 1u : 0u);
        if (c.asPush)
        {
            EXPECT_EQ(recorder->pushes[0].Animation, NameString("wince"));
            EXPECT_EQ(recorder->pushes[0].FollowState, State::Idle);
            EXPECT_EQ(Access::sufferState(M()), Movement::kSufferNone);
        }
        else
        {
            EXPECT_EQ(State(), State::Idle) << "on in the state after it";
            EXPECT_EQ(NewestRootAnimationId(*m_body), static_cast<i32>(Movement::kAnimSufferFirst));
        }
    }
}

TEST_F(MovementSuffer, ARunStartCutShortFacesItsSideAtOnce)
{
    for (const i32 sign : {1, -1})
    {
        SCOPED_TRACE(sign);
        PlaceAt(m_walker, PositionOf(G[1]));
        RouteAlong(m_walker, {G[2], G[3]});
        Access::routeIndex(M()) = 0;
        Access::movementState(M()) = State::RunStart;
        Access::facingSign(M()) = sign;
        Access::rotationSetExternally(M()) = true;
        DravonSufferRequest request = Request();
        request.DuringRunStartOrStop = 1;
        Send(request);
        EXPECT_EQ(request.Accepted, 1);
        // The facing leans slightly off the axis: sign 1 gives atan2(0.1, 1), about 5.7 degrees,
        // and sign -1 gives atan2(0.1, -1), about 174.3.
        const float yaw = std::atan2(0.1f, static_cast<float>(sign)) * 57.29578f;
        EXPECT_NEAR(m_walker.entity->GetGlobalRotation().z, yaw, 1e-3f);
        // The interpolator has to hold the same yaw as the entity, so that no turn is left over to
        // play out.
        EXPECT_NEAR(Access::yawInterpolator(M()).GetCurrentValue(), yaw, 1e-3f);
        EXPECT_FALSE(Access::rotationSetExternally(M()));
    }
}
