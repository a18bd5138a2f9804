// Who falls sick and who freezes in the morning: the means of the night's
// tables against the shared generator's draws, the order by sickness, the
// exemptions, a pregnant dweller's leaving and the sickness that changed
// nothing.
#include "DayBeginFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace daybegintest
{
namespace
{
// The shared generator's unit draws from `seed`, computed apart from it.
std::vector<float> DrawsFrom(u32 seed, int count)
{
    std::vector<float> draws;
    for (int i = 0; i < count; ++i)
    {
        draws.push_back(static_cast<float>(seed >> 16) / 65536.0f);
        seed = seed * 214013u + 2531011u;
    }
    return draws;
}

// The first of a spread-out series of seeds whose draws satisfy `fits`
// (neighbouring small seeds all start with a draw of 0).
template <class Fits> u32 FindSeed(int count, Fits fits)
{
    for (u32 i = 1; i < 100000u; ++i)
    {
        const u32 seed = i * 2654435761u;
        if (fits(DrawsFrom(seed, count)))
            return seed;
    }
    ADD_FAILURE() << "no seed fits";
    return 1u;
}

std::string Fixed(float value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(value));
    return text;
}

using ShelterSickness = Shelter;
} // namespace

TEST_F(ShelterSickness, AtCertaintyTheLeastSickFallsSickByTwoLevelsOrByOneWithoutComplications)
{
    for (const bool noComplications : {false, true})
    {
        SCOPED_TRACE(noComplications ? "Disable_Medical_Complications" : "complications");
        TearDown();
        SetUp();
        MorningCharacter& a = AddDweller("A");
        MorningCharacter& b = AddDweller("B");
        MorningCharacter& c = AddDweller("C");
        SetSickLevel(a, 1);
        SetSickLevel(b, 0);
        SetSickLevel(c, 0);
        if (noComplications)
            c.AddTag(NameString("Disable_Medical_Complications"));
        SetTables({1.0f, 1.0f}, {0.0f});

        m_scene->ProcessSickness();

        EXPECT_EQ(SickLevel(a), 1);
        EXPECT_EQ(SickLevel(b), 0) << "the last of the least sick is tried first";
        EXPECT_EQ(SickLevel(c), noComplications ? 1 : 2);
        EXPECT_TRUE(m_capture.Contains("[ProcessSickness] Making dweller C SICK - probability 1.00, rand "));
        EXPECT_TRUE(m_capture.Contains(", set to level 1"));
        EXPECT_EQ(m_capture.Count("[ProcessSickness] Making dweller C even more SICK - probability 1.00"),
                  noComplications ? 0 : 1);
        EXPECT_TRUE(DeathCauses().empty());
    }
}

TEST_F(ShelterSickness, TheLeastSickWhoseDrawFailsIsPassedOverForTheNextInOrder)
{
    // Levels A 2, B 0, C 1: B is tried first, then C.
    const u32 seed = FindSeed(3, [](const std::vector<float>& d) { return d[0] > 0.5f && d[1] <= 0.5f; });
    const std::vector<float> draws = DrawsFrom(seed, 3);
    MorningCharacter& a = AddDweller("A");
    MorningCharacter& b = AddDweller("B");
    MorningCharacter& c = AddDweller("C");
    SetSickLevel(a, 2);
    SetSickLevel(b, 0);
    SetSickLevel(c, 1);
    SetTables({0.25f, 0.75f}, {0.0f});
    SeedRandomLCG(seed);

    m_scene->ProcessSickness();

    EXPECT_EQ(SickLevel(a), 2);
    EXPECT_EQ(SickLevel(b), 0);
    EXPECT_EQ(SickLevel(c), draws[2] <= 0.5f ? 3 : 2);
    EXPECT_TRUE(m_capture.Contains("Making dweller C SICK - probability 0.50, rand " + Fixed(draws[1]) +
                                   ", set to level 2"))
        << m_capture.All();
    EXPECT_TRUE(
        m_capture.Contains("[ProcessSickness] ilnessTable size: 2, freezeTable size: 1, TemperatureDay: "
                           "BaseSicknessProbability - 0.50, BasicFreezeProbability - 0.00"));
}

TEST_F(ShelterSickness, AtProbabilityZeroNobodyFallsSickOrFreezes)
{
    MorningCharacter& a = AddDweller("A");
    MorningCharacter& b = AddDweller("B");
    SetTables({0.0f}, {0.0f});

    m_scene->ProcessSickness();

    EXPECT_EQ(SickLevel(a), 0);
    EXPECT_EQ(SickLevel(b), 0);
    EXPECT_TRUE(DeathCauses().empty());
    EXPECT_EQ(m_scene->GetDwellerCount(), 2);
}

TEST_F(ShelterSickness, AtCertaintyAdultsFreezeKidsDoNotAndAPregnantDwellerLeavesUnderABlockedDiary)
{
    MorningCharacter& mother = AddDweller("Mother");
    mother.AddTag(NameString("Pregnant"));
    MorningCharacter& kid = AddDweller("Kid");
    kid.AddTag(NameString("Kid"));
    MorningCharacter& adult = AddDweller("Adult");
    SetTables({0.0f}, {1.0f});

    m_scene->ProcessSickness();

    // The mother leaves the list on the way; the walk still reaches the
    // adult after her.
    EXPECT_EQ(DeathCauses(), (std::vector<std::string>{"LeftShelter", "Freeze"}));
    EXPECT_FALSE(kid.IsDead());
    EXPECT_TRUE(adult.IsDead());
    EXPECT_EQ(m_scene->GetDwellerCount(), 2) << "the mother is destroyed at once";
    EXPECT_EQ(DiaryCount("DravonDiaryEntryTraumaDwellerLeftShelter"), 1);
    EXPECT_FALSE(GetDravonDiary().IsBlocked());
    EXPECT_TRUE(
        m_capture.Contains("[ProcessSickness] Making dweller Mother FREEZE - probability 1.00, rand "));
    EXPECT_TRUE(m_capture.Contains("[ProcessSickness] Making dweller Adult FREEZE"));
    EXPECT_FALSE(m_capture.Contains("Making dweller Kid FREEZE"));
}

