/*
 * Passes filled configuration objects through both serialized forms and checks what Reset leaves
 * behind. StoryFormCases erases the class of each object: a case carries factories that hand out a
 * void address plus the class's reflection record, so two parameterized tests can serve unrelated
 * types. Each of them writes a filled object, reads the result into a fresh one and lets
 * PropertiesEqual judge the copy. The Reset cases need members of the concrete classes, so they
 * are stored as whole functions that fill, reset and compare. The expected values there repeat the
 * literals of the shared fill functions.
 */
#include "StoryConfigSamples.h"
#include "game/config/DravonConfigStandIn.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The radio, diary, speeches, sound-group, smart-object and add-on
// configurations and their records keep every key through the solid and the
// XML form; each Reset empties what its class names and keeps the rest.
namespace
{
using namespace storyconfigtest;

// One reflected object of any of the classes, filled, with its class record.
struct StoryFormCase
{
    // Becomes the suffix of the generated test name, so it must be unique in the table and, as
    // GoogleTest requires, made of letters, digits and underscores.
    std::string name;
    // A filled object and its reflected address; the object is owned by the
    // returned handle.
    std::function<std::shared_ptr<void>(void*& address)> makeFilled;
    // Same contract as makeFilled but without the fill: it supplies the default object to compare
    // with and the target that a form is read into.
    std::function<std::shared_ptr<void>(void*& address)> makeFresh;
    const RTTIClass* record;
    // Whether the filled object holds a key the solid form leaves out
    // (the radio events' comments): then the solid copy must differ.
    bool hasSolidOnlyOmission;
};

// T is deduced from the signature of the fill function, so a case cannot pair a fill with the
// record of another class.
template <class T> StoryFormCase MakeStoryCase(const char* name, void (*fill)(T&), bool hasSolidOnlyOmission = false)
{
    // Captures nothing, so both stored lambdas can hold their own copy after this function has
    // returned.
    auto make = [](bool filled, void (*fillObject)(T&), void*& address)
    {
        // make_shared fixes the deleter while T is known; the handle returned as shared_ptr<void>
        // still destroys a T.
        auto object = std::make_shared<T>();
        if (filled)
            fillObject(*object);
        // The address must be taken here, where the static type is known. Afterwards only the void
        // pointer and the record are left, and nothing checks that they belong together.
        address = RTTIObjectAddress(object.get());
        return std::shared_ptr<void>(object);
    };
    return StoryFormCase{name, [make, fill](void*& address) { return make(true, fill, address); },
                    [make, fill](void*& address) { return make(false, fill, address); }, T::GetStaticRTTIClass(),
                    hasSolidOnlyOmission};
}

// Uses MakeEvent, which sets a comment, and therefore its case carries the omission flag.
void FillChannelEvents(DravonRadioChannelEvents& events)
{
    events.m_channelName = Name("News");
    events.m_isAmChannel = true;
    events.m_events.Add(MakeEvent("c", 3));
}

void FillKeyValue(DravonKeyValueNameStringInt& pair)
{
    // A negative value also shows whether the sign survives both forms.
    pair.m_key = Name("Winter");
    pair.m_value = -4;
}

void FillSoundGroupEntry(DravonSoundGroupsParamsEntry& entry)
{
    entry.m_name = Name("RADIO");
    entry.m_priority = DravonSoundGroupsParamsEntry::kPriorityMedium;
    entry.m_acceptSecondaryAmbients = false;
}

std::vector<StoryFormCase> StoryFormCases()
{
    // The flag is true for the two cases that contain radio events: Radio holds them in the
    // timelines of its channels, RadioChannelEvents directly. A new class that holds such events
    // needs it too, or the equality check of the solid test fails.
    return {MakeStoryCase("Radio", &FillRadio, true),
            MakeStoryCase("Diary", &FillDiary),
            MakeStoryCase("Speeches", &FillSpeeches),
            MakeStoryCase("SoundGroups", &FillSoundGroups),
            MakeStoryCase("SmartObjects", &FillSmartObjects),
            MakeStoryCase("DLC", &FillDLC),
            MakeStoryCase("RadioChannelEvents", &FillChannelEvents, true),
            MakeStoryCase("KeyValueNameStringInt", &FillKeyValue),
            MakeStoryCase("SoundGroupEntry", &FillSoundGroupEntry)};
}

class StoryConfigForms : public ::testing::TestWithParam<StoryFormCase>
{
};

TEST_P(StoryConfigForms, TheSolidFormKeepsEveryStoredKey)
{
    const StoryFormCase& testCase = GetParam();
    void* filled = nullptr;
    const std::shared_ptr<void> filledOwner = testCase.makeFilled(filled);
    void* fresh = nullptr;
    const std::shared_ptr<void> freshOwner = testCase.makeFresh(fresh);
    // Guards the test itself: if filled and default objects were equal, a form that dropped every
    // key would still compare equal at the end.
    ASSERT_FALSE(testCase.record->PropertiesEqual(filled, fresh)) << "the fill leaves every key at its default";

    // The buffer gets exactly the measured size. Measuring too little then shows as an overflow of
    // the writer, and measuring too much as bytes left over in the reader.
    const u32 size = testCase.record->MeasureSolidProperties(filled, 0);
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, 0);
    testCase.record->SolidSerializeProperties(writer, filled);
    ASSERT_FALSE(writer.HasOverflowed());

