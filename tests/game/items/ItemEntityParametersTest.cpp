/*
 * Pins down how an item entity stores named parameters and changes them. A write updates the
 * stored value and, where one is given, the level with its history, then raises an event that a
 * recording component logs for comparison. A level requested by target is reached through the
 * component in single steps, which stop early if one has no effect. The fixture supplies one
 * entity, a scene on day 3 and an empty diary; tests whose cases must not influence each other
 * build a local entity per case instead.
 */
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/RecordingParameterComponent.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The parameter store of an item entity: what value and level writes keep
// and report, which entry a look-up reads, how a level is stepped through
// the parameter component, and when a character may stay awake.
namespace itemparameterstest
{
using Calls = std::vector<std::string>;

NameString N(const char* text)
{
    return NameString(text);
}

// The diary's stamps of a character whose hunger fell to its lowest level.
int WellFedStamps()
{
    // A count and not a flag, so that a second stamp would be noticed.
    int stamps = 0;
    for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
        stamps += entry->GetEntryType() == 32 ? 1 : 0;
    return stamps;
}

class ItemEntityParameters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_component = new RecordingParameterComponent;
        m_entity.AddComponent(m_component);
        GetDravonDiary().Clear();
        // Day 3, so that a recorded change day is told apart from 0 and 1.
        DravonScene::StartNew().AdvanceCharactersToDay(kToday);
        m_savedInstantSleepLevel = GetDravonMainParams().m_instantSleepLevelTired;
    }
    // Runs after a failed assertion too, so the sleep level and the scavenge flag, both global, do
    // not reach the next test.
    void TearDown() override
    {
        GetDravonMainParams().m_instantSleepLevelTired = m_savedInstantSleepLevel;
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonDiary().Clear();
        DravonScene::StartNew();
    }
    Calls TakeCalls()
    {
        Calls calls;
        calls.swap(m_component->m_calls);
        return calls;
    }

    static constexpr u32 kToday = 3;
    DravonItemEntity m_entity;
    RecordingParameterComponent* m_component = nullptr;
    i32 m_savedInstantSleepLevel = 0;
};

// The steps run on one entity and build on each other, so their order matters and the stamp column
// is a running total. Hungry takes the levels -1, -1, -2, -1 from a start of 0: the repeat leaves
// the change id alone and the three real changes bring it to 3. The stamp comes with the first of
// them, the fall onto -1 from above.
TEST_F(ItemEntityParameters, ValueWritesKeepTheLevelHistoryAndReportEachWriteWithTheLevelGiven)
{
    enum class Write
    {
        kSetValue,
        kPlain
    };
    struct Step
    {
        const char* m_what;
        Write m_write;
        const char* m_name;
        float m_value;
        i32 m_level;
        // What the parameter holds afterwards and what was raised.
        i32 m_expectedLevel;
        i32 m_expectedPreviousLevel;
        i32 m_expectedChangeId;
        i32 m_expectedChangeDay;
        int m_expectedStamps;
        const char* m_expectedEvent;
    };
    // kDravonNoParameterLevel keeps the stored level and leaves the level out of the event, while
    // an explicit 0 is reported as 127:Tired:0 even when nothing changed. The plain row's level
    // column is not used.
    const Step steps[] = {
        {"a value alone creates the parameter at level 0", Write::kSetValue, "Tired", 0.5f,
         kDravonNoParameterLevel, 0, 0, 0, 0, 0, "127:Tired"},
        {"the same level is no level change but is reported", Write::kSetValue, "Tired", 0.7f, 0, 0, 0, 0, 0,
         0, "127:Tired:0"},
        {"a new level is recorded with today", Write::kSetValue, "Tired", 0.9f, 2, 2, 0, 1, kToday, 0,
         "127:Tired:2"},
        {"hunger falling to -1 stamps the diary", Write::kSetValue, "Hungry", 0.1f, -1, -1, 0, 1, kToday, 1,
         "127:Hungry:-1"},
        {"hunger held at -1 stamps nothing more", Write::kSetValue, "Hungry", 0.0f, -1, -1, 0, 1, kToday, 1,
         "127:Hungry:-1"},
        {"the plain write keeps the level", Write::kPlain, "Hungry", 0.3f, 0, -1, 0, 1, kToday, 1,
         "127:Hungry"},
        {"hunger lower still is no stamp", Write::kSetValue, "Hungry", 0.0f, -2, -2, -1, 2, kToday, 1,
         "127:Hungry:-2"},
        {"hunger rising back to -1 is no stamp", Write::kSetValue, "Hungry", 0.2f, -1, -1, -2, 3, kToday, 1,
         "127:Hungry:-1"},
        {"only hunger stamps", Write::kSetValue, "Sick", 0.0f, -1, -1, 0, 1, kToday, 1, "127:Sick:-1"},
    };
    // Must rise by one per write, even when the write leaves the level as it was.
    i32 changes = m_entity.GetParameterChangeCount();
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.m_what);
        if (step.m_write == Write::kSetValue)
            m_entity.SetParameterValue(N(step.m_name), step.m_value, step.m_level);
        else
            m_entity.WriteParameterValue(N(step.m_name), step.m_value);

        // Preset to a number no step expects, so an output the getter did not fill would show.
        i32 level = 99, previousLevel = 99, changeId = 99, changeDay = 99;
        EXPECT_FLOAT_EQ(
            m_entity.GetParameterValue(N(step.m_name), &level, &previousLevel, &changeId, &changeDay),
            step.m_value);
        EXPECT_EQ(level, step.m_expectedLevel);
        EXPECT_EQ(previousLevel, step.m_expectedPreviousLevel);
        EXPECT_EQ(changeId, step.m_expectedChangeId);
        EXPECT_EQ(changeDay, step.m_expectedChangeDay);
        EXPECT_EQ(WellFedStamps(), step.m_expectedStamps);
        EXPECT_EQ(m_entity.GetParameterChangeCount(), ++changes);
        // No write solves the dependencies by itself.
        EXPECT_EQ(TakeCalls(), Calls{step.m_expectedEvent});
    }
}

