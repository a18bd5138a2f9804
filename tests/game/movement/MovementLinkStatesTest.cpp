// Passing the special links of the two-storey graph's ladder: the turn onto
// the link with the slide to its start, the link animation forwards with
// its two timed sounds or backwards without any, a missing animation that
// ends the link at once, and the animation's playback speed.
#include "core/time/Time.h"
#include "game/characters/DravonWalkerConfig.h"
#include "game/movement/RouteLinkFixture.h"
#include "game/shelter/DravonSoundEntry.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/templates/MeshTemplate.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class MovementLinkStates : public RouteLinkFixture
{
protected:
    void SetUp() override
    {
        RouteLinkFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(GetDravonSoundParams().Load()) << m_log.All();
    }
    void TearDown() override
    {
        GetDravonSoundParams().Reset();
        RouteLinkFixture::TearDown();
    }

    // One frame on both clocks: the walkers' movements, then their bodies'
    // animations (whose root motion carries them over the link).
    void Frame(float seconds = kFrame)
    {
        Step(seconds);
        for (const Walker& walker : m_walkers)
            walker.entity->GetCollidableChild()->Animate();
    }
    // Frames until the walker is in `state` (asked before each frame), at
    // most `maxFrames`; answers whether it got there.
    bool FramesUntilState(const Walker& walker, i32 state, i32 maxFrames = 300)
    {
        for (i32 frame = 0; frame < maxFrames; ++frame)
        {
            if (StateOf(walker) == state)
                return true;
            Frame();
        }
        return StateOf(walker) == state;
    }

    // The walker on the ladder's link from `from` to `to`: walked to
    // `from` first, then placed `offsetX` beside it and turned to `yaw`
    // when the ladder's link starts (so that it slides back onto the
    // link's start while it turns).
    Walker OntoLadder(i32 from, i32 to, float offsetX, float yaw, i32 goToMode = DravonGoToMode::WALK)
    {
        const i32 before = from == G[2] ? G[1] : U[3];
        const Walker walker = SpawnAtNode(before);
        if (walker.movement == nullptr)
            return walker;
        StandUp(walker);
        // The climbs' root motion is read from their animation data, which
        // must be there when they start.
        if (MeshTemplate* body =
                MeshTemplate::Of(walker.entity->GetCollidableChild()->GetAnimationSourceTemplate()))
            body->AcquireAnimationResources(true);
        RouteAlong(walker, {from, to});
        StartLink(walker);
        Access::goToMode(*walker.movement) = goToMode;
        Vector beside = PositionOf(from);
        beside.x += offsetX;
        PlaceAt(walker, beside);
        Access::yawInterpolator(*walker.movement).Stop();
        FaceYaw(walker, yaw);
        StartLink(walker);
        return walker;
    }

    // The walker stood up as the scenes place characters (the body's y,
    // its up, onto the height axis), facing +x.
    static void StandUp(const Walker& walker)
    {
        Matrix placement = Matrix::ZERO;
        placement[0] = Vector(0.0f, 1.0f, 0.0f, 0.0f);
        placement[1] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
        placement[2] = Vector(1.0f, 0.0f, 0.0f, 0.0f);
        placement[3] = walker.entity->GetGlobalPosition();
        walker.entity->SetGlobalLocationMatrix(placement);
    }

    // Where the walker stands and what it does, for failure messages.
    static std::string Where(const Walker& walker)
    {
        const Vector p = walker.entity->GetGlobalPosition();
        return "state " + std::to_string(StateOf(walker)) + " route index " +
               std::to_string(RouteIndexOf(walker)) + " at " + std::to_string(p.x) + " " +
               std::to_string(p.y) + " " + std::to_string(p.z);
    }

    // The link sounds ("Fall") the scene was asked to play so far.
    i32 FallSoundsPlayed() const
    {
        i32 count = 0;
        for (const DravonSoundEntry* sound : m_scene->GetGameplaySounds())
        {
            if (sound != nullptr && std::string(sound->Name.c_str()) == "Fall")
                ++count;
        }
        return count;
    }
    // The link animation the walker's body plays; null without one.
    static BaseAnimation* LinkAnimationOf(const Walker& walker)
    {
        BaseAnimation* animation = NewestRootAnimation(*walker.entity->GetCollidableChild());
        return animation != nullptr &&
                       animation->GetParams().Id == static_cast<i32>(Movement::kAnimLinkSpecial)
                   ? animation
                   : nullptr;
    }
    i32 LogLinesWith(const char* text) const
    {
        const std::string all = m_log.All();
        i32 count = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++count;
        return count;
    }
    static float SecondsOf(u64 ticks) { return Time::ToSeconds(Time(static_cast<i64>(ticks))); }
    u64 Now() const { return static_cast<u64>(m_gameplayTimer.GetGameTime().Ticks()); }
};

