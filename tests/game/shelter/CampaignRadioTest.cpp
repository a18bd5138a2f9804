// The campaign's radio channels: names stored in the bytes of 8-byte
// elements, the channel arrays built and kept in line with the radio
// configuration, signal quality, heard events with their consequences, and
// the radio log.
#include "game/config/DravonRadioConfig.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "game/story/DiaryTestRecords.h"
#include "game/story/DravonDiary.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

namespace campaignradiotest
{
NameString N(const char* text)
{
    return NameString(text);
}

// Every object the tests touch is a process-wide one reached through a getter, so state would leak
// from test to test. The fixture therefore wipes it on both sides of a test: before, in case other
// tests left something behind, and after, so that nothing set here reaches them.
class CampaignRadio : public ::testing::Test
{
protected:
    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }
    // Also called in the middle of a test, to give each case of a table a fresh start. The
    // location configuration gets its one flag put back and nothing else, since that flag is all
    // that matters here: with it on, IsLocationUnlocked would answer true for any location.
    static void Forget()
    {
        GetDravonGlobalState().Clear();
        GetDravonRadioConfig().Reset();
        GetDravonDiary().Clear();
        GetDravonSoundGroupPlayer().Clear();
        GetDravonScavengeLocationsConfig().m_allUnlocked = false;
    }

    // A configuration channel: full band [0.375, 0.5], fading from 0.25 in
    // and to 0.625 out.
    static DravonRadioChannel& Channel(const char* name)
    {
        DynarraySafe<DravonRadioChannel>& channels = GetDravonRadioConfig().m_fmChannels;
        // Grow hands back the index of the new element, so channels stand in the configuration in
        // the order of the calls. The tests rely on that order for the sync and for the signal.
        DravonRadioChannel& channel = channels[channels.Grow(1, true)];
        channel.m_name = N(name);
        // The shown name differs from the plain one so that a test can tell which of the two ends
        // up in its result, as the radio log does with "Shown News".
        channel.m_nameLocalized = N((std::string("Shown ") + name).c_str());
        // These four frequencies are exact binary fractions, so a test can ask for the signal
        // right at a band's edge without rounding tipping the answer.
        channel.m_fadeInBeginFrequency = 0.25f;
        channel.m_fadeInEndFrequency = 0.375f;
        channel.m_fadeOutBeginFrequency = 0.5f;
        channel.m_fadeOutEndFrequency = 0.625f;
        // This refers to an element inside the array. Callers finish changing the channel before
        // the next call grows the array.
        return channel;
    }

    // One broadcast on the days `from` to `to` (0: no end) with its text.
    static DravonRadioEvent Broadcast(const char* text, i32 from, i32 to = 0)
    {
        DravonRadioEvent event;
        event.m_localizedText = N(text);
        event.m_eventAfterListen = NameString();
        event.m_startDay = from;
        event.m_endDay = to;
        return event;
    }

    // The set-up's programme of `channel`.
    static DravonRadioChannelEvents& Programme(const char* channel, std::initializer_list<DravonRadioEvent> events)
    {
        // Programmes belong to the campaign's game set-up, not to the radio configuration, and are
        // tied to a channel by name alone. A test may add them in another order than the channels,
        // or for a channel that is not configured.
        DynarraySafe<DravonRadioChannelEvents>& programmes =
            GetDravonGlobalState().GetGameSetup().GetRadioChannelEvents();
        DravonRadioChannelEvents& programme = programmes[programmes.Grow(1, true)];
        programme.m_channelName = N(channel);
        for (const DravonRadioEvent& event : events)
            programme.m_events.Add(event);
        return programme;
    }

