/*
 * Checks the lookup functions on small samples in which a name is repeated, absent or empty. The
 * shared fill functions supply the base data, and the tests append duplicates behind it to show
 * that the first match wins. Where a lookup has a side effect, that is checked too: the number of
 * random draws, the log lines written, or the names already present in an output list. Further
 * tests sample the default fade curves and print a diary record into buffers of two sizes.
 */
#include "StoryConfigSamples.h"
#include "core/random/RandomMWC.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The lookups of the speeches, sound-group and add-on configurations.
namespace
{
using namespace storyconfigtest;

TEST(SpeechesMinimalTimeInterval, AnswersTheFirstClassOrMinusOne)
{
    DravonSpeechesConfig speeches;
    FillSpeeches(speeches); // "Complaint" 5.0
    // A second class of the same name, appended behind the first. An answer of 9.0 would mean that
    // the search ran on to the last match.
    DravonSpeechClassConfig later;
    later.m_className = Name("Complaint");
    later.m_minimalTimeInterval = 9.0f;
    speeches.m_classes.Add(later);
    EXPECT_EQ(speeches.GetMinimalTimeInterval(Name("Complaint")), 5.0f);
    EXPECT_EQ(speeches.GetMinimalTimeInterval(Name("Greeting")), -1.0f);
    // The empty name matches no class here and gets the same -1 as an unknown one.
    EXPECT_EQ(speeches.GetMinimalTimeInterval(NameString()), -1.0f);
}

TEST(SpeechesPickPresetAnimation, DrawsOneAnimationOfTheFirstPresetWithOneDraw)
{
    DravonSpeechesConfig speeches;
    FillSpeeches(speeches); // "Talk": Talk_A, Talk_B, Talk_C
    AddPreset(speeches, "Talk", {"Other"});
    AddPreset(speeches, "Silent", {});
    const char* const talk[] = {"Talk_A", "Talk_B", "Talk_C"};

    // The expected pick is worked out from the same seed beforehand: a raw draw of 7 gives 7 % 3 =
    // 1, hence "Talk_B". The second draw is kept to see where the generator stands after the call.
    for (u32 seed = 1; seed <= 5; ++seed)
    {
        SeedRandomMWC(seed, seed * 7);
        const u32 expected = RandomMWC() % 3;
        const u32 next = RandomMWC();
        // Both seeds must be set again, since the generator is shared state that the two draws
        // above have advanced.
        SeedRandomMWC(seed, seed * 7);
        EXPECT_EQ(speeches.PickPresetAnimation(Name("Talk")), Name(talk[expected])) << seed;
        EXPECT_EQ(RandomMWC(), next) << "exactly one draw";
    }

    // A plain animation name is no preset, and a preset without animations
    // is never drawn from: both answer the empty name without a draw.
    SeedRandomMWC(3, 4);
    // First number after this seed. If the lookup drew one itself, the call after it would return
    // the second number instead.
    const u32 first = RandomMWC();
    for (const char* name : {"Talk_A", "Silent"})
    {
        SeedRandomMWC(3, 4);
        EXPECT_TRUE(speeches.PickPresetAnimation(Name(name)).IsEmpty()) << name;
        EXPECT_EQ(RandomMWC(), first) << name;
    }
}

TEST(SoundGroupsFindGroup, FindsTheFirstAndLogsAMissingGroup)
{
    DravonSoundGroupsParams groups;
    FillSoundGroups(groups); // RADIO, SHELTER
    // The search for "MUSIC" finds no match and so has to pass this null entry as well.
    groups.m_groups.Add(nullptr);
    DravonSoundGroupsParamsEntry* second = AddGroup(groups, "RADIO", DravonSoundGroupsParamsEntry::kPriorityLow);

    // Starts after the groups are filled, so the line counts below concern the lookups alone.
    LogCapture log;
    const DravonSoundGroupsParamsEntry* radio = groups.FindGroup(Name("RADIO"));
    ASSERT_NE(radio, nullptr);
    EXPECT_NE(radio, second) << "the first of two entries of one name";
    EXPECT_EQ(radio->m_priority, DravonSoundGroupsParamsEntry::kPriorityHigh);
    EXPECT_EQ(groups.FindFadeCurves(Name("RADIO")), &radio->m_fadeCurves);
    EXPECT_TRUE(log.Lines().empty()) << log.All();

    EXPECT_EQ(groups.FindFadeCurves(Name("MUSIC")), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << "FindFadeCurves is silent: " << log.All();

    EXPECT_EQ(groups.FindGroup(Name("MUSIC")), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].severity, 4);
    // The text is matched literally; rewording the message means changing this string with it.
    EXPECT_NE(log.Lines()[0].text.find("Group with nam MUSIC don't exist. Add it in DravonSoundGroupsConfig"),
              std::string::npos)
        << log.All();
}

// The default crossfade takes one second and is linear: entering factor x
// rises 0 to 1, leaving factor y falls 1 to 0.
TEST(SoundGroupsFadeCurves, DefaultCurvesCrossfadeLinearlyOverOneSecond)
{
    const DravonSoundGroupsParamsEntry entry;
    const TEnvelope<Vector>& curves = entry.m_fadeCurves;
    ASSERT_EQ(curves.Keys().Size(), 2);
    // Key times run at 1024 to the second: 0.25 seconds is 256, a quarter of the way to this key,
    // which gives 0.25 entering and 0.75 leaving.
    EXPECT_EQ(curves.KeyTimes()[1], 1024u);
    Vector constant;
    curves.GetConstantValue(constant);
    EXPECT_EQ(constant.x, 0.0f);
    struct Sample
    {
        float seconds, entering, leaving;
    };
    // The sample at 3 seconds lies beyond the last key and expects its value to be held.
    for (const Sample& sample : {Sample{0.0f, 0.0f, 1.0f}, Sample{0.25f, 0.25f, 0.75f}, Sample{0.5f, 0.5f, 0.5f},
                                 Sample{1.0f, 1.0f, 0.0f}, Sample{3.0f, 1.0f, 0.0f}})
    {
        EnvelopeState state;
        // Each sample starts again from the beginning, so its seconds are counted from zero and
        // not added to those of the previous one.
        curves.Rewind(state);
        (void)curves.AdvanceTime(state, sample.seconds);
        Vector value;
        curves.Sample(state, value);
        EXPECT_NEAR(value.x, sample.entering, 1e-5f) << sample.seconds;
        EXPECT_NEAR(value.y, sample.leaving, 1e-5f) << sample.seconds;
        EXPECT_NEAR(value.z, -0.05f, 1e-6f);
    }
}

TEST(DLCResourceNames, ListsBigThenSmallTexturesEachOnce)
{
    DravonDLCConfig dlc;
    AddGraffiti(dlc, "Bird", "Wall_Big", "Bird_Small");
    AddGraffiti(dlc, "Cat", "Wall_Big", "Cat_Small");
    AddGraffiti(dlc, "Dog", "Dog_Big", "Bird_Small");
    DynarraySafe<NameString> names;
    names.Add(Name("Cat_Small")); // already listed by another report
    // Goes picture by picture, big before small: Bird adds Wall_Big and Bird_Small, Cat adds
    // nothing because both names are listed, and Dog adds Dog_Big alone. The entry already in the
    // list stays first.
    dlc.CollectResourceNames(7, names);
    std::vector<std::string> listed;
    for (const NameString& name : names)
        listed.push_back(name.c_str());
    EXPECT_EQ(listed, std::vector<std::string>({"Cat_Small", "Wall_Big", "Bird_Small", "Dog_Big"}));
}

TEST(DLCFindGraffiti, FindsTheFirstPictureOfAName)
{
    DravonDLCConfig dlc;
    FillDLC(dlc);
    // Added last, so no later growth of the array can move the element this reference points to.
    const DravonArdenhallGraffitiDef& second = AddGraffiti(dlc, "Bird", "Other", "Other");
    const DravonArdenhallGraffitiDef* found = dlc.FindGraffiti(Name("Bird"));
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, &second);
    EXPECT_EQ(found->m_author, Name("A. Painter"));
    EXPECT_EQ(dlc.FindGraffiti(Name("Fox")), nullptr);

