#include "ScratchCommonMount.h"
#include "StoryServicesFixture.h"
#include "filesystem/FileSystem.h"
#include "filesystem/checksum/LittleEndian.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/config/DravonTriggerConfig.h"
#include "reflection/RTTIClass.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Which timeline record the triggers fire on, how a load replaces it, files
// of the first timeline version and the videos the configuration reports.
namespace
{
using storytest::N;

InfoBoxTrigger Box(const char* zone)
{
    InfoBoxTrigger trigger;
    trigger.m_triggerName = N(zone);
    trigger.m_storyString = N("Story/Letter");
    return trigger;
}

DravonTriggerTimeline TimelineWithBox(const char* name, const char* zone)
{
    DravonTriggerTimeline timeline;
    timeline.m_timeline = N(name);
    timeline.m_infoBoxTriggers.Add(Box(zone));
    return timeline;
}

std::vector<u8> FileImage(RTTIPolyBaseClass& object)
{
    Dynarray<u8> image;
    EXPECT_TRUE(object.SolidSerializeToImage(image, 0));
    return std::vector<u8>(image.Data, image.Data + image.CurrentSize);
}

// A timeline as writers of class version 1 stored it: no sequence triggers.
class TriggerTimelineAtVersion1 : public RTTIReflected<TriggerTimelineAtVersion1, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "TestTriggerTimelineAtVersion1";
    static void RegisterRTTI(RTTIClassBuilder<TriggerTimelineAtVersion1>& builder)
    {
        builder.SetVersion(1);
        builder.Add("Timeline", &TriggerTimelineAtVersion1::m_timeline);
        builder.Add("VideoTriggers", &TriggerTimelineAtVersion1::m_videoTriggers);
        builder.Add("InfoBoxTriggers", &TriggerTimelineAtVersion1::m_infoBoxTriggers);
    }
    NameString m_timeline;
    DynarraySafe<VideoTrigger> m_videoTriggers;
    DynarraySafe<InfoBoxTrigger> m_infoBoxTriggers;
};

class TriggerConfigAtVersion1 : public RTTIReflected<TriggerConfigAtVersion1, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "TestTriggerConfigAtVersion1";
    static void RegisterRTTI(RTTIClassBuilder<TriggerConfigAtVersion1>& builder)
    {
        builder.Add("Timelines", &TriggerConfigAtVersion1::m_timelines);
    }
    DynarraySafe<TriggerTimelineAtVersion1> m_timelines;
};

const RTTIRegistration<TriggerTimelineAtVersion1> s_timelineV1Registration;
const RTTIRegistration<TriggerConfigAtVersion1> s_configV1Registration;

// The story services with a scratch folder mounted as "common", where the
// configuration reads "TriggerConfig.bin".
class TriggerTimelines : public storytest::StoryServices
{
protected:
    void SetUp() override
    {
        StoryServices::SetUp();
        m_common = std::make_unique<ScratchCommonMount>();
        ASSERT_TRUE(m_common->IsMounted());
    }
    void TearDown() override
    {
        m_common.reset();
        GetDravonWorkingTriggerTimeline().Clear();
        StoryServices::TearDown();
    }

    void WriteTriggerFile(const std::vector<u8>& bytes) const { m_common->WriteFile("TriggerConfig.bin", bytes); }
    // Writes a file of the timelines "Story" (zone "Cellar") and "Other"
    // (zone "Attic") and loads it into m_config.
    void LoadStoryFile()
    {
        DravonTriggerConfig written;
        written.GetTimelines().Add(TimelineWithBox("Other", "Attic"));
        written.GetTimelines().Add(TimelineWithBox("Story", "Cellar"));
        WriteTriggerFile(FileImage(written));
        ASSERT_TRUE(m_config.Load());
    }
    bool LoadedBoxActive() const { return m_config.GetTimelines()[1].m_infoBoxTriggers[0].m_active; }
    bool WorkingBoxActive() const { return GetDravonWorkingTriggerTimeline().m_infoBoxTriggers[0].m_active; }

