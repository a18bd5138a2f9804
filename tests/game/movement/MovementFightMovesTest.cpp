/*
 * Drives the movement component through the events of a fight and checks, frame by frame, its
 * state, the animation on the body and how far it may slide. The fixture adds an opponent entity
 * whose component answers the question for a walkable path with numbers the tests choose, so both
 * sides of a slide are under control. A test spawns a walker facing a given way, sends it an event
 * or sets its inner state through Access, then runs frames until the state changes. In the tests
 * that loop over spawned walkers, a finished walker is moved away and dropped from m_walkers
 * before the next case. Frames are counted with an upper limit, so a state that never comes fails
 * the test instead of hanging it.
 */
#include "game/movement/RouteWalkFixture.h"

#include "game/characters/DravonCloseCombatStateInfo.h"
#include "game/entities/DravonComponent.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonMovementOccupancy.h"
#include "game/movement/DravonPushAfterShotRecord.h"
#include "game/movement/DravonWalkablePathQuery.h"
#include "game/shelter/FloorArea.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/templates/MeshTemplate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// The body movements of a fight on the two-storey graph (ground floor G0 to
// G8 along x; G5 a closed door, so the ground ends there): close combat and
// its outcomes with a recording opponent, the retreat and push-back after
// it, a shot's push-back, being pulled up or pushed down, and the fall of
// the dying.

namespace
{
using State = DravonMovementState::Value;

// The opponent of a close combat as the movement sees it: it answers how
// far it can slide along the direction asked, and keeps the questions.
class RecordingOpponentWay : public DravonComponent
{
public:
    // The subscription is made in the constructor, so it is in place before AddComponent attaches
    // the component; a host delivers to a component the events it subscribed to.
    RecordingOpponentWay() { SubscribeTo(DRAVON_EVENT_CHECKIFWALKABLEPATHEXISTS); }

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override
    {
        (void)host;
        (void)result;
        if (eventId != DRAVON_EVENT_CHECKIFWALKABLEPATHEXISTS || payload == nullptr)
            return;
        auto* query = static_cast<DravonWalkablePathQuery*>(payload);
        // The copy is taken before the answer is written, so Questions keeps the record as the
        // asker filled it (Steps, Direction), while the asker reads StepsDone and Distance from
        // the same record afterwards.
        Questions.push_back(*query);
        query->StepsDone = StepsDone;
        query->Distance = Distance;
    }

    // By default the opponent has more room than any fighter here finds on the ground (at most 3
    // steps), so the fighter's own way decides the slide until a case lowers these values.
    i32 StepsDone = 4;
    float Distance = 10.0f;
    // Grows by one for each question and is not emptied by the component; a test that counts
    // questions per case has to clear it first.
    std::vector<DravonWalkablePathQuery> Questions;
};

class MovementFightMoves : public RouteWalkFixture
{
protected:
    void SetUp() override
    {
        RouteWalkFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be asked for here before anything is built on a half-made fixture. m_opponent then
        // stays null, which the reset in TearDown accepts.
        if (HasFatalFailure())
            return;
        m_opponent = std::make_unique<DravonGameEntity>();
        // The plain pointer is kept beside the entity so that cases can change the answers and
        // read the questions; the fixture itself does not delete it.
        m_opponentWay = new RecordingOpponentWay();
        m_opponent->AddComponent(m_opponentWay);
    }

    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the opponent was made after the base fixture's
        // world and goes before it.
        m_opponent.reset();
        RouteWalkFixture::TearDown();
    }

    // One frame: the walkers' movements, then their bodies' animations.
    void Frame(float seconds = kFrame)
    {
        Step(seconds);
        for (const Walker& walker : m_walkers)
            walker.entity->GetCollidableChild()->Animate();
    }
    // Frames until `done` holds (asked before each frame), at most
    // `maxFrames`.
    bool FrameUntil(const std::function<bool()>& done, i32 maxFrames, float seconds = kFrame)
    {
        // A condition that already holds costs no frame, and the question after the loop catches
        // one that comes true in the last frame: with maxFrames 20 there are up to 21 questions
        // for 20 frames.
        for (i32 frame = 0; frame < maxFrames; ++frame)
        {
            if (done())
                return true;
            Frame(seconds);
        }
        return done();
    }