    // The target starts from defaults, so a key that is not read back stays at its default and
    // breaks the equality.
    void* read = nullptr;
    const std::shared_ptr<void> readOwner = testCase.makeFresh(read);
    SolidReader reader(bytes.data(), size, 0);
    ASSERT_TRUE(testCase.record->SolidDeserializeProperties(reader, read));
    EXPECT_EQ(reader.GetRemaining(), 0u);
    // The editor's comments never reach the solid form.
    EXPECT_EQ(testCase.record->PropertiesEqual(filled, read), !testCase.hasSolidOnlyOmission);
}

TEST_P(StoryConfigForms, TheXMLFormKeepsEveryKey)
{
    const StoryFormCase& testCase = GetParam();
    void* filled = nullptr;
    const std::shared_ptr<void> filledOwner = testCase.makeFilled(filled);
    TiXmlElement element("Object");
    // Unlike the solid form, this one carries the comments, so equality is demanded for all cases
    // without looking at hasSolidOnlyOmission.
    testCase.record->XMLSerializeProperties(filled, element, 0);

    void* read = nullptr;
    const std::shared_ptr<void> readOwner = testCase.makeFresh(read);
    testCase.record->XMLDeserializeProperties(read, element, 0);
    EXPECT_TRUE(testCase.record->PropertiesEqual(filled, read));
}

INSTANTIATE_TEST_SUITE_P(SixConfigurationsAndRecords, StoryConfigForms, ::testing::ValuesIn(StoryFormCases()),
                         [](const ::testing::TestParamInfo<StoryFormCase>& caseInfo) { return caseInfo.param.name; });

// What the radio's solid form leaves out is exactly the comments: with them
// cleared the copy is whole.
TEST(RadioEventForms, OnlyTheCommentIsLeftOutOfTheSolidForm)
{
    DravonRadioEvent event = MakeEvent("a", 2);
    const RTTIClass* record = DravonRadioEvent::GetStaticRTTIClass();
    const u32 size = record->MeasureSolidProperties(&event, 0);
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, 0);
    record->SolidSerializeProperties(writer, &event);
    // Names are searched as plain text in the raw bytes. Finding "speech a" proves that the search
    // works on this form, which gives the failed search for "comment a" its meaning.
    const std::string stored(bytes.begin(), bytes.end());
    EXPECT_EQ(stored.find("comment a"), std::string::npos);
    EXPECT_NE(stored.find("speech a"), std::string::npos);

    DravonRadioEvent read;
    SolidReader reader(bytes.data(), size, 0);
    ASSERT_TRUE(record->SolidDeserializeProperties(reader, &read));
    EXPECT_TRUE(read.m_comment.IsEmpty());
    // Cleared only after the write, so the comment was present when the bytes were made. With it
    // gone from the source, any remaining difference would be another lost key.
    event.m_comment.Clear();
    EXPECT_TRUE(record->PropertiesEqual(&event, &read));
}

// Reset: what each class empties, and what it keeps.
struct StoryResetCase
{
    std::string name;
    // Holds its own EXPECT and ASSERT calls; a failing ASSERT leaves just this function, and the
    // test body goes on to its last check.
    std::function<void()> run;
};

