/*
 * Drives the running scene with hand-fed gameplay time and checks when its ambient effect plays
 * and which source gets it. Each source carries a component that appends to one shared list of
 * calls; a step ticks the gameplay timer and updates the scene, and the test then empties that
 * list to see what the step caused. The interval, the timer, the running scene and the Rand() seed
 * are global state, so the fixture restores the interval and resets the timer around each test,
 * and the tests seed before they predict a pick.
 */
#include "app/game/Game.h"
#include "core/random/Rand.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/RecordingComponent.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// The running scene's timed ambient effect: how often it plays on the
// gameplay clock, which source the core's Rand() picks and how gone sources
// leave the list.
namespace sceneambienttest
{
using Calls = std::vector<std::string>;

class DravonSceneAmbientEffect : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_savedInterval = GetDravonMainParams().m_ambientEffectTimeInterval;
        GetGame().GetGameplayTimer().Reset();
        m_scene = &DravonScene::StartNew();
    }
    void TearDown() override
    {
        // The sources go while m_calls still exists: as a member declared after m_sources it would
        // be destroyed first, and the recorders write into it.
        m_sources.clear();
        Manager.Close();
        DravonScene::StartNew();
        GetDravonMainParams().m_ambientEffectTimeInterval = m_savedInterval;
        GetGame().GetGameplayTimer().Reset();
    }

    // A source outside the entity manager whose component records
    // "<name>:147".
    DravonGameEntity* AddSource(const char* name)
    {
        auto source = std::make_unique<DravonGameEntity>();
        source->SetName(name);
        source->AddComponent(new RecordingComponent(m_calls, name, {DRAVON_EVENT_PLAYAMBIENTEFFECT}));
        // The scene gets a bare pointer and the fixture keeps ownership, so erasing from m_sources
        // is how a test makes a source disappear.
        m_scene->AddAmbientEffectSource(source.get());
        m_sources.push_back(std::move(source));
        return m_sources.back().get();
    }

    // One scene step of `seconds` of gameplay time.
    void Step(float seconds)
    {
        // The clock moves first, so the update that follows already sees these seconds.
        GetGame().GetGameplayTimer().Tick(seconds);
        m_scene->UpdateScene();
    }

    Calls TakeCalls()
    {
        Calls taken;
        taken.swap(m_calls);
        return taken;
    }

    EntityManager& Manager = GetEntityManager();
    DravonScene* m_scene = nullptr;
    float m_savedInterval = 0.0f;
    std::vector<std::unique_ptr<DravonGameEntity>> m_sources;
    Calls m_calls;
};

TEST_F(DravonSceneAmbientEffect, PlaysOnceEveryIntervalOfGameplayTimeCarryingTheRestOver)
{
    struct IntervalCase
    {
        const char* label;
        float interval;
        float step;
        i32 steps;
        // The steps (1 upward) after which an effect played.
        std::vector<i32> played;
    };
    // In the second case the timer reaches 1.5 at step 2 and keeps 0.5, reaches 1.25 at step 3 and
    // keeps 0.25, then hits exactly 1.0 at step 4, which counts as a full interval. The fractions
    // are exact in binary, so no rounding blurs that edge.
    const IntervalCase cases[] = {
        {"steps that divide the interval", 1.0f, 0.25f, 8, {4, 8}},
        {"the time past an interval counts towards the next", 1.0f, 0.75f, 6, {2, 3, 4, 6}},
        {"a step spanning several intervals plays one", 1.0f, 3.5f, 2, {1, 2}},
        {"zero interval", 0.0f, 1.0f, 4, {}},
        {"negative interval", -2.0f, 1.0f, 4, {}},
        {"NaN interval", std::nanf(""), 1.0f, 4, {}},
        {"paused clock", 1.0f, 0.0f, 4, {}},
    };
    for (const IntervalCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        m_scene = &DravonScene::StartNew();
        m_sources.clear();
        AddSource("Stove");
        GetDravonMainParams().m_ambientEffectTimeInterval = c.interval;
        std::vector<i32> played;
        for (i32 step = 1; step <= c.steps; ++step)
        {
            Step(c.step);
            if (!TakeCalls().empty())
                played.push_back(step);
        }
        EXPECT_EQ(played, c.played);
    }
}

TEST_F(DravonSceneAmbientEffect, RandModCountPicksTheSourceAndGoneSourcesArePrunedFirst)
{
    GetDravonMainParams().m_ambientEffectTimeInterval = 1.0f;
    AddSource("Stove");
    AddSource("Radio");
    AddSource("Lamp");
    const char* const names[] = {"Stove", "Radio", "Lamp"};
    for (const u32 seed : {1u, 5u, 9u, 42u, 1234u})
    {
        SCOPED_TRACE(seed);
        SeedRand(seed);
        const std::string expected = std::string(names[Rand() % 3]) + ":147";
        // Seeding again replays the sequence, so the scene's draw gives the number just used for
        // the prediction. Another Rand() call in the step ahead of the pick would break the match.
        SeedRand(seed);
        Step(1.0f);
        EXPECT_EQ(TakeCalls(), Calls{expected});
    }

    // The radio goes: the pick is among the two left, in their order.
    m_sources.erase(m_sources.begin() + 1);
    // Had the radio stayed as an empty slot, the remainder would be taken by 3 and the lamp would
    // sit at index 2 instead of 1.
    const char* const left[] = {"Stove", "Lamp"};
    for (const u32 seed : {1u, 5u, 9u, 42u, 1234u})
    {
        SCOPED_TRACE(seed);
        SeedRand(seed);
        const std::string expected = std::string(left[Rand() % 2]) + ":147";
        SeedRand(seed);
        Step(1.0f);
        EXPECT_EQ(TakeCalls(), Calls{expected});
        EXPECT_EQ(m_scene->GetAmbientEffectSources().Size(), 2);
    }

    // No source left: the interval passes without a call.
    m_sources.clear();
    Step(1.0f);
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_EQ(m_scene->GetAmbientEffectSources().Size(), 0);
}
TEST_F(DravonSceneAmbientEffect, WithoutSourcesTheTimerStillWrapsAndNothingPlays)
{
    GetDravonMainParams().m_ambientEffectTimeInterval = 1.0f;
    // Steps of 0.75: the timer passes the interval every few steps and
    // keeps what lies beyond it.
    const float expected[] = {0.75f, 0.5f, 0.25f, 0.0f, 0.75f};
    for (const float timer : expected)
    {
        Step(0.75f);
        EXPECT_FLOAT_EQ(m_scene->GetAmbientEffectTimer(), timer);
    }
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_TRUE(m_scene->GetAmbientEffectSources().IsEmpty());
}
} // namespace sceneambienttest
