#include "StoryConfigSamples.h"
#include "game/shelter/DravonGlobalState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The radio's own operations: the per-channel event lists a timeline gives
// the game set-up, and the channel the dial finds among them.
namespace
{
using namespace storyconfigtest;

std::vector<std::string> ChannelNames(const DynarraySafe<DravonRadioChannelEvents>& lists)
{
    std::vector<std::string> names;
    for (const DravonRadioChannelEvents& list : lists)
        names.push_back(list.m_channelName.c_str());
    return names;
}

TEST(RadioCollectTimelineEvents, GivesOneCopiedListPerMatchingTimeline)
{
    DravonRadioConfig radio;
    FillRadio(radio); // "News" has one "Winter" timeline of two events; "Music" has none.
    DravonRadioChannel& music = radio.m_fmChannels[1];
    AddTimeline(music, "Summer").m_events.Add(MakeEvent("s", 1));
    AddTimeline(music, "Winter").m_events.Add(MakeEvent("w1", 2));
    AddTimeline(music, "Winter").m_events.Add(MakeEvent("w2", 3));

    DynarraySafe<DravonRadioChannelEvents> none;
    radio.CollectTimelineEvents(Name("Autumn"), none);
    EXPECT_TRUE(none.IsEmpty());

    DynarraySafe<DravonRadioChannelEvents> one;
    radio.CollectTimelineEvents(Name("Summer"), one);
    EXPECT_EQ(ChannelNames(one), std::vector<std::string>({"Music"}));

    // A channel with two timelines of the name gives two lists, in order.
    DynarraySafe<DravonRadioChannelEvents> winter;
    radio.CollectTimelineEvents(Name("Winter"), winter);
    ASSERT_EQ(ChannelNames(winter), std::vector<std::string>({"News", "Music", "Music"}));
    const RTTIClass* eventRecord = DravonRadioEvent::GetStaticRTTIClass();
    const DravonRadioTimeline& newsWinter = radio.m_fmChannels[0].m_timelines[0];
    ASSERT_EQ(winter[0].m_events.Size(), 2);
    for (i32 i = 0; i < 2; ++i)
    {
        // Every key, the comment included, and a copy, not the original.
        EXPECT_TRUE(eventRecord->PropertiesEqual(&winter[0].m_events[i], &newsWinter.m_events[i]));
        EXPECT_FALSE(winter[0].m_events[i].m_comment.IsEmpty());
    }
    EXPECT_NE(winter[0].m_events.Data, newsWinter.m_events.Data);
    EXPECT_FALSE(winter[0].m_isAmChannel);
    EXPECT_EQ(winter[1].m_events[0].m_localizedText, Name("text w1"));
    EXPECT_EQ(winter[2].m_events[0].m_localizedText, Name("text w2"));

    // The lists are appended to what the output holds.
    radio.CollectTimelineEvents(Name("Summer"), winter);
    EXPECT_EQ(winter.Size(), 4);
}

// Two channels whose full bands overlap: "Low" [0.2, 0.5], "High" [0.4, 0.7].
class RadioFindChannelAtFrequency : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddChannel(m_radio, "Low", 0.2f, 0.5f);
        AddChannel(m_radio, "High", 0.4f, 0.7f);
        GetDravonGlobalState().GetGameSetup().Clear();
    }
    void TearDown() override { GetDravonGlobalState().GetGameSetup().Clear(); }

    // The set-up's list for `channel`, with or without an event.
    static void SetUpEvents(const char* channel, bool withEvent)
    {
        DynarraySafe<DravonRadioChannelEvents>& lists = GetDravonGlobalState().GetGameSetup().GetRadioChannelEvents();
        DravonRadioChannelEvents& list = lists[lists.Grow(1, true)];
        list.m_channelName = Name(channel);
        if (withEvent)
            list.m_events.Add(MakeEvent(channel, 1));
    }

    std::string FoundAt(float position) const
    {
        const DravonRadioChannel* channel = m_radio.FindChannelAtFrequency(position);
        return channel != nullptr ? channel->m_name.c_str() : "none";
    }

    DravonRadioConfig m_radio;
};

struct DialCase
{
    float position;
    const char* withBothListed;
    const char* withOnlyHighListed;
};

TEST_F(RadioFindChannelAtFrequency, FindsTheFirstFullyTunedChannelWithSetUpEvents)
{
    const DialCase cases[] = {
        {0.15f, "none", "none"},  // fade-in band of "Low" only
        {0.2f, "Low", "none"},    // the full band's lower edge
        {0.3f, "Low", "none"},
        {0.4f, "Low", "High"},    // both bands: the earlier channel wins
        {0.5f, "Low", "High"},    // the upper edge of "Low"
        {0.55f, "High", "High"},
        {0.7f, "High", "High"},   // the upper edge of "High"
        {0.72f, "none", "none"},  // fade-out band
        {0.0f, "none", "none"},
        {1.0f, "none", "none"},
    };
    EXPECT_EQ(FoundAt(0.3f), "none") << "without set-up events nothing is found";

    SetUpEvents("Low", false); // listed, but empty: passed over
    SetUpEvents("High", true);
    for (const DialCase& dial : cases)
        EXPECT_EQ(FoundAt(dial.position), dial.withOnlyHighListed) << dial.position;

    GetDravonGlobalState().GetGameSetup().Clear();
    SetUpEvents("Low", true);
    SetUpEvents("High", true);
    for (const DialCase& dial : cases)
        EXPECT_EQ(FoundAt(dial.position), dial.withBothListed) << dial.position;
}

TEST(GameSetupRadioChannelEvents, FindsTheFirstListOfAChannel)
{
    DravonGameSetup setup;
    EXPECT_EQ(setup.FindRadioChannelEvents(Name("News")), nullptr);
    DynarraySafe<DravonRadioChannelEvents>& lists = setup.GetRadioChannelEvents();
    for (const char* name : {"Music", "News", "News"})
        lists[lists.Grow(1, true)].m_channelName = Name(name);
    EXPECT_EQ(setup.FindRadioChannelEvents(Name("News")), &lists[1]);
    EXPECT_EQ(setup.FindRadioChannelEvents(Name("Weather")), nullptr);
    setup.Clear();
    EXPECT_EQ(setup.FindRadioChannelEvents(Name("Music")), nullptr);
}
} // namespace