    std::unique_ptr<ScratchCommonMount> m_common;
    DravonTriggerConfig m_config;
};
} // namespace

TEST_F(TriggerTimelines, TriggersSpentOnTheSelectedRecordStaySpentUntilTheFileIsLoadedAgain)
{
    LoadStoryFile();
    m_config.SelectTimeline();
    ASSERT_EQ(m_config.GetCurrentTimeline(), &m_config.GetTimelines()[1]);
    m_config.OnTrigger(N("Marta"), N("Cellar"));
    EXPECT_FALSE(LoadedBoxActive());

    // A later scene start selects the same record: nothing fires again.
    m_config.SelectTimeline();
    m_config.OnTrigger(N("Marta"), N("Cellar"));
    EXPECT_EQ(Screen().GetOpenedPanels().Size(), 1);

    // A load replaces the records and drops the selection of the old one.
    ASSERT_TRUE(m_config.Load());
    EXPECT_EQ(m_config.GetCurrentTimeline(), nullptr);
    EXPECT_TRUE(LoadedBoxActive());

    SetTimeline("Unknown");
    m_config.SelectTimeline();
    EXPECT_EQ(m_config.GetCurrentTimeline(), nullptr);
}

TEST_F(TriggerTimelines, ANewGameFiresOnAFreshCopyOfTheLoadedFlags)
{
    LoadStoryFile();
    m_config.BeginNewGameTimeline();
    ASSERT_EQ(m_config.GetCurrentTimeline(), &GetDravonWorkingTriggerTimeline());
    EXPECT_EQ(GetDravonWorkingTriggerTimeline().m_timeline, N("Story"));
    m_config.OnTrigger(N("Marta"), N("Cellar"));
    EXPECT_FALSE(WorkingBoxActive());
    EXPECT_TRUE(LoadedBoxActive()) << "the loaded record is not the one fired on";

    // The next new game starts again from the loaded flags.
    m_config.BeginNewGameTimeline();
    EXPECT_TRUE(WorkingBoxActive());

    // A load leaves the working record selected; a reset drops the selection
    // and the data but not the working record.
    ASSERT_TRUE(m_config.Load());
    EXPECT_EQ(m_config.GetCurrentTimeline(), &GetDravonWorkingTriggerTimeline());
    m_config.Reset();
    EXPECT_EQ(m_config.GetCurrentTimeline(), nullptr);
    EXPECT_TRUE(m_config.GetTimelines().IsEmpty());
    EXPECT_EQ(GetDravonWorkingTriggerTimeline().m_infoBoxTriggers.Size(), 1);
}

TEST_F(TriggerTimelines, ANewGameOfAnotherStoryCarriesNoTriggersOfTheLastOne)
{
    LoadStoryFile();
    m_config.BeginNewGameTimeline();
    SetTimeline("Unknown");
    m_config.BeginNewGameTimeline();
    EXPECT_EQ(m_config.GetCurrentTimeline(), &GetDravonWorkingTriggerTimeline());
    EXPECT_TRUE(GetDravonWorkingTriggerTimeline().m_infoBoxTriggers.IsEmpty());
    EXPECT_TRUE(GetDravonWorkingTriggerTimeline().m_timeline.IsEmpty());
    m_config.OnTrigger(N("Marta"), N("Cellar"));
    EXPECT_TRUE(Screen().GetOpenedPanels().IsEmpty());
}

