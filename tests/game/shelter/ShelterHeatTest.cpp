// The shelter's temperature: the three formulas at and around their
// thresholds and clamps, the sample tables' limit, the day's outside
// temperature from the war timeline, the heat climbing and dropping frame by
// frame with its hourly samples, and the heaters' burn through skipped
// hours.
#include "../items/TestDayLength.h"
#include "app/game/Game.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/config/DravonSickAndHeatConfig.h"
#include "game/config/DravonWinterConfig.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/ShelterHeatFormulas.h"
#include "game/story/DravonDiary.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace shelterheattest
{
using Calls = std::vector<std::string>;

// The sickness-and-heat defaults.
DravonSickAndHeatParams DefaultTuning()
{
    // The formula tests keep these constructor values as literals, for example 3 x 4^0.5 - 5 = 1,
    // so a changed default shows up there as a failed case.
    return DravonSickAndHeatParams();
}

// Round numbers for the shelter tests: target = 2 x H + outside,
// freezing 0.5 a degree below -2, illness 0.01 a degree below 24 within
// [0.05, 0.5].
DravonSickAndHeatParams LinearTuning()
{
    // With each curvature at 1 the powers drop out and the expected values can be worked by hand:
    // a heater of 3 with -4 outside gives 2 x 3 - 4 = 2. Fields not set here keep their defaults.
    DravonSickAndHeatParams tuning;
    tuning.m_heatCoefficient = 2.0f;
    tuning.m_heatCurvature = 1.0f;
    tuning.m_freezingCoefficient = 0.5f;
    tuning.m_freezingCurvature = 1.0f;
    tuning.m_freezingTemp = -2.0f;
    tuning.m_sickCoefficient = 0.01f;
    tuning.m_sickCurvature = 1.0f;
    tuning.m_optimumTemp = 24.0f;
    tuning.m_minSickProbability = 0.05f;
    tuning.m_maxSickProbability = 0.5f;
    return tuning;
}

// A heater that gives `heat` and loses one unit of it (down to 0) with
// every hour it is made to burn; it writes "<label>:<event>" for both.
class FakeHeater : public DravonComponent
{
public:
    // The log is held by reference and has to outlive the component. The fixture's Log does,
    // because TearDown closes the entity manager before the fixture's members are destroyed.
    FakeHeater(Calls& calls, const char* label, float heat) : m_calls(calls), m_label(label), m_heat(heat)
    {
        SubscribeTo(DRAVON_EVENT_GETHEAT);
        SubscribeTo(DRAVON_EVENT_FINISHHEATER);
    }
    // For the heat question the payload is the caller's float, which is overwritten, not added to,
    // so combining several heaters is left to the caller. The other subscribed event is the burn:
    // 5 becomes 4, while 1 or anything below it becomes 0, so the heat never turns negative.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        m_calls.push_back(m_label + ":" + std::to_string(eventId));
        if (eventId == DRAVON_EVENT_GETHEAT)
            *static_cast<float*>(payload) = m_heat;
        else
            m_heat = m_heat > 1.0f ? m_heat - 1.0f : 0.0f;
    }
    // Public so that a test can put the heater out between two frames without sending it a burn.
    float m_heat;

private:
    Calls& m_calls;
    std::string m_label;
};

// Writes "rewrite:<dweller name>" for each shelter-parameter rewrite the
// home is asked for.
class HomeRecorder : public DravonComponent
{
public:
    explicit HomeRecorder(Calls& calls) : m_calls(calls) { SubscribeTo(DRAVON_EVENT_REWRITESHELTERPARAMS); }
    // The payload is the dweller entity, so the order of the log entries also shows the order in
    // which the dwellers were handled.
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        m_calls.push_back(std::string("rewrite:") + static_cast<Entity*>(payload)->GetName().c_str());
    }

private:
    Calls& m_calls;
};

