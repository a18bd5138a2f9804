/*
 * Checks that story configurations survive the trip from file to object, both for payloads written
 * by older class versions and for the sample sources converted by the data build. For old
 * versions, OldVersionRecord writes a current object with only the keys of the chosen version,
 * FileOf adds the size header, and the normal load reads the result with the current class record.
 * Keys absent from the payload must then hold the values a fresh object has.
 */
#include "ScratchCommonMount.h"
#include "DataBuild.h"
#include "StoryConfigSamples.h"
#include "filesystem/FileSystem.h"
#include "filesystem/checksum/LittleEndian.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The radio, diary, speeches, sound-group, smart-object and add-on
// configurations read from files through the real file system: files of
// older class versions, and the project's sample sources as the data build
// converts them.
namespace
{
using namespace storyconfigtest;

// T's class record as a writer of `version` had it: the same members, the
// keys of that version only. Entered in the class registry under a name of
// its own while it lives.
template <class T> struct OldVersionRecord
{
    // The registration must come first, then the version, then the keys: RegisterKeys receives the
    // version and adds just the keys that belong to it. The name, such as the class name followed
    // by "WrittenAtVersion1", keeps this record apart from the class's own in the registry.
    explicit OldVersionRecord(u32 version)
    {
        m_name = std::string(T::kRTTIClassName) + "WrittenAtVersion" + std::to_string(version);
        m_record.Register(m_name.c_str(), kRootBaseClassName);
        RTTIClassBuilder<T> builder(&m_record);
        builder.SetVersion(version);
        T::RegisterKeys(builder, version);
    }
    // Frees the name in the registry, so another record of the same class and version can be made
    // later, and no entry is left pointing at a destroyed member.
    ~OldVersionRecord() { RTTIClassRegistry::GetInstance().RemoveClass(&m_record); }
    OldVersionRecord(const OldVersionRecord&) = delete;
    OldVersionRecord& operator=(const OldVersionRecord&) = delete;

    // The payload of `object` in the solid form of that version.
    std::vector<u8> Payload(const T& object) const
    {
        // The record works on untyped addresses, so the object is first turned into the address
        // that the reflection expects.
        const void* address = RTTIObjectAddress(&object);
        // Measuring comes first because the writer gets a buffer of exactly this size; the
        // overflow check below fails if measuring and writing disagree about the keys.
        const u32 size = m_record.MeasureSolidProperties(address, 0);
        std::vector<u8> bytes(size);
        SolidWriter writer(bytes.data(), size, 0);
        m_record.SolidSerializeProperties(writer, address);
        EXPECT_FALSE(writer.HasOverflowed());
        return bytes;
    }

    // Declared before m_record and so destroyed after it: the text passed to Register outlives the
    // record.
    std::string m_name;
    RTTIClass m_record;
};

class StoryConfigFiles : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_common.IsMounted()); }

    void WriteFile(const std::string& name, const std::vector<u8>& bytes) const { m_common.WriteFile(name, bytes); }

    // A configuration file: the payload size, then the payload.
    static std::vector<u8> FileOf(const std::vector<u8>& payload)
    {
        // A payload of 300 bytes gives a file of 304, starting with 2C 01 00 00, the size in
        // little-endian order. The size doesn't count its own four bytes.
        std::vector<u8> bytes(4 + payload.size());
        StoreLE32(bytes.data(), static_cast<u32>(payload.size()));
        std::copy(payload.begin(), payload.end(), bytes.begin() + 4);
        return bytes;
    }

    ScratchCommonMount m_common;
};

TEST_F(StoryConfigFiles, ADiaryFileOfVersionOneKeepsTheNewerKeysDefaults)
{
    DravonDiaryConfig written;
    FillDiary(written);
    // The temporary record lives until the end of this statement, so it has left the registry
    // before the file is read back.
    WriteFile("DiaryConfig.bin", FileOf(OldVersionRecord<DravonDiaryConfig>(1).Payload(written)));

    DravonDiaryConfig read;
    LogCapture log;
    ASSERT_TRUE(read.Load()) << log.All();
    EXPECT_FALSE(log.Contains("damaged")) << log.All();
    // Version-1 keys carried over.
    EXPECT_EQ(read.m_dayLogFirstDayTitle, Name("title"));
    EXPECT_EQ(read.m_dwellerParamLevels.Size(), 1);
    EXPECT_EQ(read.m_endLogVelocity, 70.9f);
    EXPECT_EQ(read.m_negativeEventsSpan, 6.0f);
    // Keys of versions 2 to 4 kept their defaults.
    EXPECT_TRUE(read.m_dayLogLateScavengerTitle.IsEmpty());
    EXPECT_TRUE(read.m_dayLogMemoryHoleTitle.IsEmpty());
    EXPECT_TRUE(read.m_dayLogNewInformationTitle.IsEmpty());
    EXPECT_EQ(read.m_endLogDaysToChildEventsRatio, 0.2f);
    EXPECT_TRUE(read.m_endLogVelocityPerTimeline.IsEmpty());
}

TEST_F(StoryConfigFiles, ASpeechesFileOfVersionOneLeavesThePresetsEmpty)
{
    DravonSpeechesConfig written;
    FillSpeeches(written);
    // Same path as the diary test; here the key added later is a whole nested object, whose
    // members must stay empty.
    WriteFile("SpeechesConfig.bin", FileOf(OldVersionRecord<DravonSpeechesConfig>(1).Payload(written)));

    DravonSpeechesConfig read;
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.GetMinimalTimeInterval(Name("Complaint")), 5.0f);
    EXPECT_TRUE(read.m_animationPresets.m_presets.IsEmpty());
    EXPECT_TRUE(read.m_animationPresets.m_defaultSpeakerPreset.IsEmpty());
}

