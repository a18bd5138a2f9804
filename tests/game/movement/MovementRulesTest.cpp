/*
 * Calls the movement's internals through Access and compares its fields, the events its host
 * receives and the sounds registered in the scene. The state rule and the mode functions are
 * tested without a scene; the remaining tests spawn a dweller, because footstep loops are found by
 * their source entity. Main parameters, game delegate, sound parameters and heritage configuration
 * are reached through global getters, so whatever a test changes there must be put back. In the
 * locomotion and pocket tables a row starts from what the row before it left, so their order
 * matters.
 */
#include "game/movement/MovementComponentFixture.h"

#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonHeritageRecords.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/RecordingComponent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/movement/DravonGoToMode.h"
#include "game/movement/DravonMovementState.h"
#include "game/shelter/DravonSoundEntry.h"
#include "game/story/ambience/DravonSoundParams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The rules every state of the movement keeps: changing the state, changing
// the locomotion with its footstep loop and events, the hands in the
// pockets, and the speed of each locomotion kind.

namespace
{
namespace S = DravonMovementState;
namespace L = DravonLocomotion;

class MovementRules : public MovementComponentFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, because the scene and the log used below belong to it. TearDown
        // goes the opposite way and undoes the global settings before the base is taken down.
        MovementComponentFixture::SetUp();
        // The sample's sound configuration holds the steps' entries.
        ASSERT_TRUE(GetDravonSoundParams().Load()) << m_log.All();
        m_savedPocketsChance = GetDravonMainParams().m_chanceToPutHandsIntoPockets;
    }
    void TearDown() override
    {
        GetDravonMainParams().m_chanceToPutHandsIntoPockets = m_savedPocketsChance;
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonSoundParams().Reset();
        MovementComponentFixture::TearDown();
    }

    // The names of the scene's gameplay sounds the entity is the source of.
    std::vector<std::string> SoundsOf(const DravonGameEntity* entity) const
    {
        std::vector<std::string> names;
        for (const DravonSoundEntry* entry : m_scene->GetGameplaySounds())
        {
            // Compares the source by identity and keeps duplicates, so an old loop left beside a
            // new one gives two names and fails against the single one expected.
            if (entry != nullptr && entry->Source.Get() == entity)
                names.push_back(entry->Name.c_str());
        }
        return names;
    }

    float m_savedPocketsChance = 0.0f;
};
} // namespace

