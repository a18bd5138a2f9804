/*
 * Puts the movement into a chosen state, runs it for one ExecuteState call or for whole frames,
 * and compares the state, the newest root animation and the script hooks heard with what should
 * follow. Arrive prepares the end of a walk, Frame moves everything on by one step, and
 * FramesUntil repeats that while it collects the states passed through. Much of the setting is
 * global: the script's tables, the input configuration, the cover speed and the tag names. SetUp
 * therefore saves or fills these before a test changes them, and TearDown puts the native ones
 * back.
 */
#include "app/config/LUAConfigHelper.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/movement/MovementEventsFixture.h"
#include "reflection/config/EngineConfig.h"
#include "scene/animation/AnimationParams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The item-action choreography on the sample dweller: taking an action over
// where a walk ends, turning and sliding into its place, its enter, idle and
// exit animations (the sample civilian has "action-LieOnBed-..." and the
// cover attacks "action-Cover-attack..."), attacking from cover, following
// actions, the sleeping dweller state, and the end of a hit reaction. The
// actions are of a script class that writes every hook it hears into one
// transcript, through the real script host; the input mode comes from the
// real configuration helper.

namespace
{
// Each hook adds its name and its argument count to calls, so OnBeforeActionBegin with a user and
// an item reads "OnBeforeActionBegin/2". The object itself is not counted because it is taken as
// self, while nil arguments are, since select('#') counts them. IsEnabled leaves no trace. The
// variables calls and rotation are global so that later pieces of script can read and set them.
constexpr const char* kRecorderScript = R"(
calls = {}
rotation = nil
local function record(name, ...)
  calls[#calls + 1] = name .. '/' .. select('#', ...)
end
for _, name in ipairs({'OnBegin', 'OnComplete', 'OnInterrupt', 'OnBeforeActionBegin', 'OnInterractWhileRunning',
                       'OnBeforeFirstAnimation', 'OnBeforeLoopAnimation', 'OnAfterLastAnimation'}) do
  ChoreographyAction[name] = function(self, ...) record(name, ...) end
end
function ChoreographyAction:IsEnabled(user) return true end
function ChoreographyAction:GetAnimRotation(user) record('GetAnimRotation', user) return rotation end
)";

// Animation ids of the sample civilian's action animations.
constexpr const char* kBedAnimation = "LieOnBed";
constexpr const char* kCoverAnimation = "Cover";
// An id for which the civilian has no animations. Starting one fails, which counts as finished, so
// tests use it to pass through a state without waiting for a clip.
constexpr const char* kMissingAnimation = "Missing";

// Short against the turns tested here: one of 0.2 s takes four frames, so there are frames in the
// middle of it to look at.
constexpr float kFrame = 0.05f;
constexpr u32 kGamepadInputMode = 0;
constexpr u32 kMouseInputMode = 1;

// Sets the scene for item actions. All actions of a test sit on one owner item, which lets an
// action find its follower there by tag.
class MovementChoreography : public MovementEventsFixture
{
protected:
    void SetUp() override
    {
        MovementEventsFixture::SetUp();
        // A fatal failure in the base's SetUp leaves only that function. Without this check the
        // code below would go on with a fixture that is half built.
        if (HasFatalFailure())
            return;
        // The class has to be registered first, because the script hangs its hooks on the
        // ChoreographyAction table.
        g_luaWrapper.RegisterClass("ChoreographyAction", VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(kRecorderScript));
        // Without a configuration the helper answers the gamepad mode: the
        // tests choose the mode themselves.
        m_savedConfig = LUAConfigHelper::GetInstance().GetConfig();
        // The helper is given the address of this member and not a copy, so a test can change the
        // input mode later just by writing to m_config.
        m_config.m_inputMode = kMouseInputMode;
        LUAConfigHelper::GetInstance().SetConfig(&m_config);
        m_savedCoverSpeed = GetDravonMainParams().m_gamepadCoverSpeedMultiplier;
        // The start-up fills the game's tag names; the tests do it here.
        m_filledNames = GetDravonNameStringConstants().SleepInBedTag.IsEmpty();
        // The names are filled only when found empty, and the flag makes TearDown clear only what
        // was filled here.
        if (m_filledNames)
            GetDravonNameStringConstants().Fill();
        m_body = m_dweller->GetCollidableChild();
        ASSERT_NE(m_body, nullptr);
        // An unturned frame at the dweller's feet: rows 0 to 2 hold the axes, row 3 the position.
        // Tests alter it to put the action somewhere else.
        m_place = Matrix::ONE;
        m_place[3] = m_dweller->GetGlobalPosition();
    }

    void TearDown() override
    {
        GetDravonMainParams().m_gamepadCoverSpeedMultiplier = m_savedCoverSpeed;
        if (m_filledNames)
            GetDravonNameStringConstants().Clear();
        // Has to happen before the fixture goes away, as the helper would otherwise keep a pointer
        // to the destroyed m_config.
        LUAConfigHelper::GetInstance().SetConfig(m_savedConfig);
        MovementEventsFixture::TearDown();
    }