TEST_F(StoryConfigFiles, ARadioEventOfVersionOneKeepsTheNewerKeysDefaults)
{
    const DravonRadioEvent written = MakeEvent("old", 4);
    const std::vector<u8> payload = OldVersionRecord<DravonRadioEvent>(1).Payload(written);

    DravonRadioEvent read;
    // Reads the bare payload without a file or size header, as an event is a part of a
    // configuration and not one itself.
    SolidReader reader(payload.data(), static_cast<u32>(payload.size()), 0);
    ASSERT_TRUE(DravonRadioEvent::GetStaticRTTIClass()->SolidDeserializeProperties(reader, &read));
    // Nothing left over means that the reader consumed the old payload exactly, with no key
    // skipped or misread in length.
    EXPECT_EQ(reader.GetRemaining(), 0u);
    EXPECT_EQ(read.m_startDay, 4);
    EXPECT_EQ(read.m_endDay, 8);
    EXPECT_EQ(read.m_soundTableEntryName, Name("sound old"));
    EXPECT_EQ(read.m_localizedText, Name("text old"));
    const DravonRadioEvent defaults;
    EXPECT_EQ(read.m_eventAfterListen, Name("default"));
    // The version-1 values checked above are put back to their defaults, so the comparison below
    // covers the whole object and needs no list of the newer keys. A key added later is covered as
    // well, as long as PropertiesEqual knows it. m_eventAfterListen needs no reset, since it
    // already holds its default.
    read.m_startDay = defaults.m_startDay;
    read.m_endDay = defaults.m_endDay;
    read.m_soundTableEntryName.Clear();
    read.m_localizedText.Clear();
    EXPECT_TRUE(DravonRadioEvent::GetStaticRTTIClass()->PropertiesEqual(&read, &defaults))
        << "every key of version 2 keeps its default";
}

TEST_F(StoryConfigFiles, TheSampleSourcesLoadAsBuilt)
{
    // WriteBuiltSample drops the last four characters, so "RadioConfig.bin.xml" is converted and
    // stored as "RadioConfig.bin", the name the load looks for.
    for (const char* name : {"RadioConfig.bin", "DiaryConfig.bin", "SpeechesConfig.bin", "SoundGroupsConfig.bin",
                             "SmartObjectsConfig.bin", "DLCConfig.bin"})
        m_common.WriteBuiltSample(std::string(name) + ".xml");

    LogCapture log;
    DravonRadioConfig radio;
    DravonDiaryConfig diary;
    DravonSpeechesConfig speeches;
    DravonSoundGroupsParams groups;
    DravonSmartObjectsConfig smartObjects;
    DravonDLCConfig dlc;
    for (DravonConfigBase* config : std::initializer_list<DravonConfigBase*>{&radio, &diary, &speeches, &groups,
                                                                            &smartObjects, &dlc})
    {
        // EXPECT lets the loop go on after a failure, so one run reports every configuration that
        // doesn't load.
        EXPECT_TRUE(config->Load()) << config->GetFileName() << "\n" << log.All();
        EXPECT_TRUE(log.Contains(std::string("Reading configuration ") + config->GetFileName() + ".bin"));
    }
    EXPECT_FALSE(log.Contains("damaged")) << log.All();

    // The sizes are asserted before indexing: a short list ends the test here instead of reading
    // past its end.
    ASSERT_EQ(radio.m_fmChannels.Size(), 2);
    ASSERT_EQ(radio.m_fmChannels[0].m_timelines.Size(), 1);
    const DravonRadioTimeline& timeline = radio.m_fmChannels[0].m_timelines[0];
    // The opening bulletin, the news that follows it, and the war's weather
    // and price bulletins.
    ASSERT_EQ(timeline.m_events.Size(), 8);
    EXPECT_TRUE(timeline.m_events[0].m_comment.IsEmpty()) << "comments stay in the sources";
    EXPECT_EQ(timeline.m_events[0].m_eventAfterListen, Name("default"));
    EXPECT_EQ(timeline.m_events[1].m_requiredEvent, Name("Radio_News"));
    EXPECT_FALSE(radio.m_fmChannels[1].m_saveEventsToLog);

    EXPECT_EQ(diary.m_endLogVelocityPerTimeline.Size(), 1);
    // The conversations' two and the visitor's two.
    EXPECT_EQ(speeches.m_animationPresets.m_presets.Size(), 4);

    // Looked up by name, so the order of the groups in the sample may change without failing the
    // test.
    const DravonSoundGroupsParamsEntry* radioGroup = groups.FindGroup(Name("RADIO"));
    ASSERT_NE(radioGroup, nullptr);
    EXPECT_EQ(radioGroup->m_priority, DravonSoundGroupsParamsEntry::kPriorityHigh);
    EXPECT_FALSE(radioGroup->m_acceptSecondaryAmbients);
    EXPECT_EQ(radioGroup->m_fadeCurves.Keys().Size(), 2) << "in and out along one segment";

    ASSERT_EQ(smartObjects.m_smartObjectTemplates.Size(), 3);
    EXPECT_EQ(smartObjects.m_smartObjectTemplates[2], Name("Shelter/Radio")) << "the Shelter's radio";
    const DravonArdenhallGraffitiDef* graffiti = dlc.FindGraffiti(Name("Graffiti_Lantern"));
    ASSERT_NE(graffiti, nullptr);
    EXPECT_EQ(graffiti->m_smallTextureTileData.z, 2.0f);
}
} // namespace