    // The campaign's channels: per element "name:day/log,day/log".
    static std::string Channels()
    {
        const DravonGlobalState& campaign = GetDravonGlobalState();
        std::string text;
        for (i32 i = 0; i < campaign.m_fmChannels.Size(); ++i)
        {
            text += text.empty() ? "" : " ";
            // The heard states set the length of the loop, so the name array is checked before it
            // is read. With three heard states and two names, the third element would print as
            // "?:4/2" and the text would end in "(lengths differ)".
            text += i < campaign.m_amChannels.Size() ? DravonGlobalState::ReadChannelName(campaign.m_amChannels[i]).c_str()
                                                     : "?";
            text += ":";
            const DynarraySafe<DravonRadioEventData>& events = campaign.m_fmChannels[i].m_events;
            for (i32 j = 0; j < events.Size(); ++j)
                text += (j ? "," : "") + std::to_string(events[j].m_day) + "/" + std::to_string(events[j].m_log);
        }
        return text + (campaign.m_amChannels.Size() == campaign.m_fmChannels.Size() ? "" : " (lengths differ)");
    }

    // Makes the campaign's arrays as a save of channels `names` with the
    // given events heard (one "day/log" pair list per channel).
    static void Saved(std::initializer_list<std::pair<const char*, std::initializer_list<std::pair<i32, i32>>>> names)
    {
        DravonGlobalState& campaign = GetDravonGlobalState();
        // Index i pairs a name with its heard events across the two arrays, so both get the same
        // length before either is filled.
        DravonGlobalState::ResizeChannelArray(campaign.m_fmChannels, static_cast<i32>(names.size()));
        DravonGlobalState::ResizeChannelArray(campaign.m_amChannels, static_cast<i32>(names.size()));
        i32 i = 0;
        for (const auto& channel : names)
        {
            DravonGlobalState::StoreChannelName(campaign.m_amChannels[i], N(channel.first));
            for (const auto& heard : channel.second)
            {
                DravonRadioEventData data;
                data.m_day = heard.first;
                data.m_log = heard.second;
                campaign.m_fmChannels[i].m_events.Add(data);
            }
            ++i;
        }
    }

    DravonGlobalState& campaign = GetDravonGlobalState();
};

TEST_F(CampaignRadio, NamesTakeTheFewestWholeElementsThatHoldThemAndTheirTerminator)
{
    struct Case
    {
        const char* name;
        i32 elements;
    };
    // Elements needed are the length plus one for the terminator, divided by 8 and rounded up: 7
    // characters fill one element exactly, 8 need 9 bytes and so two, 15 fill two, and 16 need 17
    // bytes and so three. The empty name still takes one for its terminator.
    const Case cases[] = {{"", 1}, {"Seven77", 1}, {"Eight888", 2}, {"Fifteen15151515", 2}, {"Sixteen161616161", 3}};
    // One element is reused for all cases, so the array has to shrink as well as grow.
    DravonRadioChannelData element;
    // Storing over a longer name leaves nothing of it behind.
    DravonGlobalState::StoreChannelName(element, N("AVeryLongChannelNameIndeed"));
    for (const Case& c : cases)
    {
        DravonGlobalState::StoreChannelName(element, N(c.name));
        EXPECT_EQ(element.m_events.Size(), c.elements) << c.name;
        EXPECT_EQ(DravonGlobalState::ReadChannelName(element), N(c.name)) << c.name;
    }
    // An element with no bytes at all, not even a terminator, reads as the empty name.
    EXPECT_EQ(DravonGlobalState::ReadChannelName(DravonRadioChannelData()), NameString());
}

TEST_F(CampaignRadio, ASavedNameWithoutTerminatorTakesItsWholeBufferAndNoMore)
{
    DravonGlobalState::ResizeChannelArray(campaign.m_amChannels, 2);
    DravonGlobalState::ResizeChannelArray(campaign.m_fmChannels, 2);
    DravonGlobalState::StoreChannelName(campaign.m_amChannels[0], N("Fifteen15151515"));
    // The last four bytes (the terminator's) overwritten, as a damaged save
    // holds them; the next element keeps its own name.
    std::memcpy(&campaign.m_amChannels[0].m_events[1].m_log, "MNOP", 4);
    DravonGlobalState::StoreChannelName(campaign.m_amChannels[1], N("Next"));
    EXPECT_EQ(DravonGlobalState::ReadChannelName(campaign.m_amChannels[0]), N("Fifteen15151MNOP"));

    // Through a saved game's campaign buffer.
    Dynarray<u8> buffer;
    ASSERT_TRUE(campaign.SaveToBuffer(buffer));
    campaign.Clear();
    EXPECT_TRUE(campaign.LoadFromBuffer(buffer));
    ASSERT_EQ(campaign.m_amChannels.Size(), 2);
    // Two elements hold 16 bytes and none of them is zero now, so the length has to come from the
    // buffer's size. Reading on to the next zero byte would leave the buffer.
    EXPECT_EQ(DravonGlobalState::ReadChannelName(campaign.m_amChannels[0]).GetLength(), 16u);
    EXPECT_EQ(DravonGlobalState::ReadChannelName(campaign.m_amChannels[0]), N("Fifteen15151MNOP"));
    EXPECT_EQ(DravonGlobalState::ReadChannelName(campaign.m_amChannels[1]), N("Next"));
}