// A scene over the entity manager with heaters tagged "Heater", a "Home"
// that records its rewrites, dwellers, 50-second game hours, round tuning
// and the winter thresholds, all put back when the test ends.
class ShelterHeat : public ::testing::Test
{
protected:
    // The order matters: a scene left running is destroyed before the global state is cleared, and
    // the new scene is created last, once the day length, tuning and flags are in place. If the
    // manager fails to start, the fatal assertion ends SetUp and the test body does not run.
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        DravonScene::DestroyRunning();
        GetDravonGlobalState().Clear();
        GetDravonNameStringConstants().Fill();
        m_day.Set();
        // Taken before the next line overwrites the shared configuration, as TearDown has nothing
        // else to restore it from.
        m_savedTuning = GetDravonSickAndHeatConfig().GetBaseParams();
        GetDravonSickAndHeatConfig().GetBaseParams() = LinearTuning();
        m_savedWinter[0] = GetDravonWinterConfig().m_winterStartsAt;
        m_savedWinter[1] = GetDravonWinterConfig().m_winterEffectsStartsAt;
        GetGame().GetGameTimer().Reset();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        // Add initialises each entity from this one template, so the type id has to be set before
        // the first Add.
        m_itemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        Scene = std::make_unique<DravonScene>();
    }
    // The scene goes first because it was handed dwellers that hang under the manager's root,
    // which Close takes down. The scavenge flag and the timer are reset here as well as in SetUp,
    // since a test may end with the scavenge switched on or stop halfway through a pause.
    void TearDown() override
    {
        Scene.reset();
        Manager.Close();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetGame().GetGameTimer().Reset();
        GetDravonWinterConfig().m_winterStartsAt = m_savedWinter[0];
        GetDravonWinterConfig().m_winterEffectsStartsAt = m_savedWinter[1];
        GetDravonSickAndHeatConfig().GetBaseParams() = m_savedTuning;
        m_day.Restore();
        GetDravonNameStringConstants().Clear();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
    }

    // The entity is parented to the manager's root and not handed to the scene, so the scene has
    // to find homes and heaters by itself. Tests only borrow the returned pointer and do not
    // delete it.
    DravonItemEntity* Add(const char* name, const char* tag = nullptr, u32 groups = 0)
    {
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&m_itemTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetGroup(groups);
        if (tag != nullptr)
            entity->AddTag(NameString(tag));
        entity->SetParent(Manager.GetRootEntity());
        return entity;
    }
    // Both temperatures are written straight into the home's parameters, so the heat tests need no
    // timeline and can start from any pair, even a shelter colder than outside.
    DravonItemEntity* AddHome(float outside, float heat)
    {
        DravonItemEntity* home = Add("Home");
        home->WriteParameterValue(NameString("OutsideTemperature"), outside);
        home->WriteParameterValue(NameString("Heat"), heat);
        home->AddComponent(new HomeRecorder(Log));
        return home;
    }
    // The tag is what makes the entity a heater for the scene; the component alone is not enough,
    // as the untagged "c" in the night test shows. The returned component stays valid only as long
    // as its entity.
    FakeHeater* AddHeater(const char* label, float heat)
    {
        auto* heater = new FakeHeater(Log, label, heat);
        Add(label, "Heater")->AddComponent(heater);
        return heater;
    }
    // A dweller is made known to the scene twice, first as an entity and then as a dweller. The
    // order of these calls is the order in which the tests expect the rewrites.
    void AddDweller(const char* name)
    {
        DravonItemEntity* dweller = Add(name, nullptr, DRAVON_GROUP_DWELLER);
        Scene->AddEntity(dweller);
        Scene->AddDweller(dweller);
    }
    static float HeatOf(DravonItemEntity* home) { return home->GetParameterValue(NameString("Heat")); }
    // These are live references into the global state, not copies. SetUp clears that state, so
    // each test starts with empty tables.
    static Dynarray<float>& Temperatures() { return GetDravonGlobalState().m_temperatureTable; }
    static Dynarray<float>& Freezes() { return GetDravonGlobalState().m_freezeProbabilityTable; }
    static Dynarray<float>& Illnesses() { return GetDravonGlobalState().m_illnessProbabilityTable; }
    // Copied into a standard vector so that a whole table can be compared, and printed on failure,
    // in one expectation.
    static std::vector<float> Values(const Dynarray<float>& table)
    {
        std::vector<float> values;
        for (i32 i = 0; i < table.Size(); ++i)
            values.push_back(table[i]);
        return values;
    }
    // Adds directly instead of through AppendSample, so no capacity check gets in the way. The
    // values start at 100, far from the temperatures and probabilities of these tests, so a filler
    // cannot be mistaken for a sample.
    static void Fill(Dynarray<float>& table, i32 count)
    {
        for (i32 i = 0; i < count; ++i)
            table.Add(100.0f + static_cast<float>(i));
    }
    static SkipTimeInfo Hours(i32 hours)
    {
        SkipTimeInfo skip;
        skip.hours = hours;
        return skip;
    }
    // Matches whole entries only: "a:17" would not count "a:174".
    size_t Count(const std::string& call) const { return static_cast<size_t>(std::count(Log.begin(), Log.end(), call)); }

    EntityManager& Manager = GetEntityManager();
    DravonItemEntityTemplate m_itemTemplate;
    std::unique_ptr<DravonScene> Scene;
    Calls Log;
    TestDayLength m_day;
    DravonSickAndHeatParams m_savedTuning;
    i32 m_savedWinter[2] = {0, 0};
};

