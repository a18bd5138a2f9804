/*
 * Checks how night jobs taken from the configuration table change the parameters of item entities.
 * The fixture swaps the global job table for a small hand-written one, and each dweller carries a
 * recording component that answers with a chosen job and logs the events it gets, so call order is
 * compared as well as values and levels. The tests go from the job answer alone, through one
 * dweller's own job and the guards' effect on a home, to a running scene that triggers both when a
 * day begins.
 */
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/RecordingParameterComponent.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// What the dwellers' night jobs of the main configuration do to them and,
// for the guards, to the shelter's home entity.
namespace itemnightjobstest
{
using Calls = std::vector<std::string>;

NameString N(const char* text)
{
    return NameString(text);
}

DravonDwellerStateElementConfigParameterInfluence Influence(const char* name, float value, u32 behaviour = 0)
{
    DravonDwellerStateElementConfigParameterInfluence influence;
    influence.m_name = N(name);
    influence.m_value = value;
    influence.m_levelChangeBehaviour = behaviour;
    return influence;
}

// Level influences and value influences go into separate lists because they are applied
// differently: the first as level steps, the second as additions to the stored value. Entries keep
// the order of the calls, which decides which of two equal names is found.
void AddNightJob(const char* name,
                 std::initializer_list<DravonDwellerStateElementConfigParameterInfluence> levels,
                 std::initializer_list<DravonDwellerStateElementConfigParameterInfluence> values)
{
    DynarraySafe<DravonNightJobEntry>& jobs = GetDravonMainParams().m_nightJobs;
    DravonNightJobEntry& job = jobs[jobs.Grow(1, true)];
    job.m_nightJobName = N(name);
    for (const DravonDwellerStateElementConfigParameterInfluence& level : levels)
        job.m_levelInfluences.Add(level);
    for (const DravonDwellerStateElementConfigParameterInfluence& value : values)
        job.m_influences.Add(value);
}

// A dweller whose controller answers `job` (none when negative).
struct Dweller
{
    // The component pointer is kept beside the entity so that a test can read the log after
    // AddComponent. A multiplier of 1.0 leaves a guard's values as configured.
    explicit Dweller(i32 job, float guardMultiplier = 1.0f) : m_component(new RecordingParameterComponent)
    {
        m_component->m_nightJob = job;
        m_component->m_guardMultiplier = guardMultiplier;
        m_entity.AddComponent(m_component);
    }
    // Empties the log as it hands it over, so the next take shows just what happened since this
    // one.
    Calls TakeCalls()
    {
        Calls calls;
        calls.swap(m_component->m_calls);
        return calls;
    }
    DravonItemEntity m_entity;
    RecordingParameterComponent* m_component;
};

class ItemEntityNightJobs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The Free that follows makes the table empty whatever state the move left it in.
        m_savedJobs = std::move(GetDravonMainParams().m_nightJobs);
        GetDravonMainParams().m_nightJobs.Free();
        // The configuration is written by hand: names in any case, a later
        // entry of a name never read.
        AddNightJob("SLEEP", {Influence("Tired", -1.0f, 2)},
                    {Influence("Tired", -10.0f), Influence("Hungry", 5.0f)});
        // Would step Tired by -3 if it were reached, so the single step of -1 expected below shows
        // that the look-up stopped at SLEEP.
        AddNightJob("Sleep", {Influence("Tired", -3.0f)}, {});
        AddNightJob("Scavenge", {Influence("Tired", 1.0f)}, {Influence("Tired", 10.0f)});
        AddNightJob("Guard", {Influence("Tired", 1.0f), Influence("Defense", 1.0f)},
                    {Influence("Defense", 10.0f)});
        AddNightJob("weaponguard", {Influence("Defense", 2.0f, 1)}, {Influence("Defense", 20.0f)});
        DravonScene::StartNew();
    }
    void TearDown() override
    {
        GetDravonMainParams().m_nightJobs = std::move(m_savedJobs);
        DravonScene::StartNew();
    }

    DynarraySafe<DravonNightJobEntry> m_savedJobs;
};