TEST_F(CampaignRadio, ANewGameGetsOneClearedEntryPerEventOfEachChannelWithAProgramme)
{
    Channel("News");
    Channel("Music");
    Channel("Weather");
    // Added in another order than the channels. The expected text follows the configuration: News,
    // Music, Weather.
    Programme("News", {Broadcast("n1", 1), Broadcast("n2", 2)});
    Programme("Weather", {Broadcast("w1", 1)});
    Programme("Music", {});
    // A leftover element with a heard event. A new game has to drop it rather than carry it over.
    Saved({{"Old", {{4, 4}}}});
    campaign.InitRadioChannels();
    // Music's programme is empty: its elements stay empty.
    EXPECT_EQ(Channels(), "News:0/0,0/0 : Weather:0/0");
}

TEST_F(CampaignRadio, TheSyncFollowsTheConfigurationsOrderInsertionsAndRemovalsByStoredName)
{
    // Each case starts from the same save, Alpha then Bravo, and differs in the configured
    // channels. An element follows its stored name to the new position, and its events are then
    // fitted to the programme.
    struct Case
    {
        const char* what;
        std::initializer_list<const char*> configured;
        const char* expected;
    };
    const Case cases[] = {
        {"same order", {"Alpha", "Bravo"}, "Alpha:3/1,0/0 Bravo:5/2"},
        {"reordered", {"Bravo", "Alpha"}, "Bravo:5/2 Alpha:3/1,0/0"},
        {"inserted", {"Alpha", "New", "Bravo"}, "Alpha:3/1,0/0 New:0/0 Bravo:5/2"},
        {"removed", {"Bravo"}, "Bravo:5/2"},
        // Nothing further on carries the name: the element stays where it is.
        {"renamed", {"Alpha", "Other"}, "Alpha:3/1,0/0 Other:5/2"},
    };
    for (const Case& c : cases)
    {
        // Channel and Programme append, so without this a case would also see the channels of the
        // cases before it.
        Forget();
        for (const char* name : c.configured)
        {
            Channel(name);
            // Each programme has two events but Bravo's one and New's one.
            if (std::string(name) == "Bravo" || std::string(name) == "New" || std::string(name) == "Other")
                Programme(name, {Broadcast("b", 1)});
            else
                Programme(name, {Broadcast("a1", 1), Broadcast("a2", 2)});
        }
        // The counts differ from the programmes on purpose. Alpha has one heard state for two
        // events and gains a cleared 0/0; Bravo has two for one event and loses 6/3.
        Saved({{"Alpha", {{3, 1}}}, {"Bravo", {{5, 2}, {6, 3}}}});
        campaign.SyncRadioChannels();
        EXPECT_EQ(Channels(), c.expected) << c.what;
    }

    // The sync starts by stopping every sound of the sound-group player;
    // its tags stay.
    GetDravonSoundGroupPlayer().AddAmbientTag(N("danger"));
    GetDravonSoundGroupPlayer().PlayGroupSound(N("Rain"), NameString());
    campaign.SyncRadioChannels();
    EXPECT_TRUE(GetDravonSoundGroupPlayer().HasAmbientTag(N("danger")));
    EXPECT_TRUE(GetDravonSoundGroupPlayer().GetGroupEntries().IsEmpty());
    GetDravonSoundGroupPlayer().RemoveAmbientTag(N("danger"));
}