std::vector<StoryResetCase> StoryResetCases()
{
    return {
        {"RadioKeepsRotationSpeed",
         []
         {
             DravonRadioConfig radio;
             FillRadio(radio);
             radio.Reset();
             EXPECT_TRUE(radio.m_fmChannels.IsEmpty());
             // 0.25 is the value set by FillRadio, not a default, so this shows that Reset leaves
             // the speed alone.
             EXPECT_EQ(radio.m_rotationSpeed, 0.25f);
         }},
        {"DiaryKeepsNumbersAndTimelineSpeeds",
         []
         {
             DravonDiaryConfig diary;
             FillDiary(diary);
             diary.Reset();
             for (const NameString* title : {&diary.m_dayLogFirstDayTitle, &diary.m_dayLogCalmNightDescription,
                                             &diary.m_dayLogLateScavengerTitle, &diary.m_dayLogMemoryHoleTitle,
                                             &diary.m_dayLogNewInformationTitle})
                 EXPECT_TRUE(title->IsEmpty());
             EXPECT_TRUE(diary.m_dayLogTitles.IsEmpty());
             EXPECT_TRUE(diary.m_significantParamNames.IsEmpty());
             EXPECT_TRUE(diary.m_criticalStateSpecialTexts.IsEmpty());
             EXPECT_TRUE(diary.m_paramsLevelClearedTexts.IsEmpty());
             EXPECT_TRUE(diary.m_dwellerParamLevels.IsEmpty());
             // These numbers are the ones FillDiary wrote. A change there has to be repeated here.
             EXPECT_EQ(diary.m_minUniqueParamsForCriticalState, 2u);
             EXPECT_EQ(diary.m_endLogVelocity, 70.9f);
             EXPECT_EQ(diary.m_endLogMaxEntries, 12u);
             EXPECT_EQ(diary.m_negativeEventsSpan, 6.0f);
             EXPECT_EQ(diary.m_endLogDaysToChildEventsRatio, 0.4f);
             // Stops before the element access below if the list was emptied.
             ASSERT_EQ(diary.m_endLogVelocityPerTimeline.Size(), 1);
             EXPECT_EQ(diary.m_endLogVelocityPerTimeline[0].m_value, 55);
         }},
        {"SpeechesEmptiesClassesOnly",
         []
         {
             DravonSpeechesConfig speeches;
             FillSpeeches(speeches);
             speeches.Reset();
             EXPECT_TRUE(speeches.m_classes.IsEmpty());
             // One preset, "Talk", was added by the fill and has to outlive the emptied class
             // list.
             EXPECT_EQ(speeches.m_animationPresets.m_presets.Size(), 1);
             EXPECT_EQ(speeches.m_animationPresets.m_defaultSpeakerPreset, Name("Talk"));
         }},
        {"SoundGroupsDeletesEveryEntry",
         []
         {
             DravonSoundGroupsParams groups;
             FillSoundGroups(groups);
             // A null entry among the owned ones: Reset has to get past it while deleting.
             groups.m_groups.Add(nullptr);
             groups.Reset();
             EXPECT_TRUE(groups.m_groups.IsEmpty());
         }},
        {"SmartObjectsKeepsItsTwoDefaults",
         []
         {
             DravonSmartObjectsConfig smartObjects;
             FillSmartObjects(smartObjects);
             smartObjects.Reset();
             EXPECT_TRUE(smartObjects.m_smartObjectTemplates.IsEmpty());
             EXPECT_EQ(smartObjects.m_probability, 0.5f);
             EXPECT_EQ(smartObjects.m_timePeriod, 20.0f);
         }},
        {"DLCEmptiesThePictures",
         []
         {
             DravonDLCConfig dlc;
             FillDLC(dlc);
             dlc.Reset();
             EXPECT_TRUE(dlc.m_ardenhallGraffitiData.IsEmpty());
         }},
    };
}

class StoryConfigReset : public ::testing::TestWithParam<StoryResetCase>
{
};

TEST_P(StoryConfigReset, EmptiesWhatItsClassNamesAndKeepsTheRest)
{
    // The list of requests outlives a single test, so entries left by earlier ones must go before
    // the case runs.
    ClearConfigStandInRequests();
    GetParam().run();
    // These are no stand-ins any more: a reset is not remembered.
    EXPECT_TRUE(GetConfigStandInRequests().IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(SixConfigurations, StoryConfigReset, ::testing::ValuesIn(StoryResetCases()),
                         [](const ::testing::TestParamInfo<StoryResetCase>& caseInfo) { return caseInfo.param.name; });
} // namespace