    // An action of the recording class on the test's owner item (made at
    // the dweller's place on first use), playing `animId`, with `tags`.
    VCDravonItemAction* NewAction(const char* animId, std::initializer_list<const char*> tags = {})
    {
        // The owner takes the place as it is at the first call. A test that wants the item turned
        // changes m_place before that; a later change reaches only the transform that Arrive hands
        // over.
        if (!m_owner)
        {
            m_owner = std::make_unique<DravonItemEntity>();
            m_owner->SetGlobalLocationMatrix(m_place);
        }
        VCDravonItemAction* action = m_owner->AddAction("ChoreographyAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        // An expectation and not an assertion, because the fatal kind returns without a value and
        // cannot be used in a function that returns one. The null is passed on for the caller to
        // check.
        EXPECT_NE(action, nullptr);
        if (action == nullptr)
            return nullptr;
        action->m_animId = NameString(animId);
        for (const char* tag : tags)
            action->AddTag(NameString(tag));
        return action;
    }

    // The walk to `action` has just ended: it is pending, reserved for the
    // dweller, and the state is the approach.
    void Arrive(VCDravonItemAction* action)
    {
        Access::actionTransform(*m_movement) = m_place;
        Access::actionStartPosition(*m_movement) = m_dweller->GetGlobalPosition();
        // The pending action goes in together with its reservation, which the take-over must later
        // pass on or give back.
        Access::SetPendingAction(*m_movement, action, true, true, NameString());
        Access::movementState(*m_movement) = State::ActionApproach;
        // Called for its side effect: hooks heard while the scene was set are thrown away, so the
        // next transcript starts with the arrival.
        Transcript();
    }

    // One frame: the clocks, the body's animations, the movement's update.
    void Frame()
    {
        // The order matters. The clock moves first, the animations follow it, and the movement
        // comes last, so it can react in this same frame to an animation that has just ended.
        // UpdateMovement is given 0.0f, yet turns still progress, because their time comes from
        // the clock.
        Advance(kFrame);
        m_body->Animate();
        Access::UpdateMovement(*m_movement, 0.0f);
    }
    // Frames until the state is `state` (at most `maxFrames`); every state
    // seen after a frame is kept in Seen, once for each change.
    bool FramesUntil(i32 state, i32 maxFrames = 200)
    {
        // The state is tested before each frame, so nothing runs if it is already reached. The
        // default of 200 frames is 10 seconds of game time, after which the function gives up and
        // returns false.
        for (i32 frame = 0; frame < maxFrames && Access::movementState(*m_movement) != state; ++frame)
        {
            Frame();
            const i32 now = Access::movementState(*m_movement);
            // Repeats are dropped, so a state held for many frames appears once. The list is not
            // emptied between calls and grows over the whole test; frames run directly through
            // Frame leave no entry.
            if (m_seen.empty() || m_seen.back() != now)
                m_seen.push_back(now);
        }
        return Access::movementState(*m_movement) == state;
    }

    // The hooks heard since the last call, in order ("Hook/argument count").
    static std::string Transcript()
    {
        std::string text;
        // Reading and emptying happen in one piece of script, so each hook turns up in exactly one
        // transcript. A script error gives an empty text, the same as no hooks at all.
        if (g_luaWrapper.ExecuteString("local t = table.concat(calls, ' ') calls = {} return t", 1))
        {
            const char* value = g_luaWrapper.ToString(-1);
            // Copied before the pop, since the script host may free the string once it has left
            // the stack.
            text = value != nullptr ? value : "";
            g_luaWrapper.Pop(1);
        }
        return text;
    }

    i32 DwellerState()
    {
        // Stays at -1 if the event is not answered, a value these tests do not expect from a
        // working dweller.
        i32 state = -1;
        m_dweller->SendGameEvent(DRAVON_EVENT_GET_DWELLER_STATE_INFO, &state, false);
        return state;
    }
    void SetDwellerState(i32 state)
    {
        m_dweller->SendGameEvent(DRAVON_EVENT_SET_DWELLER_STATE, &state, false);
    }

    i32 NewestAnimationId() const { return NewestRootAnimationId(*m_body); }

    EngineConfig m_config;
    EngineConfig* m_savedConfig = nullptr;
    float m_savedCoverSpeed = 0.0f;
    bool m_filledNames = false;
    MeshEntity* m_body = nullptr;
    Matrix m_place;
    std::vector<i32> m_seen;
};
} // namespace

TEST_F(MovementChoreography, AnArrivalTakesTheActionOverEntersIdlesAndExitsWithItsHooksInOrder)
{
    VCDravonItemAction* bed = NewAction(kBedAnimation);
    ASSERT_NE(bed, nullptr);
    Arrive(bed);

    // Taken over: current, with the reservation, its name, its yaw asked
    // and the item told (user and item).
    Frame();
    EXPECT_EQ(Access::movementState(*m_movement), State::ActionAlign);
    EXPECT_EQ(Access::currentAction(*m_movement).Get(), bed);
    EXPECT_EQ(Access::pendingAction(*m_movement).Get(), nullptr);
    // The reservation changes hands and is not made anew: the flag moves from the pending action
    // to the current one, and the action's own list still has a single entry.
    EXPECT_TRUE(Access::actionReserved(*m_movement));
    EXPECT_FALSE(Access::pendingActionReserved(*m_movement));
    EXPECT_EQ(bed->GetReservations().Size(), 1);
    EXPECT_STREQ(Access::actionAnimationName(*m_movement).c_str(), kBedAnimation);
    EXPECT_EQ(Transcript(), "GetAnimRotation/1 OnBeforeActionBegin/2");

    // Aligned, begun, entered, and looping in its idle.
    ASSERT_TRUE(FramesUntil(State::ActionEnter));
    EXPECT_TRUE(bed->GetIsRunning());
    EXPECT_EQ(NewestAnimationId(), static_cast<i32>(Movement::kAnimActionEnter));
    ASSERT_TRUE(FramesUntil(State::ActionIdle));
    EXPECT_EQ(NewestAnimationId(), static_cast<i32>(Movement::kAnimActionIdle));
    // The order shows that the action has begun before its first animation is asked for, and that
    // the loop hook comes once, on reaching the idle.
    EXPECT_EQ(Transcript(), "OnBegin/1 OnBeforeFirstAnimation/1 OnBeforeLoopAnimation/1");
    // One second of frames, to show that the idle does not run out by itself while the action is
    // running.
    for (i32 frame = 0; frame < 20; ++frame)
        Frame();
    EXPECT_EQ(Access::movementState(*m_movement), State::ActionIdle) << "the action still runs";

    // Completed: the exit, the last hook, and the reservation given back.
    bed->Complete(VCDravonItemAction::kResultCompleted, -1);
    ASSERT_TRUE(FramesUntil(State::Idle));
    EXPECT_EQ(Transcript(), "OnComplete/1 OnAfterLastAnimation/1");
    EXPECT_EQ(bed->GetReservations().Size(), 0);
    EXPECT_FALSE(Access::actionReserved(*m_movement));
    EXPECT_EQ(Access::currentAction(*m_movement).Get(), nullptr);
    // The list begins with the align state although a plain Frame call reached it: the turn lasts
    // longer than a frame, so FramesUntil still finds it after its own first frame.
    const std::vector<i32> expected = {State::ActionAlign,     State::ActionEnter, State::ActionIdle,
                                       State::ActionExitStart, State::ActionExit,  State::Idle};
    EXPECT_EQ(m_seen, expected);
}

TEST_F(MovementChoreography, AnActionAnotherCharacterUsesIsToldAndGivenUp)
{
    VCDravonItemAction* radio = NewAction(kBedAnimation);
    ASSERT_NE(radio, nullptr);
    // Begun without a user, so it is running but does not belong to the dweller that arrives next.
    ASSERT_TRUE(radio->Begin(nullptr));
    Arrive(radio);
    // Arriving reserves the action even though it is busy; the expectation of 0 further down shows
    // that giving up returns that reservation.
    EXPECT_EQ(radio->GetReservations().Size(), 1);

    Frame();
    EXPECT_EQ(Transcript(), "OnInterractWhileRunning/2");
    EXPECT_EQ(Access::movementState(*m_movement), State::Idle);
    EXPECT_EQ(Access::pendingAction(*m_movement).Get(), nullptr);
    EXPECT_EQ(Access::currentAction(*m_movement).Get(), nullptr);
    EXPECT_EQ(radio->GetReservations().Size(), 0);
    EXPECT_TRUE(radio->GetIsRunning()) << "it stays the other user's";

    // A pending action that is gone: the character just stands.
    Access::movementState(*m_movement) = State::ActionApproach;
    // No pending action is left from the first half, so the approach finds nothing to take over
    // and must not call any hook either.
    Frame();
    EXPECT_EQ(Access::movementState(*m_movement), State::Idle);
    EXPECT_EQ(Transcript(), "");
}

TEST_F(MovementChoreography, TheTurnOntoAnActionFollowsItsRotationTagsAndTheCoverFactor)
{
    // The item faces into the depth (yaw 90); the dweller stands at yaw 30.
    m_place[0] = Vector(0.0f, -1.0f, 0.0f, 0.0f);
    m_place[1] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
    m_place[2] = Vector(0.0f, 1.0f, 0.0f, 0.0f);
    // A factor of 2 halves the durations in the rows that combine cover and gamepad: 0.2 becomes
    // 0.1, and 0.3 becomes 0.15.
    GetDravonMainParams().m_gamepadCoverSpeedMultiplier = 2.0f;
    const struct
    {
        const char* name;
        std::initializer_list<const char*> tags;
        const char* rotation;
        u32 inputMode;
        // Whether a turn starts at all. The row without a yaw from the script still starts one,
        // from 30 to 30, while SkipRotation leaves the interpolator at rest.
        bool turns;
        float target;
        // Depends on where the yaw comes from: 0.2 s for the script's yaw, 0.3 s for the item's
        // facing, each then divided by the cover factor. The factor needs both the Cover tag and
        // the gamepad; the last two rows each lack one of them and stay at 0.2.
        float duration;
    } cases[] = {
        {"the script's yaw", {}, "135", kMouseInputMode, true, 135.0f, 0.2f},
        {"no yaw from the script keeps the yaw", {}, "3.4028235e38", kMouseInputMode, true, 30.0f, 0.2f},
        {"along the item's facing", {"UseItemRotation"}, "135", kMouseInputMode, true, 90.0f, 0.3f},
        {"no turn", {"SkipRotation"}, "135", kMouseInputMode, false, 30.0f, 0.0f},
        {"cover with the gamepad turns twice as fast",
         {"Cover"},
         "135",
         kGamepadInputMode,
         true,
         135.0f,
         0.1f},
        {"and along the facing", {"Cover", "UseItemRotation"}, "135", kGamepadInputMode, true, 90.0f, 0.15f},
        {"cover with the mouse", {"Cover"}, "135", kMouseInputMode, true, 135.0f, 0.2f},
        {"the gamepad without cover", {}, "135", kGamepadInputMode, true, 135.0f, 0.2f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_config.m_inputMode = c.inputMode;
        ASSERT_TRUE(g_luaWrapper.ExecuteString((std::string("rotation = ") + c.rotation).c_str()));
        m_dweller->SetGlobalRotation(Vector(0.0f, 0.0f, 30.0f, 0.0f));
        // Set inactive at 30 in line with the rotation given above. Otherwise the turn of the row
        // before would still be in the interpolator and could be taken for this row's.
        Access::yawInterpolator(*m_movement).Set(false, 30.0f, 30.0f, 30.0f, Time::ZERO, 0.0f, 0.0f, 0);
        VCDravonItemAction* action = NewAction(kBedAnimation, c.tags);
        ASSERT_NE(action, nullptr);
        Arrive(action);
        // Only the state's own step is run, with no clock and no animation, so the interpolator is
        // read just as the turn has been set up.
        Access::ExecuteState(*m_movement, kFrame);
        const InterpolatedFloat& yaw = Access::yawInterpolator(*m_movement);
        EXPECT_EQ(Access::movementState(*m_movement), State::ActionAlign);
        EXPECT_EQ(yaw.IsActive(), c.turns);
        EXPECT_NEAR(TurnTarget(), c.target, 0.001f);
        if (c.turns)
            EXPECT_NEAR(yaw.GetDuration(), c.duration, 1e-5f);
        // The action is let go so that the next row arrives with nothing current. The actions
        // themselves stay on the shared owner.
        Access::SetCurrentAction(*m_movement, nullptr);
        Access::movementState(*m_movement) = State::Idle;
    }
}

TEST_F(MovementChoreography, ACoverActionWithTheGamepadEntersAtTheCoverFactorsSpeed)
{
    // Gamepad and Cover tag are both in place, as the factor applies to nothing less than the two
    // together.
    m_config.m_inputMode = kGamepadInputMode;
    GetDravonMainParams().m_gamepadCoverSpeedMultiplier = 2.0f;
    VCDravonItemAction* wall = NewAction(kBedAnimation, {"Cover"});
    ASSERT_NE(wall, nullptr);
    Arrive(wall);
    ASSERT_TRUE(FramesUntil(State::ActionEnter));
    const BaseAnimation* enter = NewestRootAnimation(*m_body);
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->GetParams().Id, static_cast<i32>(Movement::kAnimActionEnter));
    EXPECT_FLOAT_EQ(enter->GetParams().SpeedMultiplier, 2.0f);
    // The mask picks out the two drive flags, and both must be set: the enter animation moves and
    // turns the character itself.
    EXPECT_EQ(enter->GetParams().Flags & (ANIMFLAG_POSITIONDRIVE | ANIMFLAG_ROTATIONDRIVE),
              ANIMFLAG_POSITIONDRIVE | ANIMFLAG_ROTATIONDRIVE);

    // A multiplier that is no positive number counts as none.
    GetDravonMainParams().m_gamepadCoverSpeedMultiplier = 0.0f;
    EXPECT_FLOAT_EQ(Access::GetActionSpeedFactor(*m_movement, wall), 1.0f);
}

TEST_F(MovementChoreography, TheCharacterSlidesIntoTheExactPlaceWithTheTurn)
{
    VCDravonItemAction* stove = NewAction(kBedAnimation);
    ASSERT_NE(stove, nullptr);
    ASSERT_TRUE(g_luaWrapper.ExecuteString("rotation = 180"));
    const Vector start = m_dweller->GetGlobalPosition();
    // Moved after the action was made, so the owner item stays where it was. The target of the
    // slide is the transform that Arrive passes to the movement.
    m_place[3] = start + Vector(1.0f, 0.5f, 0.0f, 0.0f);
    Access::exactActionPosition(*m_movement) = true;
    Arrive(stove);
    // This frame takes the action over and starts the turn; the two after it each add 0.05 s to
    // it.
    Frame();
    // Half way through the 0.2 s turn, half way there.
    Frame();
    Frame();
    // The expected place is worked out from the turn's own progress, not from a fixed one half,
    // because the test is about the two keeping step. With a progress of 0.5 the character has
    // gone 0.5 in x and 0.25 in y.
    const float progress = Access::yawInterpolator(*m_movement).GetProgress();
    // At 0 or at 1 a character that had not moved yet, or had jumped to the end, would pass as
    // well.
    ASSERT_GT(progress, 0.0f);
    ASSERT_LT(progress, 1.0f);
    EXPECT_NEAR(m_dweller->GetGlobalPosition().x, start.x + progress, 1e-4f);
    EXPECT_NEAR(m_dweller->GetGlobalPosition().y, start.y + 0.5f * progress, 1e-4f);
    ASSERT_TRUE(FramesUntil(State::ActionEnter));
    // XYZ0 sets w to zero, so the length measures the distance in space alone.
    EXPECT_NEAR((m_dweller->GetGlobalPosition() - m_place[3]).XYZ0().Length3(), 0.0f, 1e-4f);
}

TEST_F(MovementChoreography, AMissingEnterAnimationGoesStraightOnToTheIdle)
{
    VCDravonItemAction* chair = NewAction(kMissingAnimation);
    ASSERT_NE(chair, nullptr);
    Arrive(chair);
    ASSERT_TRUE(FramesUntil(State::ActionEnter));
    EXPECT_TRUE(Access::animationEvents(*m_movement).IsFinished()) << "the failed start counts as finished";
    // A single frame must do: the enter counts as finished, and the movement does not wait for a
    // clip that never started.
    Frame();
    EXPECT_EQ(Access::movementState(*m_movement), State::ActionIdle);
    EXPECT_TRUE(m_log.Contains("action-Missing-enter")) << m_log.All();
    EXPECT_TRUE(m_log.Contains("action-Missing-idle")) << m_log.All();
}

TEST_F(MovementChoreography, AnActionWithoutAnimationIdOrThatRefusesItsBeginLeavesTheCharacterStanding)
{
    // Refused: it never runs, and nothing plays.
    VCDravonItemAction* locked = NewAction(kBedAnimation);
    ASSERT_NE(locked, nullptr);
    // Replaced on the class, so it applies to all actions made from it. That is why it is set back
    // before the second half of the test.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("function ChoreographyAction:IsEnabled(user) return false end"));
    Arrive(locked);
    ASSERT_TRUE(FramesUntil(State::Idle));
    EXPECT_FALSE(locked->GetIsRunning());
    // The rotation is asked for and the item told before the action may refuse. OnBegin is
    // missing, because the refusal comes first.
    EXPECT_EQ(Transcript(), "GetAnimRotation/1 OnBeforeActionBegin/2");

    // Without an animation id it runs where the character stands.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("function ChoreographyAction:IsEnabled(user) return true end"));
    VCDravonItemAction* plain = NewAction("");
    ASSERT_NE(plain, nullptr);
    Arrive(plain);
    ASSERT_TRUE(FramesUntil(State::Idle));
    // Standing and using an action are not opposites here: the state is Idle while the action runs
    // on and stays current.
    EXPECT_TRUE(plain->GetIsRunning());
    EXPECT_EQ(Access::currentAction(*m_movement).Get(), plain);
}

TEST_F(MovementChoreography, ABedsActionRaisesTheSleepingStateWhileIdlingAndWhenItEnds)
{
    VCDravonItemAction* bed = NewAction(kBedAnimation, {"SleepInBed"});
    ASSERT_NE(bed, nullptr);
    bed->m_animFlagsIdle = ANIMFLAG_LOOP;
    // Any value other than the 1 expected below would do; it makes visible that the movement has
    // changed the state.
    const i32 awake = 5;
    SetDwellerState(awake);
    Arrive(bed);
    ASSERT_TRUE(FramesUntil(State::ActionIdle));
    // One more frame, so that the idle state's own step has run and not just the change into it.
    Frame();
    EXPECT_EQ(DwellerState(), 1);

    // The action ends by itself: the exit starts, still sleeping in a bed.
    SetDwellerState(awake);
    // The dweller state was set back to awake just before, so the 1 seen next comes from the
    // ending and not from the idle earlier.
    bed->Interrupt();
    Frame();
    EXPECT_EQ(Access::movementState(*m_movement), State::ActionExitStart);
    EXPECT_EQ(DwellerState(), 1);

    // An action without the tag, and a bed left for a route, say nothing.
    const struct
    {
        const char* name;
        const char* tag;
        // With 0 the character has a route to follow, with -1 it has none. The second row carries
        // the bed tag and stays quiet only because of the route.
        i32 routeIndex;
    } quiet[] = {{"no bed", "Cover", -1}, {"walking away", "SleepInBed", 0}};
    for (const auto& c : quiet)
    {
        SCOPED_TRACE(c.name);
        VCDravonItemAction* other = NewAction(kBedAnimation, {c.tag});
        ASSERT_TRUE(other->Begin(m_dweller));
        Access::currentAction(*m_movement) = other;
        Access::routeIndex(*m_movement) = c.routeIndex;
        Access::movementState(*m_movement) = State::ActionIdle;
        // Set right before the step, so whatever is read afterwards was raised by this one call.
        SetDwellerState(awake);
        Access::ExecuteState(*m_movement, kFrame);
        EXPECT_EQ(DwellerState(), awake);
        // Put back, so that the route of this row does not reach beyond it.
        Access::routeIndex(*m_movement) = -1;
    }
}

TEST_F(MovementChoreography, TheAttacksFromCoverFollowTheirAnimations)
{
    // Two actions alike in animation and tag, of which only the first is begun. The other stands
    // for an action that has stopped.
    VCDravonItemAction* running = NewAction(kCoverAnimation, {"Cover"});
    VCDravonItemAction* stopped = NewAction(kCoverAnimation, {"Cover"});
    ASSERT_TRUE(running != nullptr && stopped != nullptr);
    ASSERT_TRUE(running->Begin(m_dweller));
    enum Which
    {
        None,
        Running,
        Stopped
    };
    // Marks rows in which the newest animation is not checked, only the state.
    constexpr i32 kAny = -1;
    const i32 enter = Movement::kAnimActionAttack, end = Movement::kAnimActionAttackEnd,
              idle = Movement::kAnimActionAttackIdle, begin = Movement::kAnimActionAttackBegin,
              extra = Movement::kAnimActionExtra;
    const struct
    {
        const char* name;
        i32 state;
        Which action;
        // Sets both flags of the movement at once, that the action is cover and that it can be
        // shot from; no row tells them apart.
        bool coverAndShoot;
        // Whether the animation of the current state counts as over. The waiting rows have it
        // false and must keep their state.
        bool finished;
        const char* animation;
        const char* special;
        // Written as plain numbers, so the table also pins the values of the states. The rows that
        // wait show some of them: 18 is ActionAttackEnter, 20 is ActionAttack and 21 is
        // ActionAttackIdle.
        i32 expectedState;
        i32 expectedAnimation;
    } cases[] = {
        {"lean out waits", State::ActionAttackEnter, Running, true, false, kCoverAnimation, "", 18, kAny},
        {"lean out ends", State::ActionAttackEnter, Running, true, true, kCoverAnimation, "", 19, kAny},
        {"the shot", State::ActionAttackStart, Running, true, true, kCoverAnimation, "", 20, enter},
        {"no action to shoot from", State::ActionAttackStart, None, true, true, kCoverAnimation, "", 1, kAny},
        {"the shot plays", State::ActionAttack, Running, true, false, kCoverAnimation, "", 20, kAny},
        {"its end", State::ActionAttack, Running, true, true, kCoverAnimation, "", 23, end},
        {"no end animation", State::ActionAttack, Running, true, true, kMissingAnimation, "", 16, kAny},
        {"the action went", State::ActionAttack, None, true, true, kCoverAnimation, "", 1, kAny},
        {"leaned out", State::ActionAttackIdle, Running, true, false, kCoverAnimation, "", 21, kAny},
        {"leaned out, it stopped", State::ActionAttackIdle, Stopped, true, false, kCoverAnimation, "", 26,
         kAny},
        {"leaned out, a special one", State::ActionAttackIdle, Running, true, false, kCoverAnimation, "idle",
         29, extra},
        {"leaned out, no action", State::ActionAttackIdle, None, true, false, kCoverAnimation, "", 26, kAny},
        {"into the lean idle", State::ActionAttackIdleStart, Running, true, true, kCoverAnimation, "", 21,
         idle},
        {"no action to lean from", State::ActionAttackIdleStart, None, true, true, kCoverAnimation, "", 1,
         kAny},
        {"the end ends", State::ActionAttackEnd, Running, true, true, kCoverAnimation, "", 16, kAny},
        {"lean in again", State::ActionAttackBegin, Running, true, true, kCoverAnimation, "", 22, begin},
        {"a cover that cannot shoot", State::ActionAttackBegin, Running, false, true, kCoverAnimation, "", 16,
         kAny},
        {"an action that stopped", State::ActionAttackBegin, Stopped, true, true, kCoverAnimation, "", 1,
         kAny},
        {"ready to lean out", State::ActionAttackReady, Running, true, true, kCoverAnimation, "", 18, begin},
        {"ready, no animation", State::ActionAttackReady, Running, true, true, kMissingAnimation, "", 16,
         kAny},
        {"ready, no cover", State::ActionAttackReady, None, false, true, kCoverAnimation, "", 16, kAny},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts the row with a known newest animation. An attack animation left from the row
        // before could otherwise be taken for one that this row had to start.
        Access::PlayIdleAnimation(*m_movement, true, false);
        Access::currentAction(*m_movement) = c.action == Running   ? running
                                             : c.action == Stopped ? stopped
                                                                   : nullptr;
        running->m_specialAnimation = NameString(c.special);
        Access::actionIsCover(*m_movement) = c.coverAndShoot;
        Access::actionCanShoot(*m_movement) = c.coverAndShoot;
        Access::actionAnimationName(*m_movement) = NameString(c.animation);
        Access::shotOccurred(*m_movement) = false;
        Access::routeIndex(*m_movement) = -1;
        Access::movementState(*m_movement) = c.state;
        // Set after the idle has been started above, so that the row's own value is what the state
        // step sees.
        if (c.finished)
            Access::animationEvents(*m_movement).MarkFinishedWithoutAnimation();
        else
            Access::animationEvents(*m_movement).Reset();
        // One call, so each row describes exactly one transition; a chain of states needs one row
        // for each link.
        Access::ExecuteState(*m_movement, kFrame);
        EXPECT_EQ(Access::movementState(*m_movement), c.expectedState);
        if (c.expectedAnimation != kAny)
            EXPECT_EQ(NewestAnimationId(), c.expectedAnimation);
        // Checked in all rows, so it also shows that no other state fires: the shot falls on
        // entering the attack, and only if there is an action to shoot from.
        EXPECT_EQ(Access::shotOccurred(*m_movement), c.state == State::ActionAttackStart && c.action != None);
    }
}

TEST_F(MovementChoreography, AFollowingActionOfTheSameItemIsTakenStraightAfterTheExit)
{
    VCDravonItemAction* first = NewAction(kMissingAnimation);
    VCDravonItemAction* second = NewAction(kBedAnimation, {"Second"});
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // The follower is looked up by tag among the actions of the same item, which is why both are
    // made on the one owner.
    first->m_followingActionTag = NameString("Second");
    ASSERT_TRUE(first->Begin(m_dweller));
    // Written straight into the field, since the test starts in the middle of the choreography
    // with the action already running and no arrival before it.
    Access::currentAction(*m_movement) = first;
    Access::actionAnimationName(*m_movement) = NameString(kMissingAnimation);
    Access::movementState(*m_movement) = State::ActionExitStart;
    Transcript();

    // The missing exit counts as played: the following action is pending
    // and approached where the character stands.
    ASSERT_TRUE(FramesUntil(State::ActionApproach, 3));
    EXPECT_EQ(Access::pendingAction(*m_movement).Get(), second);
    // The follower belongs to the same item, so there is nothing to walk and the approach starts
    // from where the character stands.
    EXPECT_TRUE(Access::route(*m_movement).IsEmpty());
    Frame();
    EXPECT_EQ(Access::currentAction(*m_movement).Get(), second);
    EXPECT_FALSE(first->GetIsRunning());
    EXPECT_STREQ(Access::actionAnimationName(*m_movement).c_str(), kBedAnimation);
    // The hooks of both actions in one line: the first ends its last animation and is interrupted,
    // without arguments, before the second is asked for its yaw. The two therefore never run at
    // the same time.
    EXPECT_EQ(Transcript(), "OnAfterLastAnimation/1 OnInterrupt/0 GetAnimRotation/1 OnBeforeActionBegin/2");
    ASSERT_TRUE(FramesUntil(State::ActionIdle));
    EXPECT_TRUE(second->GetIsRunning());

    // A tag no action carries ends the exit as without one.
    VCDravonItemAction* lonely = NewAction(kMissingAnimation);
    lonely->m_followingActionTag = NameString("Nobody");
    Access::currentAction(*m_movement) = lonely;
    Access::actionAnimationName(*m_movement) = NameString(kMissingAnimation);
    Access::movementState(*m_movement) = State::ActionExitStart;
    // Three frames are enough, because the missing exit animation costs no time. A longer wait
    // would hide a state that hangs.
    ASSERT_TRUE(FramesUntil(State::Idle, 3));
    EXPECT_EQ(Access::currentAction(*m_movement).Get(), nullptr);
}

TEST_F(MovementChoreography, WhatFollowsAnExitDependsOnTheRouteThePendingStateAndTheDepth)
{
    const struct
    {
        const char* name;
        // Becomes the character's y. A depth of 0.05 still counts as on the graph and 1.0 does
        // not, so the limit lies between the two.
        float depth;
        i32 pendingState;
        bool keepAction;
        // In the second row there is a pending action too, and the character still ends up
        // standing: the depth is what decides.
        bool withPendingAction;
        i32 expectedState;
        bool keepsCurrent;
    } cases[] = {
        {"on the graph the stop tries the pending action", 0.05f, State::None, false, true,
         State::ActionApproach, false},
        {"off the graph the character just stands", 1.0f, State::None, false, true, State::Idle, false},
        {"a pending state is a route start", 0.0f, State::Walk, false, false, State::RouteStart, false},
        {"a kept action stays current", 0.0f, State::None, true, false, State::Idle, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        VCDravonItemAction* action = NewAction(kMissingAnimation);
        VCDravonItemAction* next = NewAction(kMissingAnimation);
        ASSERT_TRUE(action->Begin(m_dweller));
        Vector position = m_dweller->GetGlobalPosition();
        position.y = c.depth;
        m_dweller->SetGlobalPosition(position);
        Access::currentAction(*m_movement) = action;
        Access::pendingAction(*m_movement) = c.withPendingAction ? next : nullptr;
        Access::exactActionPosition(*m_movement) = false;
        Access::pendingMovementState(*m_movement) = c.pendingState;
        Access::keepActionAfterRoute(*m_movement) = c.keepAction;
        Access::requestStored(*m_movement) = false;
        // Cleared first, so that the value of true expected afterwards must come from the exit,
        // whichever way it goes on.
        Access::standingStart(*m_movement) = false;
        Access::movementState(*m_movement) = State::ActionExit;
        // Makes the exit animation count as over, so a single step takes the decision about what
        // comes next.
        Access::animationEvents(*m_movement).MarkFinishedWithoutAnimation();
        Access::ExecuteState(*m_movement, kFrame);
        EXPECT_EQ(Access::movementState(*m_movement), c.expectedState);
        EXPECT_EQ(Access::currentAction(*m_movement).Get(), c.keepsCurrent ? action : nullptr);
        EXPECT_TRUE(Access::standingStart(*m_movement));
        // What a row leaves pending or kept would steer the next one, so it is all cleared here
        // and not left to the test access to undo.
        Access::SetCurrentAction(*m_movement, nullptr);
        Access::pendingAction(*m_movement) = nullptr;
        Access::keepActionAfterRoute(*m_movement) = false;
        Access::pendingMovementState(*m_movement) = State::None;
    }

    // A stored request with no way to walk ends standing, not waiting for
    // an exit that already ended.
    Access::requestStored(*m_movement) = true;
    Access::movementState(*m_movement) = State::ActionExit;
    Access::animationEvents(*m_movement).MarkFinishedWithoutAnimation();
    Access::ExecuteState(*m_movement, kFrame);
    EXPECT_EQ(Access::movementState(*m_movement), State::Idle);
    // The stored request is used up even though it led nowhere; left set, it would be tried again
    // after the next exit.
    EXPECT_FALSE(Access::requestStored(*m_movement));
}

TEST_F(MovementChoreography, AnActionThatDiesUnderItsEnterOrExtraAnimationIsLeft)
{
    VCDravonItemAction* action = NewAction(kBedAnimation);
    ASSERT_NE(action, nullptr);
    Arrive(action);
    ASSERT_TRUE(FramesUntil(State::ActionEnter));
    // Destroys the item together with its actions, so the movement's handle to the current action
    // becomes empty. The local pointer must not be used from here on.
    m_owner.reset();
    Frame();
    EXPECT_EQ(Access::movementState(*m_movement), State::ActionExit) << "the enter animation is ended";
    ASSERT_TRUE(FramesUntil(State::Idle, 40));

    // Still without a current action, the extra animation is the second state in which its loss
    // has to be noticed. It leads to the start of the exit, whereas the enter state goes directly
    // to the exit itself.
    Access::movementState(*m_movement) = State::ActionExtraAnimation;
    Access::ExecuteState(*m_movement, kFrame);
    EXPECT_EQ(Access::movementState(*m_movement), State::ActionExitStart);
}

TEST_F(MovementChoreography, AHitReactionInAnActionEndsBackInItsIdleOrStanding)
{
    VCDravonItemAction* wall = NewAction(kBedAnimation, {"Cover"});
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(wall->Begin(m_dweller));
    // Paused as it would be during a reaction, so that the end of the reaction has something to
    // resume.
    wall->SetPaused(true);
    Access::currentAction(*m_movement) = wall;
    Access::actionAnimationName(*m_movement) = NameString(kBedAnimation);
    Access::hitReactionActive(*m_movement) = true;
    Access::movementState(*m_movement) = State::ShotReaction;
    // Not finished yet, so the first step must change nothing: neither the state nor the pause may
    // end early.
    Access::animationEvents(*m_movement).Reset();
    Access::ExecuteState(*m_movement, kFrame);
    EXPECT_EQ(Access::movementState(*m_movement), State::ShotReaction) << "the reaction still plays";

    Access::animationEvents(*m_movement).MarkFinishedWithoutAnimation();
    Access::ExecuteState(*m_movement, kFrame);
    EXPECT_EQ(Access::movementState(*m_movement), State::ActionIdle);
    EXPECT_FALSE(wall->IsPaused());
    EXPECT_FALSE(Access::hitReactionActive(*m_movement));
    EXPECT_EQ(NewestAnimationId(), static_cast<i32>(Movement::kAnimActionIdle));

    // The same ending with no action to return to; now the character goes to the plain idle, and
    // the reaction flag must be cleared on this path as well.
    Access::SetCurrentAction(*m_movement, nullptr);
    Access::hitReactionActive(*m_movement) = true;
    Access::movementState(*m_movement) = State::ShotReaction;
    Access::animationEvents(*m_movement).MarkFinishedWithoutAnimation();
    Access::ExecuteState(*m_movement, kFrame);
    EXPECT_EQ(Access::movementState(*m_movement), State::Idle);
    EXPECT_FALSE(Access::hitReactionActive(*m_movement));
}

TEST_F(MovementChoreography, AnOverlongAnimationIdIsCutAndLogged)
{
    // Together with the text put around an id, as in "action-Missing-exit", 300 characters are
    // well over the limit of 255. The cut takes the ending away, so no animation can match.
    const std::string longId(300, 'x');
    Access::actionAnimationName(*m_movement) = NameString(longId.c_str());
    Access::movementState(*m_movement) = State::ActionExitStart;
    Access::ExecuteState(*m_movement, kFrame);
    EXPECT_EQ(Access::movementState(*m_movement), State::ActionExit);
    EXPECT_TRUE(m_log.Contains("action animation name cut to 255 characters")) << m_log.All();
    // This keeps the exit from waiting for ever: the start has failed, so it counts as finished
    // and the next step can leave the state.
    EXPECT_TRUE(Access::animationEvents(*m_movement).IsFinished()) << "the cut name is not found";
}