// Live reads and writes stop at the first entry of a name, while the day-begin look-up yields the
// last. With Morale stored as 1.0 and 2.0, the write of 5.0 changes the first entry and the
// day-begin value still reads 2.0.
TEST_F(ItemEntityParameters, LookUpsReadTheFirstEntryOfANameAndTheDayBeginCopyItsLast)
{
    // An absent parameter reads as zeros, except through the multiplier
    // getter, which adds it as a neutral 1.0.
    i32 level = 7, previousLevel = 7, changeId = 7, changeDay = 7;
    EXPECT_EQ(m_entity.GetParameterValue(N("Heat"), &level, &previousLevel, &changeId, &changeDay), 0.0f);
    EXPECT_EQ(level + previousLevel + changeId + changeDay, 0);
    // The plain read above must not have added the parameter.
    EXPECT_FALSE(m_entity.IsParameterSet(N("Heat")));
    EXPECT_EQ(m_entity.GetParameterLevel("Heat"), 0);
    EXPECT_EQ(m_entity.GetParameterValueAsMultiplier(N("Heat")), 1.0f);
    ASSERT_TRUE(m_entity.IsParameterSet(N("Heat")));
    EXPECT_EQ(m_entity.GetParameterValue(N("Heat"), &level), 1.0f);
    EXPECT_EQ(level, 0);
    // Once the entry exists the multiplier getter returns what is stored, so the neutral 1.0
    // stands in for a missing entry alone.
    m_entity.WriteParameterValue(N("Heat"), 0.25f);
    EXPECT_EQ(m_entity.GetParameterValueAsMultiplier(N("Heat")), 0.25f);

    // The same name twice, as an old file may hold it.
    DravonItemParameterEntry first;
    first.m_name = N("Morale");
    first.m_value = 1.0f;
    first.m_level = 1;
    DravonItemParameterEntry second;
    second.m_name = N("Morale");
    second.m_value = 2.0f;
    second.m_level = 2;
    m_entity.GetParameters().Add(first);
    m_entity.GetParameters().Add(second);
    m_entity.StoreParametersOnDayBegin();
    m_entity.SetParameterValue(N("Morale"), 5.0f);

    EXPECT_EQ(m_entity.GetParameterValue(N("Morale"), &level), 5.0f);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(m_entity.GetParameterLevelOfName(N("Morale")), 1);
    EXPECT_EQ(m_entity.GetParameters().Size(), 3) << "a write of a listed name adds no entry";
    EXPECT_EQ(m_entity.GetParameterOnDayBegin(N("Morale"), &level), 2.0f);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(m_entity.GetParameterOnDayBegin(N("Heat")), 0.25f);
    // The level still holds 2 from the Morale read, so the 0 checked next proves that an absent
    // name overwrites it.
    EXPECT_EQ(m_entity.GetParameterOnDayBegin(N("Hungry"), &level), 0.0f);
    EXPECT_EQ(level, 0);
}