TEST_F(MovementLinkStates, UpTheLadderTurnsAndSlidesOntoItThenClimbsWithBothSoundsOnTime)
{
    // Facing 350 onto a ladder climbed facing 270: 80 degrees at 900 a
    // second, the short way.
    const Walker walker = OntoLadder(G[2], U[2], -0.2f, 350.0f);
    ASSERT_NE(walker.movement, nullptr);
    Movement& movement = *walker.movement;
    ASSERT_EQ(StateOf(walker), State::LinkTurn);
    ASSERT_STREQ(Access::linkAnimation(movement).c_str(), "climb-up");
    Access::linkFinishSound(movement) = NameString("Fall");
    Access::linkFinishSound2(movement) = NameString("Fall");
    const Vector start = walker.entity->GetGlobalPosition();

    Frame();
    EXPECT_EQ(StateOf(walker), State::LinkSpecialAnimation);
    const InterpolatedFloat& yaw = Access::yawInterpolator(movement);
    ASSERT_TRUE(yaw.IsActive());
    EXPECT_FLOAT_EQ(yaw.GetFrom(), 350.0f);
    EXPECT_FLOAT_EQ(yaw.GetTo(), 270.0f);
    EXPECT_NEAR(yaw.GetDuration(), 80.0f / 900.0f, 1e-5f);
    EXPECT_EQ(LinkAnimationOf(walker), nullptr) << "no climbing while it turns";

    // Part of the way round, part of the way to the ladder's foot.
    Frame();
    const float progress = Access::yawInterpolator(movement).GetProgress();
    ASSERT_GT(progress, 0.0f);
    ASSERT_LT(progress, 1.0f);
    EXPECT_NEAR(walker.entity->GetGlobalPosition().x, start.x + 0.2f * progress, 1e-4f);
    EXPECT_NEAR(walker.entity->GetGlobalPosition().z, start.z, 1e-4f);

    ASSERT_TRUE(FramesUntilState(walker, State::LinkSounds, 10));
    const u64 started = Now();
    EXPECT_NEAR(walker.entity->GetGlobalRotation().z, 270.0f, 1e-3f);
    BaseAnimation* climb = LinkAnimationOf(walker);
    ASSERT_NE(climb, nullptr) << m_log.All();
    const AnimationParams& params = climb->GetParams();
    EXPECT_NE(params.Flags & ANIMFLAG_POSITIONDRIVE, 0u);
    EXPECT_EQ(params.Flags & ANIMFLAG_ROTATIONDRIVE, 0u) << "a ladder is no edge";
    EXPECT_EQ(params.Flags & ANIMFLAG_BACKWARDS, 0u);
    EXPECT_EQ(LogLinesWith("SpecialMovementModeAnimation climb-up"), 1) << m_log.All();
    // The body's root motion carries the character while it climbs.
    MeshHierarchyInstance* body = walker.entity->GetCollidableChild()->GetHierarchyInstance();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetDriveTarget(), walker.entity);
    // The sample "climb-up" lasts 2 s, its "Sound" at 0.25 and "Sound2"
    // at 0.9 of it.
    EXPECT_NEAR(SecondsOf(Access::linkSoundTime(movement) - started), 0.5f, 1e-4f);
    EXPECT_NEAR(SecondsOf(Access::linkSoundTime2(movement) - started), 1.8f, 1e-4f);

    // Each sound once, at its time.
    while (Now() + Time::FromSeconds(kFrame).Ticks() < Access::linkSoundTime(movement))
    {
        Frame();
        ASSERT_EQ(FallSoundsPlayed(), 0) << "early, at " << SecondsOf(Now() - started) << " s";
    }
    Frame();
    EXPECT_EQ(FallSoundsPlayed(), 1);
    EXPECT_TRUE(Access::linkFinishSound(movement).IsEmpty());
    while (Now() + Time::FromSeconds(kFrame).Ticks() < Access::linkSoundTime2(movement))
    {
        Frame();
        ASSERT_EQ(FallSoundsPlayed(), 1);
    }
    Frame();
    EXPECT_EQ(FallSoundsPlayed(), 2);

    // The climb carried it up the storey; its end goes on with the route,
    // which ends at the top.
    ASSERT_TRUE(FramesUntilState(walker, State::Idle, 60)) << Where(walker);
    EXPECT_NEAR(walker.entity->GetGlobalPosition().z, PositionOf(U[2]).z, 0.05f);
    EXPECT_EQ(FallSoundsPlayed(), 2) << "nothing played twice";
    EXPECT_EQ(body->GetDriveTarget(), nullptr) << "off the ladder the body's motion is its own again";
}