// ---- The formulas ----

TEST(ShelterHeatFormulas, TargetFreezeAndIllnessAtAndAroundTheirThresholdsAndClamps)
{
    const DravonSickAndHeatParams tuning = DefaultTuning();
    DravonSickAndHeatParams flatCurve = tuning;
    // Curvature 0 separates "no heater" from "no warmth": 0^0 is 1, so the coefficient 3 is still
    // added to the 7 outside.
    flatCurve.m_heatCurvature = 0.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        // Holds a reference, so the tunings have to be declared before the table and live through
        // the loop.
        const DravonSickAndHeatParams& tuning;
        float heat;
        float outside;
        float target;
    } targets[] = {
        {tuning, 4.0f, -5.0f, 1.0f},   // 3 x 4^0.5 - 5
        {tuning, 9.0f, 2.5f, 11.5f},   // 3 x 9^0.5 + 2.5
        {tuning, 0.0f, 7.0f, 7.0f},    // no heater: the outside temperature
        {flatCurve, 0.0f, 7.0f, 10.0f}, // 0^0 is 1: the coefficient alone
        // A heater sum under a fractional curvature is no number: no warmth.
        {tuning, -1.0f, 7.0f, 7.0f},
        {tuning, nan, 7.0f, 7.0f},
    };
    for (const auto& c : targets)
        EXPECT_FLOAT_EQ(ShelterHeatFormulas::TargetTemperature(c.tuning, c.heat, c.outside), c.target)
            << "heat " << c.heat << " outside " << c.outside;

    // Freezing: 0.01 x (-2 - T)^2 below -2.
    const struct
    {
        // The square hides the sign of the difference, so the threshold has to be checked apart
        // from it: without that, 20 degrees would give 0.01 x 22^2 = 4.84 instead of 0. At -12 the
        // value is 0.01 x 10^2 = 1.
        float temperature;
        float freeze;
    } freezes[] = {{-2.0f, 0.0f}, {-1.99f, 0.0f}, {20.0f, 0.0f}, {-3.0f, 0.01f}, {-12.0f, 1.0f}, {-2.5f, 0.0025f}};
    for (const auto& c : freezes)
        EXPECT_NEAR(ShelterHeatFormulas::FreezeValue(tuning, c.temperature), c.freeze, 1e-6f) << c.temperature;

    // Illness: 0.006 x (24 - T)^1.4, capped at 1, at least 0.01.
    DravonSickAndHeatParams maxBelowMin = tuning;
    // A maximum below the minimum shows the order of the clamps. At -100 the value is first cut to
    // 0.005 and then raised to 0.01; the other way round it would stay at 0.005.
    maxBelowMin.m_maxSickProbability = 0.005f;
    const struct
    {
        // Above the optimum the base is negative, and a negative number to the power 1.4 is not a
        // number, so 30 degrees has to end at the minimum without that result leaking out.
        const DravonSickAndHeatParams& tuning;
        float temperature;
        float probability;
    } illnesses[] = {
        {tuning, 24.0f, 0.01f},          // at the optimum: the minimum
        {tuning, 30.0f, 0.01f},          // warmer: the minimum
        {tuning, 23.0f, 0.01f},          // 0.006 raised to the minimum
        {tuning, 14.0f, 0.1507132f},     // 0.006 x 10^1.4
        {tuning, -100.0f, 1.0f},         // capped at the maximum
        {maxBelowMin, 14.0f, 0.01f},     // the minimum wins over the cap
        {maxBelowMin, -100.0f, 0.01f},
    };
    for (const auto& c : illnesses)
        EXPECT_NEAR(ShelterHeatFormulas::IllnessProbability(c.tuning, c.temperature), c.probability, 1e-6f)
            << c.temperature;
}

