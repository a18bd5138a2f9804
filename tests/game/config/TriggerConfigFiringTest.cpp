#include "StoryServicesFixture.h"
#include "game/config/DravonTriggerConfig.h"
#include "sequences/Sequence.h"
#include "sequences/SequenceSystem.h"
#include "support/LogCapture.h"
#include "game/story/DiaryTestRecords.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"

#include <gtest/gtest.h>

// How a dweller entering a trigger zone fires the current timeline's
// triggers, against the program's own delegate, scene, diary, panel screen
// and sequence system.
namespace
{
using storytest::StoryServices;

using storytest::N;

VideoTrigger Video(const char* zone, const char* dweller, const char* tag)
{
    VideoTrigger trigger;
    trigger.m_triggerName = N(zone);
    trigger.m_dwellerName = N(dweller);
    trigger.m_tagOnItemFind = N(tag);
    DravonIntroSequenceEntry entry;
    entry.m_data = N("Memory");
    trigger.m_videos.Add(entry);
    return trigger;
}

InfoBoxTrigger InfoBox(const char* zone, const char* dweller, const char* group, const char* event)
{
    InfoBoxTrigger trigger;
    trigger.m_triggerName = N(zone);
    trigger.m_dwellerName = N(dweller);
    trigger.m_storyString = N("Story/Letter");
    trigger.m_storyImage = N("LetterPicture");
    trigger.m_eventGroup = N(group);
    trigger.m_eventName = N(event);
    trigger.m_tagOnItemFind = N("ReadLetter");
    return trigger;
}

SequenceTrigger Sequence_(const char* zone, const char* sequence, const char* group, const char* event)
{
    SequenceTrigger trigger;
    trigger.m_triggerName = N(zone);
    trigger.m_sequenceName = N(sequence);
    trigger.m_eventGroup = N(group);
    trigger.m_eventName = N(event);
    return trigger;
}

class TriggerFiring : public StoryServices
{
protected:
    void SetUp() override
    {
        StoryServices::SetUp();
        DravonTriggerTimeline timeline;
        timeline.m_timeline = N("Story");
        m_config.GetTimelines().Add(timeline);
        m_config.SelectTimeline();
        ASSERT_EQ(m_config.GetCurrentTimeline(), &m_config.GetTimelines()[0]);
    }
    void TearDown() override
    {
        SequenceSystem::GetInstance().Clear();
        StoryServices::TearDown();
    }

    DravonTriggerTimeline& Timeline() { return m_config.GetTimelines()[0]; }

    DravonTriggerConfig m_config;
};

struct MatchCase
{
    const char* name;
    const char* enteringDweller;
    const char* triggerDweller;
    const char* triggerZone;
    bool active;
    bool fires;
    bool logged;
};

class TriggerMatchRule : public TriggerFiring, public ::testing::WithParamInterface<MatchCase>
{
};
} // namespace

TEST_P(TriggerMatchRule, FiresOnlyAnActiveTriggerOfTheZoneForItsDwellerInTheScene)
{
    const MatchCase& c = GetParam();
    InfoBoxTrigger trigger = InfoBox(c.triggerZone, c.triggerDweller, "", "");
    trigger.m_active = c.active;
    Timeline().m_infoBoxTriggers.Add(trigger);

    LogCapture log;
    m_config.OnTrigger(N(c.enteringDweller), N("Cellar"));

    EXPECT_EQ(Screen().GetOpenedPanels().Size(), c.fires ? 1 : 0);
    EXPECT_EQ(Timeline().m_infoBoxTriggers[0].m_active, c.active && !c.fires);
    EXPECT_EQ(log.Count(std::string("DravonTriggerConfig::OnTrigger(") + c.enteringDweller + ", Cellar)"),
              c.logged ? 1 : 0)
        << log.All();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerMatchRule,
    ::testing::Values(MatchCase{"AnyDweller", "Marta", "", "Cellar", true, true, true},
                      MatchCase{"ItsOwnDweller", "Boris", "Boris", "Cellar", true, true, true},
                      MatchCase{"AnotherDweller", "Marta", "Boris", "Cellar", true, false, true},
                      MatchCase{"WrongZone", "Marta", "", "Attic", true, false, true},
                      MatchCase{"Inactive", "Marta", "", "Cellar", false, false, true},
                      MatchCase{"DwellerNotInTheSceneStaysActive", "Ghost", "", "Cellar", true, false, true},
                      MatchCase{"EmptyDwellerName", "", "", "Cellar", true, false, false}),
    [](const ::testing::TestParamInfo<MatchCase>& param) { return std::string(param.param.name); });