// Answers 0 and 3 come back as jobs, while 5, 6 and the negative ones collapse into one none value
// that callers can compare with.
TEST_F(ItemEntityNightJobs, TheJobIsTheControllersAnswerWithinTheTableAndNoneOtherwise)
{
    const struct
    {
        i32 m_answer;
        i32 m_expected;
    } cases[] = {{0, DravonItemEntity::kNightJobSleep}, {3, DravonItemEntity::kNightJobWeaponGuard},
                 {5, DravonItemEntity::kNightJobNone},  {-1, DravonItemEntity::kNightJobNone},
                 {6, DravonItemEntity::kNightJobNone},  {-7, DravonItemEntity::kNightJobNone}};
    for (const auto& test : cases)
    {
        Dweller dweller(test.m_answer);
        EXPECT_EQ(dweller.m_entity.GetNightJob(), test.m_expected) << test.m_answer;
    }
    // Having no component must give none as well, not job 0, which would be sleep.
    DravonItemEntity alone;
    EXPECT_EQ(alone.GetNightJob(), DravonItemEntity::kNightJobNone);
}

// In the log, 209 asks for the job, 126 is a level step, 127 reports a value write and 96 is the
// solve. The sleep case by numbers: Tired starts at level 2 and value 30, steps by -1 to level 1,
// then drops by 10 to 20; Hungry goes from 2 to 7.
TEST_F(ItemEntityNightJobs, ASleepingDwellerTakesItsJobsStepsThenItsValuesEachFollowedByASolve)
{
    struct Case
    {
        const char* m_what;
        i32 m_job;
        Calls m_expectedCalls;
        float m_expectedTired;
        i32 m_expectedTiredLevel;
        float m_expectedHungry;
    };
    // The scavenge row differs from the one without an entry: the table does list Scavenge with
    // Tired +10, so Tired staying at 30 shows that the entry is skipped, not missing.
    const Case cases[] = {
        // The entry is the first whose name matches, whatever its case.
        {"sleep",
         DravonItemEntity::kNightJobSleep,
         {"209", "126:Tired:-1", "96:0", "127:Tired", "96:0", "127:Hungry", "96:0"},
         20.0f,
         1,
         7.0f},
        {"a job without an entry", DravonItemEntity::kNightJobSleepInBed, {"209"}, 30.0f, 2, 2.0f},
        {"scavenging acts elsewhere, whatever is configured",
         DravonItemEntity::kNightJobScavenge,
         {"209"},
         30.0f,
         2,
         2.0f},
        {"no answer", -1, {"209"}, 30.0f, 2, 2.0f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.m_what);
        Dweller dweller(test.m_job);
        dweller.m_entity.SetParameterValue(N("Tired"), 30.0f, 2);
        dweller.m_entity.WriteParameterValue(N("Hungry"), 2.0f);
        // Drops the events of the two set-up writes, so the log compared below starts with the job
        // question.
        dweller.TakeCalls();

        dweller.m_entity.ApplyNightJob();

        EXPECT_EQ(dweller.TakeCalls(), test.m_expectedCalls);
        i32 level = 0;
        EXPECT_FLOAT_EQ(dweller.m_entity.GetParameterValue(N("Tired"), &level), test.m_expectedTired);
        EXPECT_EQ(level, test.m_expectedTiredLevel);
        EXPECT_FLOAT_EQ(dweller.m_entity.GetParameterValue(N("Hungry")), test.m_expectedHungry);
    }
    Dweller sleeper(DravonItemEntity::kNightJobSleep);
    sleeper.m_entity.ApplyNightJob();
    EXPECT_EQ(sleeper.m_component->m_behaviours, std::vector<u32>{2u}) << "the step keeps its rounding";

    // Nothing answers for a dweller without a controller: it sleeps no job.
    DravonItemEntity alone;
    alone.WriteParameterValue(N("Tired"), 30.0f);
    alone.ApplyNightJob();
    EXPECT_FLOAT_EQ(alone.GetParameterValue(N("Tired")), 30.0f);
    EXPECT_EQ(alone.GetParameters().Size(), 1);
}

