// The diary's plain entries and stamps: what is logged and kept, and who
// hears of an entry.
#include "game/config/DravonTriggerConfig.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonDiaryEntryTypes.h"
#include "game/story/DiaryTestEntries.h"
#include "support/LogCapture.h"
#include "game/story/DiaryTestRecords.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Writes "<listener>:<event group>" for every story event it hears.
class StoryListener : public DravonComponent
{
public:
    // The listener keeps a reference to the caller's vector, so that vector must outlive the
    // entity the component is added to.
    StoryListener(std::vector<std::string>& heard, std::string label) : m_heard(heard), m_label(std::move(label))
    {
        SubscribeTo(DRAVON_EVENT_ONSTORYEVENT);
    }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        // The cast holds only because this component subscribes to the story event alone, whose
        // payload is the entry itself. A second subscription would need a check of the event id
        // first.
        m_heard.push_back(m_label + ":" + static_cast<const DravonDiaryEntry*>(payload)->GetEventGroup());
    }

private:
    std::vector<std::string>& m_heard;
    std::string m_label;
};

class DiaryEntries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDravonDiary().Clear();
        // Both listeners write to one list, so the order of its lines shows the order in which the
        // dwellers were told, and the label tells who heard.
        m_first.AddComponent(new StoryListener(m_heard, "first"));
        m_second.AddComponent(new StoryListener(m_heard, "second"));
    }
    void TearDown() override
    {
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonDiary().Clear();
        // The scene was given the addresses of the two fixture members, so it is replaced here,
        // before they are destroyed with the fixture.
        DravonScene::StartNew();
    }

    // List order is first, then second, and the day becomes 4. The stamp test relies on both.
    DravonScene& SceneWithBothDwellers()
    {
        DravonScene& scene = DravonScene::StartNew();
        scene.AddDweller(&m_first);
        scene.AddDweller(&m_second);
        scene.AdvanceCharactersToDay(4);
        return scene;
    }

    // Declared before the entities so that it is destroyed after them, since their listeners refer
    // to it.
    std::vector<std::string> m_heard;
    DravonGameEntity m_first;
    DravonGameEntity m_second;
};
} // namespace

// Type 48 is the last in the table and 49 the first beyond it. The largest u32 would read as -1 in
// a signed comparison and slip under an upper bound, so it is tried as well.
TEST(DiaryEntryTypes, NameEveryTypeOfTheTableAndNothingBeyondIt)
{
    EXPECT_STREQ(GetDravonDiaryEntryTypeName(0), "PlainText");
    EXPECT_STREQ(GetDravonDiaryEntryTypeName(32), "DwellerWellFed");
    EXPECT_STREQ(GetDravonDiaryEntryTypeName(48), "SpecialEnding");
    EXPECT_STREQ(GetDravonDiaryEntryTypeName(49), "INVALID_TYPE");
    EXPECT_STREQ(GetDravonDiaryEntryTypeName(0xFFFFFFFFu), "INVALID_TYPE");
}

TEST_F(DiaryEntries, AStampIsLoggedKeptAndHeardByEveryDwellerInListOrder)
{
    SceneWithBothDwellers();
    LogCapture log;
    // The stamp is about the second dweller, yet the first one hears it first: delivery follows
    // the scene's list, not the subject.
    GetDravonDiary().LogStamp(&m_second, 32, 0x10);

    EXPECT_TRUE(log.Contains("NEW DIARY ENTRY: [DwellerWellFed] []")) << log.All();
    ASSERT_EQ(GetDravonDiary().GetEntries().Size(), 1);
    const DravonDiaryEntry& stamp = *GetDravonDiary().GetEntries()[0];
    EXPECT_EQ(stamp.GetEntryType(), 32u);
    EXPECT_EQ(stamp.m_flags, 0x10u);
    EXPECT_EQ(stamp.m_day, 4u);
    EXPECT_EQ(m_heard, (std::vector<std::string>{"first:DwellerWellFed", "second:DwellerWellFed"}));
}

TEST_F(DiaryEntries, AQuietEntryOrOneMadeWhileScavengingIsKeptButNotHeard)
{
    // Either condition mutes an entry by itself: the first is quiet outside a scavenge, the second
    // is not quiet but made during one.
    SceneWithBothDwellers();
    GetDravonDiary().AddEntry(diarytest::StampEntry(1).release(), true);
    GetDravonGameDelegate().SetScavengeForTesting(true);
    GetDravonDiary().AddEntry(diarytest::StampEntry(1).release(), false);
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), 2);
    EXPECT_TRUE(m_heard.empty());
}

// A dweller's entry into a trigger zone goes on to the current story
// timeline's triggers; another character's does not.
TEST_F(DiaryEntries, ADwellerEnteringATriggerIsPassedToTheStoryTimelinesTriggers)
{
    DravonTriggerConfig& triggers = GetDravonTriggerConfig();
    triggers.BeginNewGameTimeline();
    LogCapture log;
    GetDravonDiary().LogCharacterEnterTrigger(NameString("Mira"), NameString("Porch"), true, 0);
    GetDravonDiary().LogCharacterEnterTrigger(NameString("Raider"), NameString("Porch"), false, 0);
    // Resetting before the checks is fine because the capture already holds the lines, and no
    // later test finds this timeline running.
    triggers.Reset();
    EXPECT_EQ(log.Count("LogCharacterEnterTrigger Mira, trigger name: Porch, isDweller: yes, flag 0"), 1)
        << log.All();
    EXPECT_EQ(log.Count("LogCharacterEnterTrigger Raider, trigger name: Porch, isDweller: no, flag 0"), 1);
    EXPECT_EQ(log.Count("DravonTriggerConfig::OnTrigger(Mira, Porch)"), 1) << log.All();
    // The pattern stops after the name, so a call for any trigger zone would be counted.
    EXPECT_EQ(log.Count("DravonTriggerConfig::OnTrigger(Raider"), 0);
    // Both entries are stored; being a dweller decides only whether the triggers are told.
    EXPECT_EQ(diarytest::EntriesOf<DravonDiaryEntryCharacterEnterTrigger>().Size(), 2);
}