    // A dweller on `node` facing `yaw` (0: +x, 180: -x).
    Walker SpawnFacing(i32 node, float yaw)
    {
        // The yaw is set without a turn, so no interpolation is running when the test begins. A
        // failed spawn is handed back as it is, which is why the tests assert on walker.movement
        // before using it.
        Walker walker = SpawnAtNode(node);
        if (walker.entity != nullptr)
            Access::SetYawAtOnce(*walker.movement, yaw);
        return walker;
    }
    // Where the yaw turns to (where it stands without a turn).
    static float TurnTargetOf(const Walker& walker)
    {
        const InterpolatedFloat& yaw = Access::yawInterpolator(*walker.movement);
        // std::fmod keeps the sign of its argument, so two full turns are added first: -90 becomes
        // 630 and then 270, and 360 becomes 0. This brings any yaw from -720 up into the range
        // from 0 to below 360.
        return std::fmod((yaw.IsActive() ? yaw.GetTo() : yaw.GetCurrentValue()) + 720.0f, 360.0f);
    }
    static float YawOf(const Walker& walker)
    {
        // Reads the rotation the entity really has now, whereas TurnTargetOf reads the
        // interpolator; during a turn the two differ.
        return std::fmod(walker.entity->GetGlobalRotation().z + 720.0f, 360.0f);
    }

    // The animation the movement played last on the walker's body, and its
    // start request.
    static BaseAnimation* Playing(const Walker& walker)
    {
        MeshEntity* body = walker.entity->GetCollidableChild();
        return body != nullptr ? NewestRootAnimation(*body) : nullptr;
    }
    // Whether the animation played last is the body's `name`.
    static bool IsPlaying(const Walker& walker, const char* name)
    {
        MeshEntity* body = walker.entity->GetCollidableChild();
        BaseAnimation* animation = Playing(walker);
        const MeshTemplate* source = body != nullptr ? MeshTemplate::Of(body->GetAnimationSourceTemplate()) : nullptr;
        if (animation == nullptr || source == nullptr)
            return false;
        // Names are compared through their index: the name is looked up under the body's animation
        // preset in its source template, and the index found is compared with that of the newest
        // animation. An unknown name gives a negative index and counts as not playing, so a
        // misspelt name cannot match.
        const i32 index = source->FindAnimationIndexQuiet(name, body->GetAnimationPresetName().GetText());
        return index >= 0 && animation->GetParams().AnimationIndex == index;
    }
    static u32 PlayingFlags(const Walker& walker)
    {
        BaseAnimation* animation = Playing(walker);
        // Without an animation the flags read as 0, so a check that a flag is absent also passes
        // when nothing plays. The tests therefore check IsPlaying beside such a flag.
        return animation != nullptr ? animation->GetParams().Flags : 0u;
    }

    // Starts close combat as the fighting does: the walker stays where it
    // stands and faces along `facingX`.
    void EnterCloseCombat(const Walker& walker, i32 kind, bool winner, float facingX)
    {
        // The spot is the walker's own position, so the start leaves it nothing but the turn. The
        // kind goes into Mode and chooses what follows: 0 plays a win or lose animation, 1 gives
        // way first and then plays the outcome, while 2, 3 and 7 play no outcome animation here.
        DravonCloseCombatStateInfo info;
        info.Opponent = m_opponent.get();
        info.Spot = walker.entity->GetGlobalPosition();
        info.Facing = Vector(facingX, 0.0f, 0.0f, 0.0f);
        info.Winner = winner;
        info.Mode = kind;
        walker.entity->SendGameEvent(DRAVON_EVENT_ENTERCLOSECOMBATSTATE, &info, true);
    }

    std::unique_ptr<DravonGameEntity> m_opponent;
    RecordingOpponentWay* m_opponentWay = nullptr;
};
} // namespace