TEST(ShelterHeatFormulas, ATableTakesTwentyFourSamplesAndDropsTheRest)
{
    Dynarray<float> table;
    // The loop follows the constant while the size below is compared with a literal 24, so
    // changing the capacity fails the test instead of passing unnoticed.
    for (i32 i = 0; i < ShelterHeatFormulas::kTableCapacity; ++i)
        EXPECT_TRUE(ShelterHeatFormulas::AppendSample(table, static_cast<float>(i)));
    EXPECT_FALSE(ShelterHeatFormulas::AppendSample(table, 99.0f));
    ASSERT_EQ(table.Size(), 24);
    EXPECT_EQ(table[23], 23.0f) << "appended at the end, the late one dropped";
}

// ---- The outside temperature ----

TEST_F(ShelterHeat, TheOutsideTemperatureIsTheTimelinesTemperatureOfTheComingDay)
{
    DravonItemEntity* home = AddHome(0.0f, 0.0f);
    AddDweller("Mara");
    AddDweller("Ivo");
    const struct Point
    {
        // "falling" loses one degree a day, so day 5 reads day 6 and gives 4, while the third
        // episode reads day 5 itself and gives 5. "story" gives 10 - 13.7 x 2/4 = 3.15 for day 2;
        // its last value -3.7 is cut towards zero to -3, not rounded down to -4.
        float temperature;
        u32 day;
    } falling[] = {{10.0f, 0}, {0.0f, 10}}, story[] = {{10.0f, 0}, {-3.7f, 4}}, single[] = {{5.0f, 3}};
    const struct
    {
        const Point* points;
        int count;
        const char* timeline;
        u32 currentDay;
        float outside;
        const char* logged;
    } cases[] = {
        // The next day's temperature; the third episode's own day after day 0.
        {falling, 2, "", 5, 4.0f, "4.00"},
        {falling, 2, "ZK_Story3", 5, 5.0f, "5.00"},
        {falling, 2, "ZK_Story3", 0, 9.0f, "9.00"},
        {falling, 2, "ZK_Story1", 0, 9.0f, "9.00"},
        // Between two points; on and past the last, its whole degrees.
        {story, 2, "", 1, 3.15f, "3.15"},
        {story, 2, "", 3, -3.0f, "-3.00"},
        {story, 2, "", 20, -3.0f, "-3.00"},
        // Too few points: 17.
        {single, 1, "", 2, 17.0f, "17.00"},
        {nullptr, 0, "", 2, 17.0f, "17.00"},
    };
    for (const auto& c : cases)
    {
        DravonGameSetup& setup = GetDravonGlobalState().GetGameSetup();
        setup.SetTimelineName(NameString(c.timeline));
        // The rows share one global setup, so the points of the row before have to go first or
        // they would pile up into a different curve.
        setup.GetTimeline().m_temperatureSet.Free();
        for (int i = 0; i < c.count; ++i)
        {
            DravonTemperatureSettings point;
            point.m_temperature = c.points[i].temperature;
            point.m_day = c.points[i].day;
            setup.GetTimeline().m_temperatureSet.Add(point);
        }
        GetDravonGlobalState().m_currentDay = c.currentDay;
        // Cleared for each row, so that the comparison below sees exactly one rewrite per dweller
        // from this call.
        Log.clear();
        LogCapture log;
        Scene->UpdateOutsideTemperature();
        const std::string where = std::string(c.timeline) + " day " + std::to_string(c.currentDay);
        EXPECT_NEAR(home->GetParameterValue(NameString("OutsideTemperature")), c.outside, 1e-5f) << where;
        EXPECT_EQ(log.Count(std::string("[DravonScene] OutsideTemperature: ") + c.logged), 1) << where << log.All();
        EXPECT_EQ(Log, (Calls{"rewrite:Mara", "rewrite:Ivo"})) << where;
    }
}