TEST_F(ShelterSickness, ADwellerFreezesByTheSecondOfItsTwoDraws)
{
    // One draw for the sickness step, then the dweller's two.
    const struct
    {
        const char* what;
        bool secondFits;
    } cases[] = {{"first draw fits, second does not", false}, {"second draw fits", true}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        TearDown();
        SetUp();
        const bool wanted = test.secondFits;
        const u32 seed = FindSeed(3,
                                  [wanted](const std::vector<float>& d) {
                                      return d[0] > 0.0f && (wanted ? (d[1] > 0.5f && d[2] <= 0.5f)
                                                                    : (d[1] <= 0.5f && d[2] > 0.5f));
                                  });
        MorningCharacter& dweller = AddDweller("Solo");
        SetTables({0.0f}, {0.25f, 0.75f});
        SeedRandomLCG(seed);

        m_scene->ProcessSickness();

        EXPECT_EQ(dweller.IsDead(), wanted);
        if (wanted)
            EXPECT_TRUE(
                m_capture.Contains("FREEZE - probability 0.50, rand " + Fixed(DrawsFrom(seed, 3)[2])));
    }
}

TEST_F(ShelterSickness, AStoryGameLoadedTheDayBeforeFreezesNobodyAndEndsTheFreezingStep)
{
    const struct
    {
        bool justLoaded;
        bool stories;
        bool exempt;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::Message() << "loaded " << test.justLoaded << ", stories " << test.stories);
        TearDown();
        SetUp();
        DravonGlobalState& campaign = GetDravonGlobalState();
        campaign.SetCurrentDay(4);
        if (test.justLoaded)
            campaign.MarkLoadedDay();
        campaign.SetCurrentDay(5);
        campaign.SetStoriesMode(test.stories);
        MorningCharacter& first = AddDweller("First");
        MorningCharacter& second = AddDweller("Second");
        SetTables({0.0f}, {1.0f});

        m_scene->ProcessSickness();

        EXPECT_EQ(first.IsDead(), !test.exempt);
        EXPECT_EQ(second.IsDead(), !test.exempt);
        EXPECT_EQ(m_capture.Count("[ProcessSickness] Not freezing dweller First"), test.exempt ? 1 : 0);
        EXPECT_FALSE(m_capture.Contains("Not freezing dweller Second")) << "the step ends at the first";
    }
}

TEST_F(ShelterSickness, ASicknessThatChangedNothingIsNotedUnlessTheSickDwellerFroze)
{
    const struct
    {
        const char* what;
        i32 level;
        float freeze;
        i32 noEffectEntries;
    } cases[] = {
        {"at the highest level", 4, 0.0f, 1},
        {"a level gained", 1, 0.0f, 0},
        {"at the highest level, then frozen", 4, 1.0f, 0},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        TearDown();
        SetUp();
        MorningCharacter& dweller = AddDweller("Patient");
        SetSickLevel(dweller, test.level);
        SetTables({1.0f}, {test.freeze});

        m_scene->ProcessSickness();

        EXPECT_EQ(DiaryCount("DravonDiaryEntryDwellerSicknessNoEffect"), test.noEffectEntries);
    }
}

TEST_F(ShelterSickness, EmptyTablesDecideNothingDrawNothingAndWarnOnce)
{
    MorningCharacter& dweller = AddDweller("A");
    SetTables({}, {});
    const u32 before = ReadRandomLCGSeed();

    m_scene->ProcessSickness();

    EXPECT_EQ(ReadRandomLCGSeed(), before);
    EXPECT_EQ(SickLevel(dweller), 0);
    EXPECT_FALSE(dweller.IsDead());
    EXPECT_TRUE(
        m_capture.Contains("[ProcessSickness] ilnessTable size: 0, freezeTable size: 0, TemperatureDay: "
                           "BaseSicknessProbability - 0.00, BasicFreezeProbability - 0.00"));
    EXPECT_EQ(m_capture.Count("[ProcessSickness] [WARNING] No temperature samples"), 1);
}

TEST_F(ShelterSickness, AfterAShelterChangeOnlyTheMeansAreLogged)
{
    GetDravonGlobalState().m_justShelterChanged = true;
    MorningCharacter& dweller = AddDweller("A");
    SetTables({1.0f}, {1.0f});
    const u32 before = ReadRandomLCGSeed();

    m_scene->ProcessSickness();

    EXPECT_EQ(ReadRandomLCGSeed(), before);
    EXPECT_EQ(SickLevel(dweller), 0);
    EXPECT_FALSE(dweller.IsDead());
    EXPECT_TRUE(m_capture.Contains("[ProcessSickness] ilnessTable size: 1, freezeTable size: 1"));
}
} // namespace daybegintest