TEST_F(MovementFightMoves, CloseCombatOutcomesSlideAsFarAsBothFightersCan)
{
    const struct
    {
        const char* what;
        i32 node;
        i32 kind;
        bool winner;
        i32 opponentSteps;
        float opponentDistance;
        // Null marks the kinds for which the movement plays no outcome; for them sliding is
        // expected to be off whatever the slide column says.
        const char* animation;
        // Expected twice: as the direction the opponent is asked about and as the direction kept
        // for the fighter's own slide.
        float direction;
        // The shorter of the two ways. In the first row the ground allows 3.0 and the opponent
        // 1.5, giving 1.5; in the second the opponent's 10.0 leaves the ground's 3.0. An opponent
        // with 0 steps gives 0.0 even though its distance says 10.0.
        float slide;
    } cases[] = {
        // From G1 the ground goes on 3 steps along +x (to G4) and 1 along -x.
        {"winner, both have room: the shorter way", 1, 0, true, 4, 1.5f, "battle-win", 1.0f, 1.5f},
        {"winner, the opponent's way is longer", 1, 0, true, 4, 10.0f, "battle-win", 1.0f, 3.0f},
        {"loser slides back", 1, 0, false, 4, 10.0f, "battle-lose", -1.0f, 1.0f},
        {"the opponent has no room", 1, 0, true, 0, 10.0f, "battle-win", 1.0f, 0.0f},
        {"no room behind the loser", 0, 0, false, 4, 10.0f, "battle-lose", -1.0f, 0.0f},
        {"no room before the winner (a closed door)", 4, 0, true, 4, 10.0f, "battle-win", 1.0f, 0.0f},
        {"a backstab's victim slides back", 1, 2, false, 4, 10.0f, nullptr, -1.0f, 1.0f},
        {"an attack from behind's defender does not", 1, 3, false, 4, 10.0f, nullptr, 1.0f, 3.0f},
        {"a kind without an outcome", 1, 7, true, 4, 10.0f, nullptr, 1.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Walker walker = SpawnFacing(G[c.node], 0.0f);
        ASSERT_NE(walker.movement, nullptr);
        m_opponentWay->StepsDone = c.opponentSteps;
        m_opponentWay->Distance = c.opponentDistance;
        // The opponent is shared by all cases, so without this the count of one question would
        // fail from the second case on.
        m_opponentWay->Questions.clear();

        EnterCloseCombat(walker, c.kind, c.winner, 1.0f);
        EXPECT_EQ(StateOf(walker), State::CloseCombatStart);
        EXPECT_TRUE(Access::hitReactionActive(*walker.movement));
        // The turn to the opponent takes 0.2 s; then the outcome.
        ASSERT_TRUE(FrameUntil([&] { return StateOf(walker) == State::CloseCombatAttack; }, 20));

        // The opponent is asked once, when the outcome begins, and for 4 steps whether the fighter
        // wins or loses. The size is asserted fatally because the next lines index the first
        // question.
        ASSERT_EQ(m_opponentWay->Questions.size(), 1u);
        EXPECT_EQ(m_opponentWay->Questions[0].Steps, 4);
        EXPECT_FLOAT_EQ(m_opponentWay->Questions[0].Direction.x, c.direction);
        EXPECT_FLOAT_EQ(Access::slideDirection(*walker.movement).x, c.direction);
        EXPECT_TRUE(Access::rotationSetExternally(*walker.movement));
        const bool slides = c.slide > 0.0f;
        // Sliding needs both room and an outcome animation.
        EXPECT_EQ(Access::sliding(*walker.movement), slides && c.animation != nullptr);
        if (c.animation != nullptr)
        {
            EXPECT_TRUE(IsPlaying(walker, c.animation));
            EXPECT_EQ(Playing(walker)->GetParams().Id, static_cast<i32>(Movement::kAnimCloseCombatOutcome));
            EXPECT_NE(PlayingFlags(walker) & ANIMFLAG_ROTATIONDRIVE, 0u);
            // Without room the outcome still plays and still drives the rotation, but it is not
            // given the position, so the fighter stays on its spot.
            EXPECT_EQ((PlayingFlags(walker) & ANIMFLAG_POSITIONDRIVE) != 0, slides);
            if (slides)
                EXPECT_NEAR(Access::slideRemaining(*walker.movement), c.slide, 1e-4f);
            // The outcome ends with its animation: the fighter stands.
            ASSERT_TRUE(FrameUntil([&] { return StateOf(walker) == State::Idle; }, 60));
            EXPECT_FALSE(Access::rotationSetExternally(*walker.movement));
        }
        else
        {
            // Nothing plays, nothing ends the outcome: the close combat's end
            // does.
            Frame();
            // Two frames show that the state holds by itself; it takes the event that leaves close
            // combat to bring the fighter back to Idle.
            Frame();
            EXPECT_EQ(StateOf(walker), State::CloseCombatAttack);
            walker.entity->SendGameEvent(DRAVON_EVENT_LEAVECLOSECOMBATSTATE, nullptr, true);
            EXPECT_EQ(StateOf(walker), State::Idle);
        }
        // G8 lies beyond the closed door, so the finished fighter no longer stands on the stretch
        // from G0 to G4 that the next case measures. Clearing the list also takes it out of the
        // loop that animates bodies in Frame.
        walker.entity->SetGlobalPosition(PositionOf(G[8]));
        m_walkers.clear();
    }
}

// A push combat has two phases with opposite directions: the later winner first yields along -x in
// the losing push animation and then wins along +x, and the loser does the reverse. It starts at
// G2 because there are two free steps on either side, so both phases can slide.
TEST_F(MovementFightMoves, APushCombatGivesWayFirstThenPlaysItsOutcome)
{
    const struct
    {
        bool winner;
        const char* push;
        float pushDirection;
        const char* outcome;
        float outcomeDirection;
    } cases[] = {
        {true, "battle-push-lose", -1.0f, "battle-win", 1.0f},
        {false, "battle-push-win", 1.0f, "battle-lose", -1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.winner ? "winner" : "loser");
        const Walker walker = SpawnFacing(G[2], 0.0f);
        ASSERT_NE(walker.movement, nullptr);
        m_opponentWay->Questions.clear();
        EnterCloseCombat(walker, 1, c.winner, 1.0f);
        ASSERT_TRUE(FrameUntil([&] { return StateOf(walker) == State::CloseCombatPush; }, 20));
        EXPECT_TRUE(IsPlaying(walker, c.push));
        EXPECT_FLOAT_EQ(Access::slideDirection(*walker.movement).x, c.pushDirection);
        EXPECT_TRUE(Access::sliding(*walker.movement));

        ASSERT_TRUE(FrameUntil([&] { return StateOf(walker) == State::CloseCombatAttack; }, 60));
        EXPECT_TRUE(IsPlaying(walker, c.outcome));
        EXPECT_FLOAT_EQ(Access::slideDirection(*walker.movement).x, c.outcomeDirection);
        // One question for the push and one for the outcome: the way is measured anew when the
        // direction turns round, and the second question carries the outcome's direction.
        ASSERT_EQ(m_opponentWay->Questions.size(), 2u);
        EXPECT_FLOAT_EQ(m_opponentWay->Questions[1].Direction.x, c.outcomeDirection);
        ASSERT_TRUE(FrameUntil([&] { return StateOf(walker) == State::Idle; }, 60));
        walker.entity->SetGlobalPosition(PositionOf(G[8]));
        m_walkers.clear();
    }
}

TEST_F(MovementFightMoves, TheApproachSlidesIntoPlaceWhileTurning)
{
    const Walker walker = SpawnFacing(G[1], 0.0f);
    ASSERT_NE(walker.movement, nullptr);
    DravonCloseCombatStateInfo info;
    info.Opponent = m_opponent.get();
    info.Spot = PositionOf(G[2]);
    info.Facing = Vector(-1.0f, 0.0f, 0.0f, 0.0f);
    info.Mode = 0;
    walker.entity->SendGameEvent(DRAVON_EVENT_ENTERCLOSECOMBATSTATE, &info, true);
    // This frame takes the fighter into the approach without using up any of the 0.2 s turn. That
    // is why the 0.1 s after it is exactly half: from x = 1 towards x = 2 it stands at 1.5.
    Frame(0.05f);
    EXPECT_EQ(StateOf(walker), State::CloseCombatApproach);
    EXPECT_FLOAT_EQ(Access::closeCombatFrom(*walker.movement).x, PositionOf(G[1]).x);
    // Half the turn, half the way.
    Frame(0.1f);
    EXPECT_NEAR(walker.entity->GetGlobalPosition().x, 1.5f, 1e-3f);
    ASSERT_TRUE(FrameUntil([&] { return StateOf(walker) == State::CloseCombatAttack; }, 10, 0.05f));
    EXPECT_NEAR(walker.entity->GetGlobalPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(YawOf(walker), 180.0f, 1e-3f);
}

// Each dx is measured from the start, not from the move before. Along -x with 1.0 left, going to
// -0.4 leaves 0.6; coming back to -0.2 gives 0.2 back, so 0.8; going on to -1.2 covers 1.0 more,
// which uses up the rest and ends the slide. The last position has to follow every step for these
// sums to hold.
TEST_F(MovementFightMoves, TheDirectedSlideCountsMovesAgainstItsDirectionAsWayBack)
{
    const Walker walker = SpawnFacing(G[1], 0.0f);
    ASSERT_NE(walker.movement, nullptr);
    Movement& m = *walker.movement;
    const Vector start = walker.entity->GetGlobalPosition();
    Access::sliding(m) = true;
    Access::slideRemaining(m) = 1.0f;
    Access::slideLastPosition(m) = start;
    Access::slideDirection(m) = Vector(-1.0f, 0.0f, 0.0f, 0.0f);
    // It has to differ from 0, so that the check after the loop can show that the slide's end
    // cleared it.
    Access::shotReactionKind(m) = 11;
    const struct
    {
        float dx;
        float remaining;
        bool sliding;
    } moves[] = {{-0.4f, 0.6f, true}, {-0.2f, 0.8f, true}, {-1.2f, 0.0f, false}};
    for (const auto& move : moves)
    {
        walker.entity->SetGlobalPosition(Vector(start.x + move.dx, start.y, start.z, 1.0f));
        Access::StepDirectedSlide(m);
        EXPECT_EQ(Access::sliding(m), move.sliding);
        if (move.sliding)
            EXPECT_NEAR(Access::slideRemaining(m), move.remaining, 1e-5f);
    }
    EXPECT_EQ(Access::shotReactionKind(m), 0);
}

TEST_F(MovementFightMoves, AfterCloseCombatTheWinnerRetreatsAndTheLoserIsPushedBack)
{
    const struct
    {
        const char* what;
        i32 node;
        float yaw;
        bool pushedBack;
        const char* animation;
        float slide;
        const char* idle;
    } cases[] = {
        // Facing +x, back is -x: from G2 two steps to G0; a retreat takes
        // at most 2.
        {"retreat", 2, 0.0f, false, "battle-retreat", 2.0f, "battle-idle-winner"},
        // Facing -x from G1, back is +x: three steps to the closed door; a
        // push-back would take 4.
        {"pushed back", 1, 180.0f, true, "battle-pushback", 3.0f, "battle-idle-loser"},
        {"pushed back against the wall", 0, 0.0f, true, "battle-pushback", 0.0f, "battle-idle-loser"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Walker walker = SpawnFacing(G[c.node], c.yaw);
        ASSERT_NE(walker.movement, nullptr);
        // The payload is a single byte: 1 for the loser who is pushed back, 0 for the winner who
        // retreats. The movement keeps the opposite in closeCombatWinner, which later decides
        // between the two idle animations.
        u8 pushedBack = c.pushedBack ? 1 : 0;
        walker.entity->SendGameEvent(DRAVON_EVENT_PUSHAFTERCLOSECOMBAT, &pushedBack, true);
        EXPECT_EQ(StateOf(walker), State::CloseCombatRetreat);
        EXPECT_EQ(Access::closeCombatWinner(*walker.movement), !c.pushedBack);
        EXPECT_TRUE(IsPlaying(walker, c.animation));
        EXPECT_EQ(Playing(walker)->GetParams().Id, static_cast<i32>(Movement::kAnimHitReaction));
        // Against the wall the push-back still plays and still ends in the loser's idle; what is
        // missing is the slide and the animation's hold on the position.
        EXPECT_EQ(Access::sliding(*walker.movement), c.slide > 0.0f);
        EXPECT_EQ((PlayingFlags(walker) & ANIMFLAG_POSITIONDRIVE) != 0, c.slide > 0.0f);
        if (c.slide > 0.0f)
            EXPECT_NEAR(Access::slideRemaining(*walker.movement), c.slide, 1e-4f);

        ASSERT_TRUE(FrameUntil([&] { return StateOf(walker) == State::Idle; }, 60));
        EXPECT_TRUE(IsPlaying(walker, c.idle));
        EXPECT_NE(PlayingFlags(walker) & ANIMFLAG_LOOP, 0u);
        walker.entity->SetGlobalPosition(PositionOf(G[8]));
        m_walkers.clear();
    }
    // Walking characters are not pushed.
    const Walker walking = SpawnFacing(G[3], 0.0f);
    ASSERT_NE(walking.movement, nullptr);
    Access::movementState(*walking.movement) = State::Walk;
    // Set to true beforehand because a push that was carried out would make the character the
    // loser; finding it still true shows that the event was ignored as a whole, not just its
    // change of state.
    Access::closeCombatWinner(*walking.movement) = true;
    u8 pushedBack = 1;
    walking.entity->SendGameEvent(DRAVON_EVENT_PUSHAFTERCLOSECOMBAT, &pushedBack, true);
    EXPECT_EQ(StateOf(walking), State::Walk);
    EXPECT_TRUE(Access::closeCombatWinner(*walking.movement));
}

TEST_F(MovementFightMoves, AShotThrowsTheBodyAlongXAndTurnsItBack)
{
    const struct
    {
        const char* what;
        i32 node;
        float yaw;
        const char* animation;
        bool slides;
        // The yaw along x on the side the character faces: 100 degrees points slightly to -x and
        // becomes 180, while 359 points to +x and becomes 0. The snap depends on the slide, so
        // without room the yaw stays 100.
        float snapped;
    } cases[] = {
        // Facing about -x (100 degrees), back is +x: three steps from G1.
        {"thrown back, snapped to 180", 1, 100.0f, "hit-reaction", true, 180.0f},
        // A "back" reaction throws it the other way: one step to G0.
        {"thrown forwards", 1, 100.0f, "hit-reaction-back", true, 180.0f},
        {"no room: no slide, no snap", 0, 100.0f, "hit-reaction-back", false, 100.0f},
        {"snapped to 0", 2, 269.0f + 90.0f, "hit-reaction", true, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Walker walker = SpawnFacing(G[c.node], c.yaw);
        ASSERT_NE(walker.movement, nullptr);
        DravonPushAfterShotRecord push;
        push.Animation = NameString(c.animation);
        push.FollowState = 0;
        walker.entity->SendGameEvent(DRAVON_EVENT_PUSHAFTERSHOT, &push, true);
        EXPECT_EQ(StateOf(walker), State::ShotPushback);
        EXPECT_TRUE(Access::hitReactionActive(*walker.movement));
        EXPECT_TRUE(IsPlaying(walker, c.animation));
        EXPECT_EQ(Access::sliding(*walker.movement), c.slides);
        EXPECT_EQ((PlayingFlags(walker) & ANIMFLAG_POSITIONDRIVE) != 0, c.slides);
        // Set back at once, and turned to the snapped yaw over 0.4 s.
        EXPECT_NEAR(YawOf(walker), std::fmod(c.yaw, 360.0f), 1e-3f);
        // The turn runs even when there is nothing to snap; its target is then the yaw the
        // character already has.
        const InterpolatedFloat& turn = Access::yawInterpolator(*walker.movement);
        EXPECT_TRUE(turn.IsActive());
        EXPECT_FLOAT_EQ(turn.GetDuration(), 0.4f);
        EXPECT_NEAR(std::fmod(turn.GetTo() + 720.0f, 360.0f), c.snapped, 1e-3f);

        // FollowState 0: the reaction ends standing.
        ASSERT_TRUE(FrameUntil([&] { return StateOf(walker) != State::ShotPushback; }, 60));
        EXPECT_EQ(StateOf(walker), State::Idle);
        EXPECT_FALSE(Access::hitReactionActive(*walker.movement));
        EXPECT_EQ(Access::shotReactionKind(*walker.movement), 0);
        walker.entity->SetGlobalPosition(PositionOf(G[8]));
        m_walkers.clear();
    }
}

TEST_F(MovementFightMoves, AShotReactionEndsAsItsRecordAsks)
{
    // Turning in place: back to the yaw remembered at the push.
    const Walker turning = SpawnFacing(G[1], 100.0f);
    ASSERT_NE(turning.movement, nullptr);
    DravonPushAfterShotRecord push;
    push.Animation = NameString("hit-reaction");
    // FollowState is kept as the reaction's kind until the reaction ends, and then says what comes
    // next. The queued yaw is the snapped 180, not the 100 the character had when it was hit, so
    // the turn ends along x.
    push.FollowState = State::TurnInPlace;
    turning.entity->SendGameEvent(DRAVON_EVENT_PUSHAFTERSHOT, &push, true);
    EXPECT_EQ(Access::shotReactionKind(*turning.movement), State::TurnInPlace);
    EXPECT_NEAR(Access::queuedTurnYaw(*turning.movement), 180.0f, 1e-3f);
    ASSERT_TRUE(FrameUntil([&] { return StateOf(turning) != State::ShotPushback; }, 60));
    EXPECT_EQ(Access::shotReactionKind(*turning.movement), 0);
    EXPECT_NEAR(TurnTargetOf(turning), 180.0f, 1e-3f);
    m_walkers.clear();

    // The character's own shot has fired: no hit reaction is marked.
    const Walker shooter = SpawnFacing(G[3], 0.0f);
    ASSERT_NE(shooter.movement, nullptr);
    // The push itself goes ahead as usual; this flag changes nothing but the mark of the hit
    // reaction.
    Access::shotOccurred(*shooter.movement) = true;
    push.FollowState = 0;
    shooter.entity->SendGameEvent(DRAVON_EVENT_PUSHAFTERSHOT, &push, true);
    EXPECT_EQ(StateOf(shooter), State::ShotPushback);
    EXPECT_FALSE(Access::hitReactionActive(*shooter.movement));

    // With an action current, the action takes the character back when the
    // reaction ends: its pause is lifted, nothing else.
    DravonItemEntity owner;
    VCDravonItemAction action(&owner, "NoScriptAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    action.SetPaused(true);
    // Set after the push, while the reaction is running. When it ends, the movement lifts the
    // pause and leaves its own state at ShotPushback, although FollowState 0 would otherwise have
    // led to Idle.
    Access::currentAction(*shooter.movement) = &action;
    ASSERT_TRUE(FrameUntil([&] { return !action.IsPaused(); }, 60));
    EXPECT_EQ(StateOf(shooter), State::ShotPushback);
    EXPECT_FALSE(Access::hitReactionActive(*shooter.movement));
    // The action is a local of this test, so the movement must let go of the pointer before the
    // action is destroyed.
    Access::currentAction(*shooter.movement) = nullptr;
    m_walkers.clear();

    // A missing reaction changes nothing: no mark, no slide, no turn.
    const Walker unmoved = SpawnFacing(G[1], 100.0f);
    ASSERT_NE(unmoved.movement, nullptr);
    // G1 has room behind it and a yaw of 100 would be snapped, so with a known animation all the
    // values checked below would change.
    push.Animation = NameString("no-such-reaction");
    push.FollowState = State::TurnInPlace;
    unmoved.entity->SendGameEvent(DRAVON_EVENT_PUSHAFTERSHOT, &push, true);
    EXPECT_EQ(StateOf(unmoved), State::Idle);
    EXPECT_FALSE(Access::hitReactionActive(*unmoved.movement));
    EXPECT_FALSE(Access::sliding(*unmoved.movement));
    EXPECT_EQ(Access::shotReactionKind(*unmoved.movement), 0);
    EXPECT_NEAR(YawOf(unmoved), 100.0f, 1e-3f);
}

TEST_F(MovementFightMoves, PullUpAndPushDownFlyToTheFloorAboveOrBelow)
{
    const Walker walker = SpawnFacing(G[6], 0.0f);
    ASSERT_NE(walker.movement, nullptr);
    const float x = walker.entity->GetGlobalPosition().x;
    // The floor area is found at the middle of the body's box: a body of
    // 1.8 from its feet up (whichever of its own axes stands up).
    MeshEntity* body = walker.entity->GetCollidableChild();
    body->SetLocalBoundingBox(
        BoundingBox4{Vector(-0.3f, 0.0f, 0.0f, 1.0f), Vector(0.3f, 1.8f, 1.8f, 1.0f)});
    Vector centre;
    body->ComputeWorldBounds().GetCenter(centre);
    const float centreAbove = centre.z - walker.entity->GetGlobalPosition().z;
    // Needed by the case with the floor at 1.0 and the body at 0.4: the centre has to lie above
    // 1.0 for the area to be found at all, so it must be more than 0.6 above the feet.
    ASSERT_GT(centreAbove, 0.6f);
    constexpr float kNoArea = -100.0f;
    const struct
    {
        float floor;
        bool up;
        float z;
        // With the floor at 0.5, pulling up from 3.2 leads one storey higher, 0.5 + 4 = 4.5, but
        // from 0.8 back to the floor at 0.5. With the floor at 1.0 and the body at 0.4 the gap is
        // 0.6, more than 0.5, so pushing down goes to 1.0 - 4 = -3.0. Without an area the height
        // goes to the next multiple of 4: up from 5.0 to 8.0, down from 5.0 to 4.0.
        float target;
    } cases[] = {
        // An area whose floor lies at 0.5.
        {0.5f, true, 3.2f, 4.5f},
        {0.5f, true, 0.8f, 0.5f},
        {0.5f, false, 0.6f, 0.5f},
        {0.5f, false, 3.2f, 0.5f},
        // Its floor more than 0.5 above the body: the floor below it.
        {1.0f, false, 0.4f, -3.0f},
        // No area: by storeys of 4.
        {kNoArea, true, 5.0f, 8.0f},
        {kNoArea, true, 3.0f, 4.0f},
        {kNoArea, false, 5.0f, 4.0f},
        {kNoArea, false, 3.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "floor " << c.floor << (c.up ? " up from " : " down from ") << c.z);
        // Areas stay in the scene until they are removed; one left from the case before would
        // answer for this one, above all in the cases meant to have none.
        m_scene->GetFloorAreas().Clear();
        if (c.floor != kNoArea)
            m_scene->AddFloorArea(FloorArea(graphfixture::WorldBox(-10, -5, c.floor, 20, 5, c.floor + 8), 0));
        walker.entity->SetGlobalPosition(Vector(x, 1.0f, c.z, 1.0f));
        // The case before left the character in FreeFly, so it is put back to Idle for each order
        // to start from the same state.
        Access::movementState(*walker.movement) = State::Idle;
        walker.entity->SendGameEvent(c.up ? DRAVON_EVENT_PULLUP : DRAVON_EVENT_PUSHDOWN, nullptr, true);
        EXPECT_EQ(StateOf(walker), State::FreeFly);
        EXPECT_FLOAT_EQ(Access::freeFlyTarget(*walker.movement).z, c.target);
        EXPECT_FLOAT_EQ(Access::freeFlyTarget(*walker.movement).x, x);
        EXPECT_FLOAT_EQ(Access::freeFlyTarget(*walker.movement).y, 1.0f);
    }
}

TEST_F(MovementFightMoves, AFreeFlyDropsWhatTheCharacterDidAndFliesAtNineUnitsPerSecond)
{
    const Walker walker = SpawnFacing(G[2], 0.0f);
    ASSERT_NE(walker.movement, nullptr);
    DravonItemEntity owner;
    VCDravonItemAction action(&owner, "NoScriptAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    Access::currentAction(*walker.movement) = &action;
    ASSERT_TRUE(SendGoTo(walker, G[6]));
    Frame();
    walker.entity->SetGlobalPosition(PositionOf(G[2]) + Vector(0.0f, 0.0f, 1.0f, 0.0f));
    ASSERT_FALSE(RouteOf(walker).IsEmpty());
    // Reserved by hand so that the flight has something to give back: both the movement's own
    // index and the shared occupancy must be free afterwards, or the link would stay closed to
    // other walkers.
    Access::ReserveLink(*walker.movement, 7);
    ASSERT_TRUE(DravonMovementOccupancy::IsLinkOccupied(7));

    walker.entity->SendGameEvent(DRAVON_EVENT_PULLUP, nullptr, true);
    EXPECT_EQ(StateOf(walker), State::FreeFly);
    EXPECT_TRUE(RouteOf(walker).IsEmpty());
    EXPECT_EQ(Access::reservedLinkIndex(*walker.movement), -1);
    EXPECT_FALSE(DravonMovementOccupancy::IsLinkOccupied(7));
    // The body flies limp in the civilian's death animation (its "die").
    EXPECT_TRUE(IsPlaying(walker, "Die"));
    EXPECT_EQ(Playing(walker)->GetParams().Id, static_cast<i32>(Movement::kAnimDieFall));
    // The action is a local and is destroyed before TearDown runs, so the movement must not keep
    // its pointer.
    Access::currentAction(*walker.movement) = nullptr;

    const Vector from = walker.entity->GetGlobalPosition();
    const Vector target = Access::freeFlyTarget(*walker.movement);
    ASSERT_NEAR(target.z, 4.0f, 1e-5f);
    // At 9 units per second, 0.1 s makes 0.9. The exact 4.0 checked at the end needs the last step
    // to be cut off at the target instead of passing it.
    Frame(0.1f);
    EXPECT_NEAR(walker.entity->GetGlobalPosition().z, from.z + 0.9f, 1e-4f);
    EXPECT_EQ(StateOf(walker), State::FreeFly);
    ASSERT_TRUE(FrameUntil([&] { return StateOf(walker) == State::Idle; }, 10, 0.1f));
    EXPECT_FLOAT_EQ(walker.entity->GetGlobalPosition().z, 4.0f);
    EXPECT_FLOAT_EQ(walker.entity->GetGlobalPosition().x, from.x);
}

TEST_F(MovementFightMoves, TheDyingFallStopsAtTheFloorAndWaitsForTheSlide)
{
    const Walker walker = SpawnFacing(G[6], 0.0f);
    ASSERT_NE(walker.movement, nullptr);
    Movement& m = *walker.movement;
    const float x = walker.entity->GetGlobalPosition().x;
    walker.entity->SetGlobalPosition(Vector(x, 1.5f, 3.0f, 1.0f));
    Access::movementState(m) = State::Dying;
    Access::floorHeight(m) = 0.5f;
    // Acts on y, as 2.0 * 0.1 s = 0.2 per frame. The height falls by 0.9 per frame: 3.0, 2.1, 1.2,
    // and then 0.3 would lie below the floor, so it stops at 0.5.
    Access::deathFallRate(m) = 2.0f;

    Frame(0.1f);
    EXPECT_NEAR(walker.entity->GetGlobalPosition().z, 2.1f, 1e-4f);
    EXPECT_NEAR(walker.entity->GetGlobalPosition().y, 1.0f, 1e-5f) << "min(1.5 - 0.2, 1)";
    ASSERT_TRUE(FrameUntil([&] { return walker.entity->GetGlobalPosition().z <= 0.5f; }, 20, 0.1f));
    EXPECT_FLOAT_EQ(walker.entity->GetGlobalPosition().z, 0.5f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(walker.entity->GetGlobalPosition().z, 0.5f);
    EXPECT_EQ(StateOf(walker), State::Dying);

    // While the body slides it does not fall; the slide's end lets it.
    walker.entity->SetGlobalPosition(Vector(x, 1.0f, 2.0f, 1.0f));
    Access::sliding(m) = true;
    Access::slideRemaining(m) = 0.5f;
    Access::slideLastPosition(m) = walker.entity->GetGlobalPosition();
    Frame(0.1f);
    EXPECT_FLOAT_EQ(walker.entity->GetGlobalPosition().z, 2.0f);
    // A move of 0.6 is more than the 0.5 left, so the next frame ends the slide. That frame does
    // not yet fall: the 1.1 at the end is 2.0 less a single frame's 0.9.
    walker.entity->SetGlobalPosition(Vector(x + 0.6f, 1.0f, 2.0f, 1.0f));
    Frame(0.1f);
    EXPECT_FALSE(Access::sliding(m));
    Frame(0.1f);
    EXPECT_NEAR(walker.entity->GetGlobalPosition().z, 1.1f, 1e-4f);
}

TEST_F(MovementFightMoves, AWalkPushedByAShotWalksOnAfterIt)
{
    const Walker walker = SpawnFacing(G[1], 0.0f);
    ASSERT_NE(walker.movement, nullptr);
    ASSERT_TRUE(SendGoTo(walker, G[4]));
    ASSERT_TRUE(FrameUntil([&] { return StateOf(walker) == State::Walk; }, 30));

    DravonPushAfterShotRecord push;
    push.Animation = NameString("hit-reaction");
    // RouteStart makes the end of the reaction take up the kept route again. With 0 here the
    // reaction would end standing, short of G4.
    push.FollowState = State::RouteStart;
    walker.entity->SendGameEvent(DRAVON_EVENT_PUSHAFTERSHOT, &push, true);
    EXPECT_EQ(StateOf(walker), State::ShotPushback);
    EXPECT_FALSE(RouteOf(walker).IsEmpty()) << "the route waits for the reaction";
    ASSERT_TRUE(FrameUntil([&] { return StateOf(walker) != State::ShotPushback; }, 60));
    EXPECT_FALSE(Access::hitReactionActive(*walker.movement));
    EXPECT_EQ(Access::shotReactionKind(*walker.movement), 0);
    ASSERT_TRUE(FrameUntil([&] { return StateOf(walker) == State::Idle; }, 300));
    EXPECT_EQ(NearestNodeOf(walker), G[4]);
}