TEST_F(ShelterHeat, TheWinterFollowsTheOutsideTemperatureAlsoWithoutAHome)
{
    // Both thresholds include their own value: day 3 looks at day 4 with 0 degrees and is winter,
    // and day 8 looks at day 9 with -5 and has the effects, while day 7 with -4 does not yet.
    GetDravonWinterConfig().m_winterStartsAt = 0;
    GetDravonWinterConfig().m_winterEffectsStartsAt = -5;
    DravonTimeline& timeline = GetDravonGlobalState().GetGameSetup().GetTimeline();
    // One degree less every day from 4 on day 0.
    DravonTemperatureSettings first, last;
    first.m_temperature = 4.0f;
    last.m_temperature = -16.0f;
    last.m_day = 20;
    timeline.m_temperatureSet.Add(first);
    timeline.m_temperatureSet.Add(last);
    const struct
    {
        // The last row goes back to day 0 after a deep winter day, which shows that both flags are
        // worked out anew and can be switched off again.
        u32 currentDay;
        bool winter;
        bool effects;
    } cases[] = {{2, false, false}, {3, true, false}, {7, true, false}, {8, true, true}, {12, true, true}, {0, false, false}};
    for (const auto& c : cases)
    {
        GetDravonGlobalState().m_currentDay = c.currentDay;
        LogCapture log;
        Scene->UpdateOutsideTemperature();
        EXPECT_EQ(GetDravonGlobalState().GetIsWinter(), c.winter) << "day " << c.currentDay;
        EXPECT_EQ(GetDravonGlobalState().IsWinterEffects(), c.effects) << "day " << c.currentDay;
        EXPECT_EQ(log.Count("[DravonScene] OutsideTemperature: "), 1) << "logged without a home";
    }
}

// ---- The heat, frame by frame ----