TEST_F(TriggerTimelines, CopyingATimelineCopiesEveryListWithItsFlags)
{
    DravonTriggerTimeline timeline = TimelineWithBox("Story", "Cellar");
    VideoTrigger video;
    video.m_skipable = true;
    video.m_active = false;
    video.m_videos.Grow(2, true);
    timeline.m_videoTriggers.Add(video);
    SequenceTrigger sequence;
    sequence.m_active = false;
    timeline.m_sequenceTriggers.Add(sequence);
    timeline.m_infoBoxTriggers[0].m_active = false;

    DravonTriggerTimeline copy;
    copy = timeline;
    EXPECT_EQ(copy.m_timeline, N("Story"));
    ASSERT_EQ(copy.m_videoTriggers.Size(), 1);
    EXPECT_EQ(copy.m_videoTriggers[0].m_videos.Size(), 2);
    EXPECT_TRUE(copy.m_videoTriggers[0].m_skipable);
    EXPECT_FALSE(copy.m_videoTriggers[0].m_active);
    ASSERT_EQ(copy.m_infoBoxTriggers.Size(), 1);
    EXPECT_FALSE(copy.m_infoBoxTriggers[0].m_active);
    ASSERT_EQ(copy.m_sequenceTriggers.Size(), 1);
    EXPECT_FALSE(copy.m_sequenceTriggers[0].m_active);
}

TEST_F(TriggerTimelines, AFileOfTheFirstTimelineVersionLoadsWithoutSequenceTriggers)
{
    TriggerConfigAtVersion1 old;
    old.m_timelines.Grow(1, true);
    old.m_timelines[0].m_timeline = N("Story");
    old.m_timelines[0].m_infoBoxTriggers.Add(Box("Cellar"));
    VideoTrigger video;
    video.m_triggerName = N("Attic");
    old.m_timelines[0].m_videoTriggers.Add(video);
    WriteTriggerFile(FileImage(old));

    LogCapture log;
    ASSERT_TRUE(m_config.Load()) << log.All();
    ASSERT_EQ(m_config.GetTimelines().Size(), 1);
    const DravonTriggerTimeline& loaded = m_config.GetTimelines()[0];
    EXPECT_EQ(loaded.m_timeline, N("Story"));
    ASSERT_EQ(loaded.m_infoBoxTriggers.Size(), 1);
    EXPECT_EQ(loaded.m_infoBoxTriggers[0].m_triggerName, N("Cellar"));
    EXPECT_TRUE(loaded.m_infoBoxTriggers[0].m_active);
    ASSERT_EQ(loaded.m_videoTriggers.Size(), 1);
    EXPECT_FALSE(loaded.m_videoTriggers[0].m_skipable);
    EXPECT_TRUE(loaded.m_sequenceTriggers.IsEmpty());
}

TEST(TriggerConfigResources, ReportsTheDataOfEveryVideoEntryInOrderWithoutRemovingRepeats)
{
    auto entry = [](u32 type, const char* data)
    {
        DravonIntroSequenceEntry e;
        e.m_type = type;
        e.m_data = N(data);
        return e;
    };
    DravonTriggerConfig config;
    for (const char* name : {"First", "Second"})
    {
        DravonTriggerTimeline timeline;
        timeline.m_timeline = N(name);
        VideoTrigger trigger;
        trigger.m_videos.Add(entry(DravonIntroSequenceEntry::kTypeVideo, "Memory"));
        trigger.m_videos.Add(entry(DravonIntroSequenceEntry::kTypeUIText, "Caption"));
        trigger.m_videos.Add(entry(DravonIntroSequenceEntry::kTypeCooldown, ""));
        trigger.m_videos.Add(entry(DravonIntroSequenceEntry::kTypeVideo, name));
        timeline.m_videoTriggers.Add(trigger);
        config.GetTimelines().Add(timeline);
    }
    DynarraySafe<NameString> names;
    names.Add(N("Memory"));
    config.CollectMoreResourceNames(0, names);
    ASSERT_EQ(names.Size(), 5);
    EXPECT_EQ(names[1], N("Memory"));
    EXPECT_EQ(names[2], N("First"));
    EXPECT_EQ(names[3], N("Memory"));
    EXPECT_EQ(names[4], N("Second"));
}