// The component is first asked for the highest level. A target at or above it causes no step; a
// lower one is approached by +1 or -1 per event, so going from 3 to 0 takes three steps of -1. The
// solve comes once after the steps, not after each, and also when nothing moved.
TEST_F(ItemEntityParameters, SetParameterLevelStepsByOneTowardsATargetBelowTheHighestLevel)
{
    struct Case
    {
        const char* m_what;
        // -1: the parameter is absent at first.
        i32 m_startLevel;
        i32 m_target;
        bool m_frozen;
        i32 m_expectedLevel;
        Calls m_expectedSteps;
        bool m_expectedWarning;
    };
    const Case cases[] = {
        {"the highest level is never set", 1, 4, false, 1, {}, false},
        {"nor anything above it", 1, 6, false, 1, {}, false},
        {"up", 1, 3, false, 3, {"126:Tired:1", "126:Tired:1"}, false},
        {"down", 3, 0, false, 0, {"126:Tired:-1", "126:Tired:-1", "126:Tired:-1"}, false},
        {"already there", 2, 2, false, 2, {}, false},
        {"an absent parameter is added and stepped", -1, 1, false, 1, {"126:Tired:1"}, false},
        {"a step that moves nothing ends the loop", 0, 3, true, 0, {"126:Tired:1"}, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.m_what);
        DravonItemEntity entity;
        auto* component = new RecordingParameterComponent;
        // A frozen component logs the step without changing the level. A loop waiting for its
        // target would then never end, so one attempt and a warning are expected.
        component->m_frozen = test.m_frozen;
        entity.AddComponent(component);
        // Passing true adds the missing entry, and setting its level directly keeps the set-up out
        // of the component's log.
        if (test.m_startLevel >= 0)
            entity.GetParameters()[entity.FindParameterIndex(N("Tired"), true)].m_level = test.m_startLevel;
        LogCapture log;

        entity.SetParameterLevel(N("Tired"), test.m_target);

        EXPECT_TRUE(entity.IsParameterSet(N("Tired")));
        EXPECT_EQ(entity.GetParameterLevelOfName(N("Tired")), test.m_expectedLevel);
        // The highest level is asked with the answer preset to 0, and one
        // dependency solve ends the operation.
        Calls expected{"129:Tired:0"};
        expected.insert(expected.end(), test.m_expectedSteps.begin(), test.m_expectedSteps.end());
        expected.push_back("96:0");
        EXPECT_EQ(component->m_calls, expected);
        EXPECT_EQ(log.Contains("SetParameterLevel Tired"), test.m_expectedWarning) << log.All();
    }
}

// The expected column holds CanStayAwake, the reverse of the test's name: false means falling
// asleep. With the threshold at 3, level 3 is already tired enough and level 2 is not, and a
// missing Tired counts as not tired. Scavenging and the BackFromScavenge tag each keep even a
// level 4 character awake.
TEST_F(ItemEntityParameters, OnlyATiredCharacterAtHomeWhoWasNotScavengingFallsAsleep)
{
    struct Case
    {
        const char* m_what;
        bool m_scavenging;
        // -1: no "Tired" parameter.
        i32 m_tiredLevel;
        bool m_backFromScavenge;
        bool m_expected;
    };
    const Case cases[] = {
        {"tired enough", false, 3, false, false},    {"more than enough", false, 4, false, false},
        {"not tired enough", false, 2, false, true}, {"no tiredness at all", false, -1, false, true},
        {"while scavenging", true, 4, false, true},  {"just back from scavenging", false, 4, true, true},
    };
    GetDravonMainParams().m_instantSleepLevelTired = 3;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.m_what);
        DravonItemEntity character;
        if (test.m_tiredLevel >= 0)
            character.GetParameters()[character.FindParameterIndex(N("Tired"), true)].m_level =
                test.m_tiredLevel;
        if (test.m_backFromScavenge)
            character.AddTag(N("BackFromScavenge"));
        // Set in every case, false included, because the delegate is global and would carry over
        // the flag of the case before.
        GetDravonGameDelegate().SetScavengeForTesting(test.m_scavenging);

        EXPECT_EQ(character.CanStayAwake(), test.m_expected);
    }
}
} // namespace itemparameterstest