    // A new picture shows its whole texture as one tile.
    const DravonArdenhallGraffitiDef fresh;
    for (const Vector* tile : {&fresh.m_smallTextureTileData, &fresh.m_bigTextureTileData})
    {
        EXPECT_EQ(tile->x, 0.0f);
        EXPECT_EQ(tile->y, 0.0f);
        EXPECT_EQ(tile->z, 1.0f);
        EXPECT_EQ(tile->w, 1.0f);
    }
}

TEST(DiaryParamLevelPrint, PrintsNameLevelAndPersistence)
{
    DravonDiaryDwellerParamLevelConfig entry;
    entry.m_paramName = Name("Hunger");
    entry.m_level = 3;
    char buffer[64];
    DravonDiaryDwellerParamLevelConfig::DebugPrint(entry, buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, " - Hunger : 3 : One Time");
    entry.m_persistent = true;
    DravonDiaryDwellerParamLevelConfig::DebugPrint(entry, buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, " - Hunger : 3 : Persistent");
    char small[6];
    // Six bytes hold five characters and the terminator, so the text is cut after " - Hu" and
    // still ends properly.
    DravonDiaryDwellerParamLevelConfig::DebugPrint(entry, small, sizeof(small));
    EXPECT_STREQ(small, " - Hu");
}
} // namespace