TEST_F(ShelterHeat, TheHeatClimbsOverHalfAnHourWithHeatersAndDropsAtOnce)
{
    // The shelter starts half a degree below the outside temperature, so the first step also shows
    // that the climb starts from the current heat: -4.5 + 1.2 = -3.3.
    DravonItemEntity* home = AddHome(-4.0f, -4.5f);
    AddDweller("Mara");
    FakeHeater* stove = AddHeater("stove", 3.0f);
    // Target 2 x 3 - 4 = 2: the 6 degrees of the heater over 25 seconds,
    // 1.2 a 5-second frame; the frame that passes the target falls back.
    const float climb[] = {-3.3f, -2.1f, -0.9f, 0.3f, 1.5f, 2.7f, 2.0f};
    for (float expected : climb)
    {
        Scene->UpdateHeat(5.0f);
        EXPECT_NEAR(HeatOf(home), expected, 1e-5f);
    }
    // This eighth update changes nothing and therefore brings no rewrite, which is why the count
    // below stays at 7.
    Scene->UpdateHeat(0.5f);
    EXPECT_NEAR(HeatOf(home), 2.0f, 1e-5f) << "at the target: no climb";
    EXPECT_EQ(Count("rewrite:Mara"), 7u) << "a rewrite for each change only";

    stove->m_heat = 0.0f;
    Scene->UpdateHeat(0.5f);
    EXPECT_FLOAT_EQ(HeatOf(home), -4.0f) << "the heater out: the cold at once";
    // Without heaters a shelter colder than outside comes to the outside
    // temperature at once too: it never climbs gradually.
    home->WriteParameterValue(NameString("Heat"), -10.0f);
    Scene->UpdateHeat(0.5f);
    EXPECT_FLOAT_EQ(HeatOf(home), -4.0f);
}

TEST_F(ShelterHeat, TheHeatWaitsWhilePausedAndNeedsAHome)
{
    AddHeater("stove", 3.0f);
    // The log strings hold event ids as plain numbers: 173 is the heat question and 174 the burn.
    // Renumbering those events means changing these strings too.
    Scene->UpdateHeat(5.0f);
    EXPECT_EQ(Temperatures().Size(), 0) << "no home: no sample";
    EXPECT_EQ(Count("stove:173"), 1u) << "the heaters were asked before the home";

    DravonItemEntity* home = AddHome(-4.0f, -4.0f);
    // A paused timer stops the update before the heaters are asked, so the log stays empty too.
    // After the pause one frame climbs the usual 1.2 degrees, from -4 to -2.8, with no catching
    // up.
    GetGame().GetGameTimer().Pause(true);
    Log.clear();
    Scene->UpdateHeat(5.0f);
    EXPECT_FLOAT_EQ(HeatOf(home), -4.0f);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Temperatures().Size(), 0);
    GetGame().GetGameTimer().Pause(false);
    Scene->UpdateHeat(5.0f);
    EXPECT_NEAR(HeatOf(home), -2.8f, 1e-5f);
}

TEST_F(ShelterHeat, AGameHourWithoutLengthSendsTheHeatToItsTargetAtOnce)
{
    DravonItemEntity* home = AddHome(-4.0f, -4.0f);
    AddHeater("stove", 3.0f);
    const struct
    {
        // Three ways to get a game hour of no positive length: begin and end equal, end before
        // begin, and a day of 0 seconds. Climbing by a share of such an hour would divide by zero
        // or run backwards.
        u32 begin;
        u32 end;
        float dayLength;
    } days[] = {{7, 7, 700.0f}, {21, 7, 700.0f}, {7, 21, 0.0f}};
    for (const auto& day : days)
    {
        GetDravonMainParams().m_dayBeginHour = day.begin;
        GetDravonMainParams().m_dayEndHour = day.end;
        GetDravonMainParams().m_dayDurationInSeconds = day.dayLength;
        // Set back for each row; otherwise the second and third would start at the target and pass
        // without any change.
        home->WriteParameterValue(NameString("Heat"), -4.0f);
        Scene->UpdateHeat(5.0f);
        EXPECT_FLOAT_EQ(HeatOf(home), 2.0f) << day.begin << "-" << day.end << " in " << day.dayLength;
    }
    EXPECT_EQ(Temperatures().Size(), 0) << "no game hours: no hourly samples";
}