TEST_F(TriggerFiring, NothingHappensWithoutACurrentTimelineOrWithAnEmptyZone)
{
    Timeline().m_infoBoxTriggers.Add(InfoBox("Cellar", "", "", ""));
    LogCapture log;
    m_config.OnTrigger(N("Marta"), N(""));
    DravonTriggerConfig unselected;
    unselected.GetTimelines().Add(Timeline());
    unselected.OnTrigger(N("Marta"), N("Cellar"));
    EXPECT_TRUE(Screen().GetOpenedPanels().IsEmpty());
    EXPECT_FALSE(log.Contains("OnTrigger")) << log.All();
}

TEST_F(TriggerFiring, OneCallFiresVideosThenInfoBoxesThenSequencesAndSpendsThem)
{
    ASSERT_TRUE(SequenceSystem::GetInstance().AddSequence(new Sequence("CellarCutscene")));
    Timeline().m_sequenceTriggers.Add(Sequence_("Cellar", "CellarCutscene", "Story", "SawCutscene"));
    Timeline().m_infoBoxTriggers.Add(InfoBox("Cellar", "Marta", "Story", "ReadLetter"));
    Timeline().m_videoTriggers.Add(Video("Cellar", "", "SawMemory"));
    Timeline().m_videoTriggers[0].m_skipable = true;
    m_marta.SetStoryTextVariants(5, 7);
    m_marta.GetStoryTextReplacements().Add("name", "Marta");

    LogCapture log;
    m_config.OnTrigger(N("Marta"), N("Cellar"));

    const DynarraySafe<DravonUIOpenedPanel>& panels = Screen().GetOpenedPanels();
    ASSERT_EQ(panels.Size(), 2);
    EXPECT_EQ(panels[0].panelName, N("Cinematics"));
    ASSERT_TRUE(panels[0].hasVideoParams);
    EXPECT_EQ(panels[0].videoParams.m_videos, &Timeline().m_videoTriggers[0].m_videos);
    EXPECT_TRUE(panels[0].videoParams.m_skipable);
    EXPECT_EQ(panels[1].panelName, N("InfoBox"));
    ASSERT_TRUE(panels[1].hasMessageBoxParams);
    const DravonUIMessageBoxParams& box = panels[1].messageBoxParams;
    EXPECT_EQ(box.m_mode, 0u);
    EXPECT_EQ(box.m_mainText, N("Story/Letter"));
    EXPECT_EQ(box.m_secondText, N("LetterPicture"));
    EXPECT_EQ(box.m_firstButtonText, N("UI/Buttons/Continue"));
    EXPECT_EQ(box.m_textVariantFirst, 5);
    EXPECT_EQ(box.m_textVariantSecond, 7);
    EXPECT_EQ(box.m_textReplacements.GetEntries(), m_marta.GetStoryTextReplacements().GetEntries());
    EXPECT_FALSE(box.m_heritageTakable);
    EXPECT_FALSE(box.m_darken);

    // The info box's quest event, then the sequence's, each with value 1
    // and no flags; the sequence started on the real sequence system.
    const auto events = diarytest::EntriesOf<DravonDiaryEntryQuest>();
    ASSERT_EQ(events.Size(), 2);
    EXPECT_EQ(events[0]->m_description, N("ReadLetter"));
    EXPECT_EQ(events[1]->m_description, N("SawCutscene"));
    for (const DravonDiaryEntryQuest* event : events)
    {
        EXPECT_EQ(event->m_title, N("Story"));
        EXPECT_TRUE(event->m_showInDayLog);
        EXPECT_EQ(event->m_flags & ~DRAVON_DIARYFLAG_SCAVENGE, 0u);
    }
    EXPECT_EQ(log.Count("Sequence CellarCutscene started."), 1) << log.All();

    EXPECT_TRUE(m_marta.HasTagName(N("SawMemory")));
    EXPECT_TRUE(m_marta.HasTagName(N("ReadLetter")));
    EXPECT_TRUE(m_boris.GetTags().IsEmpty());
    EXPECT_FALSE(Timeline().m_videoTriggers[0].m_active);
    EXPECT_FALSE(Timeline().m_infoBoxTriggers[0].m_active);
    EXPECT_FALSE(Timeline().m_sequenceTriggers[0].m_active);

    // A second dweller entering later finds every trigger spent.
    m_config.OnTrigger(N("Boris"), N("Cellar"));
    EXPECT_EQ(Screen().GetOpenedPanels().Size(), 2);
    EXPECT_EQ(diarytest::EntriesOf<DravonDiaryEntryQuest>().Size(), 2);
}