TEST_F(CampaignRadio, AShortNameArrayOfASaveIsGrownBeforeTheChannelsAreRead)
{
    Channel("Alpha");
    Channel("Bravo");
    Channel("Charlie");
    Programme("Alpha", {Broadcast("a", 1)});
    Programme("Bravo", {Broadcast("b", 1)});
    Programme("Charlie", {Broadcast("c", 1)});
    Saved({{"Alpha", {{2, 1}}}, {"Bravo", {{0, 0}}}, {"Charlie", {{4, 2}}}});
    // The name array lost its last element; the heard states did not.
    DravonGlobalState::ResizeChannelArray(campaign.m_amChannels, 2);
    // Charlie's name is gone, so no stored name matches it. Its element stays at its index, keeps
    // 4/2 and receives the configured name again.
    campaign.SyncRadioChannels();
    EXPECT_EQ(Channels(), "Alpha:2/1 Bravo:0/0 Charlie:4/2");
}

TEST_F(CampaignRadio, TheSignalIsFullInTheFullBandFadingOnTheFadesFromTheFirstChannelWithAnEventToday)
{
    // Silent covers the whole dial but plays nothing today; Late's band
    // overlaps Main's fade-out; Late plays from day 2.
    DravonRadioChannel& silent = Channel("Silent");
    silent.m_fadeInBeginFrequency = 0.0f;
    silent.m_fadeOutEndFrequency = 1.0f;
    Channel("Main");
    DravonRadioChannel& late = Channel("Late");
    late.m_fadeInBeginFrequency = 0.5f;
    late.m_fadeInEndFrequency = 0.5f;
    late.m_fadeOutBeginFrequency = 0.75f;
    late.m_fadeOutEndFrequency = 0.875f;
    Programme("Silent", {Broadcast("s", 5)});
    Programme("Main", {Broadcast("main", 1)});
    Programme("Late", {Broadcast("late", 2)});
    // Quality is 0 for no signal, 1 on a fade and 2 in the full band, with the outer edges counted
    // in: 0.25 and 0.625 still give 1. On day 2 at 0.55 Late alone would give 2, but Main comes
    // earlier in the configuration and its fade-out gives 1.
    struct Case
    {
        u32 day;
        float frequency;
        u8 quality;
    };
    const Case cases[] = {
        {1, 0.24f, 0},  {1, 0.25f, 1},  {1, 0.3f, 1},    {1, 0.375f, 2}, {1, 0.5f, 2},
        {1, 0.55f, 1},  {1, 0.625f, 1}, {1, 0.65f, 0},   {1, 0.8f, 0},
        // From day 2 Late fills in where Main fades out or is silent.
        {2, 0.55f, 1},  {2, 0.65f, 2},  {2, 0.8f, 1},    {2, 0.9f, 0},
    };
    for (const Case& c : cases)
    {
        campaign.m_currentDay = c.day;
        EXPECT_EQ(campaign.GetRadioSignal(c.frequency), c.quality) << "day " << c.day << " at " << c.frequency;
    }
    // The last case left the campaign on day 2, when Late's broadcast starts; Silent has nothing
    // before day 5. The pointer is asserted first because the next line reads through it.
    ASSERT_NE(campaign.GetTodaysRadioText(N("Late")), nullptr);
    EXPECT_EQ(*campaign.GetTodaysRadioText(N("Late")), N("late"));
    EXPECT_EQ(campaign.GetTodaysRadioText(N("Silent")), nullptr);
}