TEST_F(ShelterHeat, EveryGameHourTakesASampleIntoTheThreeTablesOutsideAScavenge)
{
    AddHome(-10.0f, -10.0f);
    // Target 2 x 4 - 10 = -2; climbing 16 degrees an hour from -10.
    AddHeater("stove", 4.0f);
    // The sample is taken after the heat has moved: 8 degrees over 25 seconds make 1.6 in this
    // frame, so the table gets -8.4 and not the starting -10.
    Scene->UpdateHeat(5.0f);
    EXPECT_EQ(Scene->GetHourSampleTimer(), 0.0f) << "the first frame samples at once";
    ASSERT_EQ(Values(Temperatures()), std::vector<float>{-8.4f});
    // Freezing 0.5 x (-2 + 8.4); illness 0.01 x 32.4 within [0.05, 0.5].
    EXPECT_NEAR(Freezes()[0], 3.2f, 1e-5f);
    EXPECT_NEAR(Illnesses()[0], 0.324f, 1e-5f);

    for (int frame = 0; frame < 9; ++frame)
        Scene->UpdateHeat(5.0f);
    EXPECT_EQ(Temperatures().Size(), 1) << "45 seconds: not an hour yet";
    Scene->UpdateHeat(5.0f);
    ASSERT_EQ(Temperatures().Size(), 2);
    EXPECT_FLOAT_EQ(Temperatures()[1], -2.0f);
    EXPECT_EQ(Freezes()[1], 0.0f) << "at the freezing point";
    EXPECT_NEAR(Illnesses()[1], 0.26f, 1e-6f);

    GetDravonGameDelegate().SetScavengeForTesting(true);
    // These frames cover 100 seconds, two game hours, so a sampling that went on during the
    // scavenge would have added two values.
    for (int frame = 0; frame < 20; ++frame)
        Scene->UpdateHeat(5.0f);
    EXPECT_EQ(Temperatures().Size(), 2) << "a scavenge samples nothing";
    EXPECT_EQ(Scene->GetHourSampleTimer(), 0.0f) << "nor counts the hour";
    GetDravonGameDelegate().SetScavengeForTesting(false);

    // The two real samples and 22 fillers make 24, so the last filler, 100 + 21, sits at index 23.
    // The ten frames after this bring another hour's sample, which has to be dropped.
    Fill(Temperatures(), 22);
    Fill(Freezes(), 22);
    Fill(Illnesses(), 22);
    for (int frame = 0; frame < 10; ++frame)
        Scene->UpdateHeat(5.0f);
    EXPECT_EQ(Temperatures().Size(), 24);
    EXPECT_EQ(Temperatures()[23], 121.0f) << "a full table takes no more";
    EXPECT_EQ(Freezes().Size(), 24);
    EXPECT_EQ(Illnesses().Size(), 24);
}

// ---- Skipped hours ----