// The method runs on the home, goes through the scene's dwellers and applies the job of those who
// guard. The multiplier touches values, not level steps, so Defense gains 1 + 2 = 3 levels
// although the second guard's multiplier is 0.5.
TEST_F(ItemEntityNightJobs, GuardsAddTheirJobsToTheHomeInDwellerOrderTheirValuesScaledByHowWellTheyGuard)
{
    Dweller guard(DravonItemEntity::kNightJobGuard, 1.0f);
    // The multiplier of 3.0, also given to the scavenger, belongs to dwellers whose jobs must
    // leave no trace in the home's log.
    Dweller sleeper(DravonItemEntity::kNightJobSleep, 3.0f);
    Dweller armedGuard(DravonItemEntity::kNightJobWeaponGuard, 0.5f);
    Dweller scavenger(DravonItemEntity::kNightJobScavenge, 3.0f);
    DravonScene* scene = GetRunningDravonScene();
    for (Dweller* dweller : {&guard, &sleeper, &armedGuard, &scavenger})
        scene->AddDweller(&dweller->m_entity);
    Dweller home(-1);
    home.m_entity.WriteParameterValue(N("Defense"), 5.0f);
    home.TakeCalls();

    home.m_entity.ApplyGuardNightJobsToShelter();

    // Level steps unscaled, values scaled: 5 + 1.0 x 10 + 0.5 x 20.
    EXPECT_EQ(home.TakeCalls(), (Calls{"126:Tired:1", "96:0", "126:Defense:1", "96:0", "127:Defense", "96:0",
                                       "126:Defense:2", "96:0", "127:Defense", "96:0"}));
    i32 level = 0;
    EXPECT_FLOAT_EQ(home.m_entity.GetParameterValue(N("Defense"), &level), 25.0f);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(home.m_entity.GetParameterLevelOfName(N("Tired")), 1);
    // Behaviours arrive in step order: two zeros from the guard's Tired and Defense, then the 1 of
    // the weapon guard's Defense.
    EXPECT_EQ(home.m_component->m_behaviours, (std::vector<u32>{0u, 0u, 1u}));
    // Only guards are asked how well they guard, and the guards themselves
    // are not changed.
    EXPECT_EQ(guard.TakeCalls(), (Calls{"209", "205"}));
    EXPECT_EQ(sleeper.TakeCalls(), Calls{"209"});
    EXPECT_EQ(armedGuard.TakeCalls(), (Calls{"209", "205"}));
    EXPECT_EQ(scavenger.TakeCalls(), Calls{"209"});
    EXPECT_FALSE(guard.m_entity.IsParameterSet(N("Defense")));
}

// The day's begin in the running scene: every dweller's night job, then
// the guards' on the entity named "Home".
TEST_F(ItemEntityNightJobs, TheSceneAppliesTheNightJobsWhenADayBegins)
{
    EntityManager& manager = GetEntityManager();
    ASSERT_TRUE(
        manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
    // Gets no recording component, so the test checks its stored value and not its calls.
    auto* home = new DravonItemEntity;
    home->SetName("Home");
    // The scene finds its home among the item entities by kind.
    home->SetEntityKind(DRAVON_TEMPLATE_ITEMENTITY);
    home->SetParent(manager.GetRootEntity());
    DravonScene& scene = DravonScene::StartNew();
    Dweller guard(DravonItemEntity::kNightJobGuard, 0.5f);
    Dweller sleeper(DravonItemEntity::kNightJobSleep);
    scene.AddDweller(&guard.m_entity);
    scene.AddDweller(&sleeper.m_entity);
    sleeper.m_entity.WriteParameterValue(N("Tired"), 30.0f);

    scene.AdvanceCharactersToDay(2);

    EXPECT_FLOAT_EQ(home->GetParameterValue(N("Defense")), 5.0f);
    // 20 and not 10: the job ran once for this day's begin.
    EXPECT_FLOAT_EQ(sleeper.m_entity.GetParameterValue(N("Tired")), 20.0f);
    EXPECT_FLOAT_EQ(sleeper.m_entity.GetParameterValue(N("Hungry")), 5.0f);
    // A guard's job acts on the guard too, unscaled.
    EXPECT_FLOAT_EQ(guard.m_entity.GetParameterValue(N("Defense")), 10.0f);
    EXPECT_EQ(guard.m_entity.GetParameterLevelOfName(N("Tired")), 1);

    // The scene ends before the entity manager closes and destroys the home.
    DravonScene::StartNew();
    manager.Close();
}
} // namespace itemnightjobstest