TEST_F(MovementLinkStates, DownTheLadderSlowlyPlaysTheClimbBackwardsAfterAQuickTurnWithoutSounds)
{
    const Walker walker = OntoLadder(U[2], G[2], 0.0f, 0.0f);
    ASSERT_NE(walker.movement, nullptr);
    Movement& movement = *walker.movement;
    ASSERT_EQ(StateOf(walker), State::LinkQuickTurn);
    ASSERT_STREQ(Access::linkAnimation(movement).c_str(), "climb-up");
    Access::linkFinishSound(movement) = NameString("Fall");
    Access::linkFinishSound2(movement) = NameString("Fall");

    // 90 degrees the short way (to -90), over exactly 0.2 s.
    Frame();
    EXPECT_EQ(StateOf(walker), State::LinkAnimationStart);
    const InterpolatedFloat& yaw = Access::yawInterpolator(movement);
    ASSERT_TRUE(yaw.IsActive());
    EXPECT_FLOAT_EQ(yaw.GetTo(), -90.0f);
    EXPECT_FLOAT_EQ(yaw.GetDuration(), 0.2f);

    ASSERT_TRUE(FramesUntilState(walker, State::LinkAnimationWait, 10));
    BaseAnimation* climb = LinkAnimationOf(walker);
    ASSERT_NE(climb, nullptr) << m_log.All();
    EXPECT_NE(climb->GetParams().Flags & ANIMFLAG_BACKWARDS, 0u);
    EXPECT_NE(climb->GetParams().Flags & ANIMFLAG_POSITIONDRIVE, 0u);
    EXPECT_FLOAT_EQ(climb->GetParams().AutoFinishTime, 0.0f);
    EXPECT_EQ(LogLinesWith("SpecialMovementModeAnimation"), 0);

    ASSERT_TRUE(FramesUntilState(walker, State::Idle, 90)) << Where(walker);
    // Down the storey (where exactly is the root motion's business).
    EXPECT_LT(walker.entity->GetGlobalPosition().z, PositionOf(U[2]).z - 3.9f);
    EXPECT_EQ(FallSoundsPlayed(), 0);
}

TEST_F(MovementLinkStates, AnAnimationWithoutASecondSoundPlaysOnlyTheFirstAndAMissingOneNone)
{
    const struct
    {
        const char* name;
        i32 from;
        i32 to;
        i32 goToMode;
        // Set in place of the animation the link chose; null keeps it.
        const char* animation;
        bool found;
        i32 soundsAtStart;
        i32 soundsAtEnd;
    } cases[] = {
        // "climb-down-fast" has no sound events: the first is due at once,
        // the second is dropped.
        {"down fast", U[2], G[2], DravonGoToMode::RUN, nullptr, true, 1, 1},
        {"missing animation", G[2], U[2], DravonGoToMode::WALK, "climb-up-long", false, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_log.Clear();
        const i32 before = FallSoundsPlayed();
        const Walker walker = OntoLadder(c.from, c.to, 0.0f, 270.0f, c.goToMode);
        ASSERT_NE(walker.movement, nullptr);
        Movement& movement = *walker.movement;
        ASSERT_EQ(StateOf(walker), State::LinkTurn);
        if (c.animation != nullptr)
            Access::linkAnimation(movement) = NameString(c.animation);
        Access::linkFinishSound(movement) = NameString("Fall");
        Access::linkFinishSound2(movement) = NameString("Fall");

        // Facing the ladder already: no turn, the animation starts at once.
        Frame();
        ASSERT_EQ(StateOf(walker), State::LinkSounds);
        EXPECT_EQ(LinkAnimationOf(walker) != nullptr, c.found);
        const std::string line =
            std::string("SpecialMovementModeAnimation ") + Access::linkAnimation(movement).c_str();
        EXPECT_EQ(LogLinesWith(line.c_str()), 1) << m_log.All();
        EXPECT_TRUE(Access::linkFinishSound2(movement).IsEmpty());

        Frame();
        EXPECT_EQ(FallSoundsPlayed() - before, c.soundsAtStart);
        if (!c.found)
        {
            // The link ended in that update and the route went on from
            // where the character stands, the ladder's foot: the ladder's
            // link was set up afresh, with its own animation and no sounds.
            EXPECT_STREQ(Access::linkAnimation(movement).c_str(), "climb-up");
            EXPECT_TRUE(Access::linkFinishSound(movement).IsEmpty());
        }
        ASSERT_TRUE(FramesUntilState(walker, State::Idle, 90));
        EXPECT_EQ(FallSoundsPlayed() - before, c.soundsAtEnd);
        m_walkers.clear();
    }
}

TEST_F(MovementLinkStates, TheLinkAnimationPlaysAtTheCharactersSpecialSpeedTimesTheConfiguration)
{
    const Walker walker = OntoLadder(G[2], U[2], 0.0f, 270.0f);
    ASSERT_NE(walker.movement, nullptr);
    Movement& movement = *walker.movement;
    auto& config = const_cast<DravonWalkerConfig&>(movement.GetWalkerConfig());
    const float saved = config.m_specialMovementMultiplier;
    config.m_specialMovementMultiplier = 1.5f;
    Access::specialSpeedMultiplier(movement) = 2.0f;

    Frame();
    BaseAnimation* climb = LinkAnimationOf(walker);
    config.m_specialMovementMultiplier = saved;
    ASSERT_NE(climb, nullptr);
    EXPECT_FLOAT_EQ(climb->GetParams().SpeedMultiplier, 3.0f);
    // Three times as fast: the 2 s climb is over in about 0.67 s.
    for (i32 frame = 0; frame < 18; ++frame)
        Frame();
    EXPECT_EQ(StateOf(walker), State::LinkSounds) << "still climbing at 0.6 s";
    EXPECT_TRUE(FramesUntilState(walker, State::Idle, 12)) << Where(walker);
}
} // namespace