TEST_F(ShelterHeat, ANightBurnsEveryHeaterEachHourAndSamplesEachHour)
{
    DravonItemEntity* home = AddHome(-4.0f, 7.0f);
    AddDweller("Mara");
    AddHeater("a", 5.0f);
    AddHeater("b", 1.0f);
    // Not tagged: not a heater of the shelter.
    Add("c")->AddComponent(new FakeHeater(Log, "c", 9.0f));
    LogCapture log;
    // Unlike the frame update, a night does not climb: each hour goes straight to its target. In
    // the first hour a falls from 5 to 4 and b from 1 to 0, so the shelter goes from 7 to 2 x 4 -
    // 4 = 4.
    Scene->FinishHeaters(Hours(10));

    EXPECT_EQ(Count("a:174"), 11u) << "hours + 1 burns";
    EXPECT_EQ(Count("c:174"), 0u);
    // Has to stop the test on a short log, since the next line builds a range from its first four
    // entries. They show that each heater burns before it is asked, one heater after the other.
    ASSERT_GE(Log.size(), 4u);
    EXPECT_EQ((Calls(Log.begin(), Log.begin() + 4)), (Calls{"a:174", "a:173", "b:174", "b:173"}));
    EXPECT_EQ(Count("rewrite:Mara"), 0u) << "the dwellers are not told during the night";
    // a: 4, 3, 2, 1, 0...; b: 0 after its first hour.
    const std::vector<float> temperatures = {4.0f, 2.0f, 0.0f, -2.0f, -4.0f, -4.0f,
                                             -4.0f, -4.0f, -4.0f, -4.0f, -4.0f};
    EXPECT_EQ(Values(Temperatures()), temperatures);
    EXPECT_EQ(Values(Freezes()), (std::vector<float>{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}));
    ASSERT_EQ(Illnesses().Size(), 11);
    EXPECT_NEAR(Illnesses()[0], 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(HeatOf(home), -4.0f);
    EXPECT_EQ(log.Count("[FinishHeaters] IlnessProbabilityTable Add+1"), 11);
    // Compared letter for letter with the logged line. The size in it is the one before the value
    // is added: 0 for the first hour and 10 for the eleventh, where 0.01 x (24 + 4) gives 0.28.
    EXPECT_TRUE(log.Contains(
        "[FinishHeaters] IlnessProbabilityTable Add+1 Scavenge:0, Size: 0, ilnessProbability: 0.20 = "
        "clampf(pow((OptimumTemp(24.00) - newTemp(4.00)), SickCurvature(1.00)) * SickCoefficient(0.01), "
        "MinSickProbability(0.05), MaxSickProbability(0.50))"))
        << log.All();
    EXPECT_TRUE(log.Contains("Scavenge:0, Size: 10, ilnessProbability: 0.28"));
}

TEST_F(ShelterHeat, ANightMakesRoomInFullTablesAndFillsOnlyWhatHasRoom)
{
    AddHome(-4.0f, 0.0f);
    AddHeater("a", 0.0f);
    Fill(Temperatures(), 24);
    Fill(Freezes(), 5);
    Fill(Illnesses(), 23);
    // A night samples during a scavenge as well, unlike the frame update, which stops sampling
    // then.
    GetDravonGameDelegate().SetScavengeForTesting(true);
    LogCapture log;
    // Three hours make four samples. Full tables are emptied once, before the first hour: the
    // illness table only fills up during the night, so it keeps its 24 values and drops the later
    // three.
    Scene->FinishHeaters(Hours(3));
    EXPECT_EQ(Values(Temperatures()), (std::vector<float>(4, -4.0f))) << "a full table is emptied first";
    EXPECT_EQ(Freezes().Size(), 9);
    EXPECT_EQ(Illnesses().Size(), 24) << "23 values take one more";
    EXPECT_EQ(log.Count("[FinishHeaters]"), 1) << "logged only while the illness table had room";
    EXPECT_TRUE(log.Contains("Scavenge:1, Size: 23,")) << log.All();
}

TEST_F(ShelterHeat, WithoutAHomeOrHoursNothingBurnsButFullTablesAreStillEmptied)
{
    AddHeater("a", 3.0f);
    Fill(Temperatures(), 24);
    Fill(Illnesses(), 23);
    Scene->FinishHeaters(Hours(10));
    EXPECT_TRUE(Log.empty()) << "no home: no burn";
    EXPECT_EQ(Temperatures().Size(), 0);
    EXPECT_EQ(Illnesses().Size(), 23);

    DravonItemEntity* home = AddHome(-4.0f, 1.5f);
    Scene->FinishHeaters(Hours(-1));
    // -1 makes the number of burns, hours + 1, exactly zero; the smallest i32 shows that a far
    // negative count ends the same way.
    Scene->FinishHeaters(Hours(std::numeric_limits<i32>::min()));
    EXPECT_TRUE(Log.empty()) << "no hours";
    EXPECT_EQ(HeatOf(home), 1.5f);
    EXPECT_EQ(Temperatures().Size(), 0);

    // The heater is still at 3, as nothing burned before. One burn leaves 2, and the shelter goes
    // to 2 x 2 - 4 = 0.
    Scene->FinishHeaters(Hours(0));
    EXPECT_EQ(Count("a:174"), 1u) << "an hour count of 0 still burns its one hour";
    EXPECT_FLOAT_EQ(HeatOf(home), 0.0f);
}
} // namespace shelterheattest