TEST_F(CampaignRadio, HearingAnEventRecordsItOnceUnlocksItsLocationAndLogsItsStoryEvent)
{
    Channel("News");
    Channel("Music");
    DravonRadioEvent call = Broadcast("call", 1, 1);
    call.m_locationToUnlock = N("Harbour");
    call.m_eventGroupAfterListen = N("Radio");
    call.m_eventAfterListen = N("CallHeard");
    DravonRadioEvent orphan = Broadcast("orphan", 2, 2);
    orphan.m_eventAfterListen = N("NoGroup");
    Programme("News", {call, orphan});
    Programme("Music", {Broadcast("song", 1)});
    campaign.InitRadioChannels();
    // Called after the initialisation, so this also checks that a sync leaves freshly made
    // elements usable by name.
    campaign.SyncRadioChannels();
    campaign.m_currentDay = 1;

    LogCapture log;
    EXPECT_TRUE(campaign.MarkRadioEventHeard(N("News")));
    // A second hearing still succeeds but changes neither the day nor the counter, which is why
    // Music gets log number 2 and not 3.
    EXPECT_TRUE(campaign.MarkRadioEventHeard(N("News")));
    EXPECT_TRUE(campaign.MarkRadioEventHeard(N("Music")));
    EXPECT_EQ(campaign.m_logCounter, 2);
    EXPECT_EQ(Channels(), "News:1/1,0/0 Music:1/2");
    // 77 shows that the call writes the day. The location counts as unlocked on day 0 although the
    // event was heard on day 1.
    u32 day = 77;
    EXPECT_TRUE(campaign.IsLocationUnlocked(N("Harbour"), &day));
    EXPECT_EQ(day, 0u);
    ASSERT_EQ(diarytest::EntriesOf<DravonDiaryEntryQuest>().Size(), 1);
    EXPECT_EQ(diarytest::EntriesOf<DravonDiaryEntryQuest>()[0]->m_description, N("CallHeard"));
    EXPECT_EQ(diarytest::EntriesOf<DravonDiaryEntryQuest>()[0]->m_title, N("Radio"));

    // A story event without its group is not logged, only reported.
    campaign.m_currentDay = 2;
    EXPECT_TRUE(campaign.MarkRadioEventHeard(N("News")));
    EXPECT_EQ(log.Count("[ERROR] NULL GROUP FOR EVENT NoGroup"), 1);
    EXPECT_EQ(diarytest::EntriesOf<DravonDiaryEntryQuest>().Size(), 1);
    EXPECT_EQ(Channels(), "News:1/1,2/3 Music:1/2");

    // No event, or no element of that name: nothing recorded.
    EXPECT_FALSE(campaign.MarkRadioEventHeard(N("Nowhere")));
    // This programme has an event for today, but no sync has made an element for it, so there is
    // nowhere to record the hearing.
    Programme("Unsynced", {Broadcast("u", 1)});
    EXPECT_FALSE(campaign.MarkRadioEventHeard(N("Unsynced")));
    EXPECT_EQ(campaign.m_logCounter, 3);
}

TEST_F(CampaignRadio, TheLogListsTheNewestFirstAndLeavesOutChannelsNotSavedToIt)
{
    Channel("News");
    Channel("Music").m_saveEventsToLog = false;
    Channel("Weather");
    Programme("News", {Broadcast("n1", 1, 1), Broadcast("n3", 3, 3)});
    Programme("Music", {Broadcast("m2", 2, 2)});
    Programme("Weather", {Broadcast("w2", 2, 2)});
    campaign.InitRadioChannels();
    campaign.SyncRadioChannels();
    // Numbers are given in the order of hearing: n1 gets 1 on day 1, m2 and w2 get 2 and 3 on day
    // 2, n3 gets 4 on day 3. Calls for a channel without a broadcast that day use up no number.
    for (u32 day = 1; day <= 3; ++day)
    {
        campaign.m_currentDay = day;
        for (const char* channel : {"News", "Music", "Weather"})
            campaign.MarkRadioEventHeard(N(channel));
    }

    DynarraySafe<DravonRadioLogLine> lines;
    // A stale line, to show that building the log replaces what the list held.
    lines.Add(DravonRadioLogLine());
    campaign.BuildRadioLog(lines);
    std::string text;
    for (const DravonRadioLogLine& line : lines)
        text += std::string(line.m_text.c_str()) + "|" + line.m_channelName.c_str() + "|" +
                std::to_string(line.m_day) + "|" + std::to_string(line.m_log) + " ";
    // Sorted by falling log number across channels, so News appears on both sides of Weather.
    // Number 2 is missing because Music still counted its hearing but is kept out of the log.
    EXPECT_EQ(text, "n3|Shown News|3|4 w2|Shown Weather|2|3 n1|Shown News|1|1 ");
}
} // namespace campaignradiotest