TEST_F(TriggerFiring, AVideoTriggerWithoutVideosIsSpentWithoutPanelOrTag)
{
    VideoTrigger trigger = Video("Cellar", "", "SawMemory");
    trigger.m_videos.Clear();
    Timeline().m_videoTriggers.Add(trigger);
    m_config.OnTrigger(N("Marta"), N("Cellar"));
    EXPECT_TRUE(Screen().GetOpenedPanels().IsEmpty());
    EXPECT_TRUE(m_marta.GetTags().IsEmpty());
    EXPECT_FALSE(Timeline().m_videoTriggers[0].m_active);
}

TEST_F(TriggerFiring, AQuestEventNeedsBothItsNames)
{
    Timeline().m_infoBoxTriggers.Add(InfoBox("Cellar", "", "Story", ""));
    Timeline().m_infoBoxTriggers.Add(InfoBox("Cellar", "", "", "ReadLetter"));
    Timeline().m_sequenceTriggers.Add(Sequence_("Cellar", "", "Story", ""));
    LogCapture log;
    m_config.OnTrigger(N("Marta"), N("Cellar"));
    EXPECT_EQ(Screen().GetOpenedPanels().Size(), 2);
    EXPECT_TRUE(diarytest::EntriesOf<DravonDiaryEntryQuest>().IsEmpty());
    EXPECT_TRUE(CallsStartingWith("DravonDiary::LogQuestEvent").empty());
}

TEST_F(TriggerFiring, ASequenceThatDoesNotStartIsLoggedAndStillSpentWithItsEvent)
{
    Timeline().m_sequenceTriggers.Add(Sequence_("Cellar", "Nowhere", "Story", "SawCutscene"));
    LogCapture log;
    m_config.OnTrigger(N("Marta"), N("Cellar"));
    int errors = 0;
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.text.find("[DravonTriggerConfig] Cant find sequence: Nowhere") != std::string::npos)
        {
            ++errors;
            EXPECT_EQ(line.channel, 2);
        }
    }
    EXPECT_EQ(errors, 1) << log.All();
    EXPECT_EQ(log.Count("Sequence Nowhere cannot be found!"), 1) << log.All();
    ASSERT_EQ(diarytest::EntriesOf<DravonDiaryEntryQuest>().Size(), 1);
    EXPECT_EQ(diarytest::EntriesOf<DravonDiaryEntryQuest>()[0]->m_description, N("SawCutscene"));
    EXPECT_FALSE(Timeline().m_sequenceTriggers[0].m_active);
}