// A change to another state stores the old one as previous. Leaving Suffer also moves the suffer
// state from 0 to 2, but a 1 stays 1, and it stops the movement unless the caller asks to keep it.
// SufferTimed gets none of this.
TEST(MovementStateChange, TheRuleKeepsThePreviousStateAndEndsSufferingAsAsked)
{
    const struct
    {
        const char* name;
        i32 from;
        i32 to;
        bool keep;
        i32 sufferStateBefore;
        i32 previousAfter;
        i32 sufferStateAfter;
        bool stops;
    } cases[] = {
        // The state it already has: nothing, not even the previous state.
        {"same state", S::Walk, S::Walk, false, 0, S::ActionIdle, 0, false},
        {"a plain change", S::Idle, S::Walk, false, 0, S::Idle, 0, false},
        {"leaving Suffer stops the movement", S::Suffer, S::Idle, false, 0, S::Suffer, 2, true},
        {"leaving Suffer kept", S::Suffer, S::RouteStart, true, 0, S::Suffer, 2, false},
        {"leaving Suffer after it ended", S::Suffer, S::Idle, false, 1, S::Suffer, 1, true},
        {"leaving timed suffering is no end of Suffer", S::SufferTimed, S::Idle, false, 0, S::SufferTimed, 0,
         false},
        {"entering Suffer", S::Idle, S::Suffer, false, 0, S::Idle, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Built anew for every row and without a host, which the rule does not need, even on the
        // path that stops the movement.
        DravonNewMovementComponent movement(nullptr);
        Access::movementState(movement) = c.from;
        // ActionIdle appears in no row as from or to, so finding it afterwards proves that the
        // previous state was not written.
        Access::previousMovementState(movement) = S::ActionIdle;
        Access::sufferState(movement) = c.sufferStateBefore;
        // A stop ends following the route.
        Access::isFollowingRoute(movement) = true;
        // The answer is the state before the call, also when nothing changes.
        EXPECT_EQ(Access::SetMovementState(movement, c.to, c.keep), c.from);
        EXPECT_EQ(Access::movementState(movement), c.to);
        EXPECT_EQ(Access::previousMovementState(movement), c.previousAfter);
        EXPECT_EQ(Access::sufferState(movement), c.sufferStateAfter);
        EXPECT_EQ(!Access::isFollowingRoute(movement), c.stops);
    }
}

// Going from one moving kind to another is a stop followed by a start, so the recorder hears 33
// and then 32. From standing only the start is heard, and on stopping only the stop. Repeating the
// kind raises nothing and leaves the previous kind as it was.
TEST_F(MovementRules, LocomotionChangesRaiseTheMoveEventsAndSwapTheFootstepLoop)
{
    DravonGameEntity* dweller = SpawnDweller();
    ASSERT_NE(dweller, nullptr);
    Movement& movement = *MovementOf(*dweller);
    std::vector<std::string> events;
    dweller->AddComponent(new RecordingComponent(
        events, "heard", {DRAVON_EVENT_DWELLERSTARTSMOVE, DRAVON_EVENT_DWELLERSTOPSMOVE}));

    const struct
    {
        const char* name;
        i32 goToMode;
        i32 kind;
        std::vector<std::string> events;
        std::vector<std::string> sounds;
        i32 previousKind;
    } steps[] = {
        {"starting to walk", DravonGoToMode::WALK, L::Walk, {"heard:32"}, {"Walk"}, L::None},
        {"the same kind again", DravonGoToMode::WALK, L::Walk, {}, {"Walk"}, L::None},
        {"slow walking walks on the walk sound",
         DravonGoToMode::SLOWWALK,
         L::SlowWalk,
         {"heard:33", "heard:32"},
         {"Walk"},
         L::Walk},
        // The running sound goes with the RUN mode, not with the kind.
        {"running up the stairs",
         DravonGoToMode::RUN_UP,
         L::Run,
         {"heard:33", "heard:32"},
         {"Walk"},
         L::SlowWalk},
        {"running", DravonGoToMode::RUN, L::Walk, {"heard:33", "heard:32"}, {"Run"}, L::Run},
        {"stopping", DravonGoToMode::RUN, L::None, {"heard:33"}, {}, L::Walk},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        // The recorder appends to this list, so it is emptied before each step to hold that step's
        // events alone.
        events.clear();
        // Has to be set before SetLocomotion, which picks the loop by the mode: RUN with the kind
        // Walk gives the Run sound, and RUN_UP with the kind Run gives Walk.
        Access::goToMode(movement) = step.goToMode;
        Access::footstepDistance(movement) = 5.0f;
        // Read before the call, because afterwards the kind always equals the one asked for. It
        // tells whether the distance of 5 is expected to go back to 0.
        const bool changes = Access::locomotion(movement) != step.kind;
        Access::SetLocomotion(movement, step.kind);
        EXPECT_EQ(events, step.events);
        EXPECT_EQ(SoundsOf(dweller), step.sounds);
        EXPECT_EQ(Access::locomotion(movement), step.kind);
        EXPECT_EQ(Access::previousLocomotion(movement), step.previousKind);
        // A new loop or none starts the distance again.
        EXPECT_EQ(Access::footstepDistance(movement), changes ? 0.0f : 5.0f);
        EXPECT_EQ(Access::footstepSound(movement).Get() != nullptr, !step.sounds.empty());
    }
}

TEST_F(MovementRules, AWalkerLeavingItsCharacterTakesItsFootstepLoopAlong)
{
    DravonGameEntity* dweller = SpawnDweller();
    ASSERT_NE(dweller, nullptr);
    Access::SetLocomotion(*MovementOf(*dweller), L::Walk);
    ASSERT_EQ(SoundsOf(dweller), std::vector<std::string>{"Walk"});
    dweller->RemoveAllComponents();
    EXPECT_TRUE(SoundsOf(dweller).empty());
    // Looks at the whole scene as well, since an entry that had merely lost its source would
    // escape the check by entity.
    EXPECT_TRUE(m_scene->GetGameplaySounds().IsEmpty());
}

// A start of the footsteps draws a number and flips the tag when it lies below the chance. 0 puts
// the hands in, 38/65536 is below 0.5 too and takes them out, and 7719/65536 equals the third
// chance, so it flips nothing.
TEST_F(MovementRules, ADwellerPutsItsHandsIntoItsPocketsOnOneDrawAgainstTheChance)
{
    DravonGameEntity* dweller = SpawnDweller();
    ASSERT_NE(dweller, nullptr);
    Movement& movement = *MovementOf(*dweller);
    const NameString pockets("Pockets");
    // From seed 0 the draws are 0, 38 and 7719 (in 65536ths).
    ScopedLCGSeed seed(0u);
    const struct
    {
        const char* name;
        // 7719 divided by a power of two is exact in a float, so the third row really meets the
        // chance and does not land just beside it.
        float chance;
        bool scavenging;
        bool pocketsAfter;
    } starts[] = {
        {"a draw below the chance puts them in", 0.5f, false, true},
        {"and the next takes them out", 0.5f, false, false},
        {"a draw at the chance leaves them", 7719.0f / 65536.0f, false, false},
        {"scavenging draws nothing", 1.0f, true, false},
    };
    for (const auto& start : starts)
    {
        SCOPED_TRACE(start.name);
        GetDravonMainParams().m_chanceToPutHandsIntoPockets = start.chance;
        GetDravonGameDelegate().SetScavengeForTesting(start.scavenging);
        movement.StartFootstepSound();
        EXPECT_EQ(dweller->HasAnimationTag(pockets), start.pocketsAfter);
    }
    // Three draws were made: the scavenging start left the state alone.
    EXPECT_EQ(ReadRandomLCGSeed(), 3539360597u);
    movement.StopFootstepSound();
    EXPECT_TRUE(SoundsOf(dweller).empty());
}

TEST_F(MovementRules, EachLocomotionKindHasItsConfiguredSpeedTimesItsMultiplier)
{
    DravonGameEntity* dweller = SpawnDweller();
    ASSERT_NE(dweller, nullptr);
    Movement& movement = *MovementOf(*dweller);
    // The sample dweller's walker configuration.
    const DravonWalkerConfig& walker = movement.GetWalkerConfig();
    // Three different factors, so a speed taken with the multiplier of another kind does not
    // match.
    Access::walkSpeedMultiplier(movement) = 0.5f;
    Access::slowWalkSpeedMultiplier(movement) = 2.0f;
    Access::runSpeedMultiplier(movement) = 0.25f;
    EXPECT_FLOAT_EQ(Access::GetLocomotionSpeed(movement, L::Walk), 0.5f * walker.m_walkSpeed);
    EXPECT_FLOAT_EQ(Access::GetLocomotionSpeed(movement, L::SlowWalk), 2.0f * walker.m_slowWalkSpeed);
    EXPECT_FLOAT_EQ(Access::GetLocomotionSpeed(movement, L::Run), 0.25f * walker.m_runSpeed);
    EXPECT_EQ(Access::GetLocomotionSpeed(movement, L::None), 0.0f);

    // A heritage carrier walks at the running timeline's factor, when the
    // heritage configuration has that timeline.
    DynarraySafe<DravonHeritageTimeline>& timelines = GetDravonHeritageConfig().GetTimelines();
    const NameString& running = GetDravonGameDelegate().GetTimelineName();
    // The rest relies on adding the first entry for this timeline; with one already there the
    // factor could come from that instead.
    ASSERT_EQ(GetDravonHeritageConfig().FindTimeline(running), nullptr);
    dweller->AddTag(NameString("HeritageCarrier"));
    EXPECT_FLOAT_EQ(Access::GetLocomotionSpeed(movement, L::Walk), 0.5f * walker.m_walkSpeed)
        << "no timeline: no factor";
    // The reference points into the array, so it is used up before the array changes size again.
    DravonHeritageTimeline& timeline = timelines[timelines.Grow(1, true)];
    timeline.m_timeline = running;
    timeline.m_walkingSpeedMultiplierWhenCarrying = 0.75f;
    // Both factors apply: 0.75 times 0.5 makes 0.375 of the configured walk speed.
    EXPECT_FLOAT_EQ(Access::GetLocomotionSpeed(movement, L::Walk), 0.75f * 0.5f * walker.m_walkSpeed);
    EXPECT_FLOAT_EQ(Access::GetLocomotionSpeed(movement, L::Run), 0.25f * walker.m_runSpeed)
        << "walking only";
    dweller->RemoveTag(NameString("HeritageCarrier"));
    EXPECT_FLOAT_EQ(Access::GetLocomotionSpeed(movement, L::Walk), 0.5f * walker.m_walkSpeed);
    // The configuration is global, so the entry added above is taken out for later tests. The
    // checks in between do not abort on failure, so this line is still reached.
    timelines.RemoveAt(timelines.Size() - 1);
}

// Lowering turns a run into the walk of the same direction, RUN_UP into WALK_UP for instance, and
// gives modes that do not run back unchanged.
TEST(MovementGoToModes, ModesMoveInTheirKindAndARefusedRunWalksTheSameWay)
{
    namespace M = DravonGoToMode;
    const struct
    {
        i32 mode;
        i32 kind;
        i32 lowered;
    } modes[] = {
        {M::WALK, L::Walk, M::WALK},
        {M::RUN, L::Run, M::WALK},
        {M::SLOWWALK, L::SlowWalk, M::SLOWWALK},
        {M::WALK_UP, L::Walk, M::WALK_UP},
        {M::WALK_DOWN, L::Walk, M::WALK_DOWN},
        {M::RUN_UP, L::Run, M::WALK_UP},
        {M::RUN_DOWN, L::Run, M::WALK_DOWN},
        {M::SLOWWALK_UP, L::SlowWalk, M::SLOWWALK_UP},
        {M::SLOWWALK_DOWN, L::SlowWalk, M::SLOWWALK_DOWN},
    };
    for (const auto& m : modes)
    {
        SCOPED_TRACE(m.mode);
        EXPECT_EQ(M::LocomotionOf(m.mode), m.kind);
        // Tied to the kind column, so a mode counts as running exactly when its locomotion is Run.
        EXPECT_EQ(M::Runs(m.mode), m.kind == L::Run);
        EXPECT_EQ(M::LowerRun(m.mode), m.lowered);
    }
}
