/*
 * Drives the sound-group player's radio with a set clock and checks both its own state and the
 * commands it queues for the sound engine. Set-up writes the groups, table entries, channel and
 * broadcast into shared configuration; turning the radio on reads them for the current day and
 * builds the channel list. UpdateRadio then moves the blend, while tuning sets a channel's factor,
 * and the volume sent is factor times blend times the entry's volume. The day and the
 * configuration therefore have to be in place before the radio is turned on, and the log is
 * cleared just before the step under test so that earlier commands are not counted.
 */
#include "MusicRadioFixture.h"
#include "support/LogCapture.h"

#include <string>
#include <vector>

// The shelter radio of the sound-group player: its blend in and out, the
// day's channel list from the radio configuration and the run's set-up,
// tuning across a channel's band, the switch, and the delay a broadcast
// keeps the radio audible after it closes.
namespace
{
using namespace musicradiotest;

// One channel "News": fade-in band [0.2, 0.4), full band [0.4, 0.6), fade-out
// band [0.6, 0.8); its noise "Radio_Noise" (volume 0.5) plays unless the
// set-up's broadcast of days 2 to 4, "News_Bulletin" (volume 0.8), is on; a
// broadcast keeps the radio sounding 3 s after it closes. The channel
// sounds' group "FM" shapes the band edges; "RADIO" blends the radio in
// and out over one second.
class Radio : public MusicRadio
{
protected:
    void SetUp() override
    {
        MusicRadio::SetUp();
        AddLinearGroup("RADIO");
        AddLinearGroup("FM");
        AddTableEntry("RADIO", "RADIO", 1.0f);
        AddTableEntry("Radio_Noise", "FM", 0.5f);
        AddTableEntry("News_Bulletin", "FM", 0.8f);
        DravonRadioChannel& channel = AddChannel("News", "Radio_Noise");
        // The delay is stored on the channel but counts only while a broadcast is on: day 1, with
        // nothing but noise, closes with a delay of 0.
        channel.m_delayTime = 3.0f;
        // Both end days count, so days 2 and 4 carry the bulletin and day 1 does not.
        AddBroadcast("News", 2, 4, "News_Bulletin", "Radio/News/Bulletin");
    }

    static DravonRadioChannel& AddChannel(const char* name, const char* noise)
    {
        DynarraySafe<DravonRadioChannel>& channels = GetDravonRadioConfig().m_fmChannels;
        DravonRadioChannel& channel = channels[channels.Grow(1, true)];
        channel.m_name = N(name);
        channel.m_noiseSoundTableEntryName = N(noise);
        // The four edges must rise in this order. Each edge band is 0.2 wide, so a dial at 0.3 is
        // (0.3 - 0.2) / 0.2 = 0.5 of the way in.
        channel.m_fadeInBeginFrequency = 0.2f;
        channel.m_fadeInEndFrequency = 0.4f;
        channel.m_fadeOutBeginFrequency = 0.6f;
        channel.m_fadeOutEndFrequency = 0.8f;
        return channel;
    }

    static void AddBroadcast(const char* channel, i32 startDay, i32 endDay, const char* entry,
                             const char* text)
    {
        DynarraySafe<DravonRadioChannelEvents>& lists =
            GetDravonGlobalState().GetGameSetup().GetRadioChannelEvents();
        // Reuses the channel's list when there is one, so a second broadcast for the same channel
        // is appended after the first. That order matters: where two broadcasts cover the same
        // day, the first listed wins.
        DravonRadioChannelEvents* list = nullptr;
        for (DravonRadioChannelEvents& existing : lists)
            if (existing.m_channelName == N(channel))
                list = &existing;
        if (list == nullptr)
        {
            list = &lists[lists.Grow(1, true)];
            list->m_channelName = N(channel);
        }
        DravonRadioEvent& event = list->m_events[list->m_events.Grow(1, true)];
        event.m_startDay = startDay;
        event.m_endDay = endDay;
        event.m_soundTableEntryName = N(entry);
        event.m_localizedText = N(text);
    }

    // The radio turned on, blended in fully over the next second and
    // switched on, on `day`, tuned to `dial`.
    void OnAndTuned(DravonSoundGroupPlayer& player, u32 day, float dial)
    {
        // Has to come before TurnOnRadio, which picks the broadcasts for the day it finds here.
        GetDravonGlobalState().m_currentDay = day;
        At(m_now);
        player.TurnOnRadio();
        // One second is the whole length of the "RADIO" curve, so a single update takes the blend
        // to 1. The time is kept in the member, so a second call carries on from where the first
        // ended.
        m_now += 1.0;
        At(m_now);
        player.UpdateRadio();
        // A failure here leaves only this helper; the calling test runs on with the radio neither
        // switched on nor tuned.
        ASSERT_EQ(player.GetRadioState(), DravonSoundGroupPlayer::kRadioOn);
        player.SetRadioSwitchedOff(false);
        // Tuning comes last, when the blend is 1 and the switch is on, so the volume it sends is
        // just the factor times the entry's volume.
        player.SetRadioFrequency(dial);
    }
    void OnAndTuned(u32 day, float dial) { OnAndTuned(Player, day, dial); }

    // Looks the channel up afresh on each call, so it shows the list as last rebuilt. It needs a
    // list to exist, which means the radio has been turned on at least once.
    static const DravonRadioChannelSound& News(const DravonSoundGroupPlayer& player)
    {
        return player.GetFmChannels()[0];
    }
    const DravonRadioChannelSound& News() const { return News(Player); }

    double m_now = 0.0;
};

TEST_F(Radio, TurningOnBuildsTheDaysChannelsAndBlendsInUnderTheRadioCurve)
{
    EXPECT_EQ(Player.GetRadioState(), DravonSoundGroupPlayer::kRadioOff);
    EXPECT_EQ(Player.GetChannelsDay(), -1);
    Player.TurnOnRadio();
    EXPECT_EQ(Player.GetRadioState(), DravonSoundGroupPlayer::kRadioFadingIn);
    EXPECT_EQ(Player.GetChannelsDay(), 1);
    ASSERT_EQ(Player.GetFmChannels().Size(), 1);
    EXPECT_EQ(News().m_tableEntry, N("Radio_Noise")) << "no broadcast on day 1";
    EXPECT_EQ(News().m_group, N("FM"));
    EXPECT_FLOAT_EQ(News().m_volume, 0.5f);
    EXPECT_FLOAT_EQ(News().m_closeDelay, 0.0f);
    EXPECT_TRUE(News().m_text.IsEmpty());
    EXPECT_EQ(News().m_instance, -1) << "the dial is off the band";

    // The curve is linear over one second, so the blend equals the seconds since turning on. At
    // 0.9 s the radio is still fading in; the update at 1.2 s, past the end, holds the blend at 1
    // and ends the fade.
    const float blends[] = {0.0f, 0.3f, 0.6f, 0.9f};
    for (int step = 0; step < 4; ++step)
    {
        At(0.3 * step);
        Player.UpdateRadio();
        EXPECT_NEAR(Player.GetRadioBlend(), blends[step], 1e-3f) << step;
        EXPECT_EQ(Player.GetRadioState(), DravonSoundGroupPlayer::kRadioFadingIn) << step;
    }
    At(1.2);
    Player.UpdateRadio();
    EXPECT_EQ(Player.GetRadioState(), DravonSoundGroupPlayer::kRadioOn);
    EXPECT_FLOAT_EQ(Player.GetRadioBlend(), 1.0f);
    At(5.0);
    Player.Update();
    EXPECT_FLOAT_EQ(Player.GetRadioBlend(), 1.0f) << "an on radio is not updated";
}

TEST_F(Radio, TuningAcrossTheBandStartsTheChannelSoundAndFollowsItsEdges)
{
    struct Case
    {
        float dial;
        // Rising edge: 0.35 gives (0.35 - 0.2) / 0.2 = 0.75. Falling edge: 0.65 gives 1 - (0.65 -
        // 0.6) / 0.2 = 0.75.
        float factor;
        // Not the same as a factor of 1: at 0.6 the factor is still 1, but the dial is already in
        // the fade-out band and the delay drops to 0.
        bool fullyTuned; // then the broadcast's close delay holds
    };
    // The edges' curve is sampled at the position inside the edge band.
    const Case cases[] = {
        {0.1f, 0.0f, false}, {0.2f, 0.0f, false}, {0.3f, 0.5f, false},  {0.35f, 0.75f, false},
        {0.4f, 1.0f, true},  {0.5f, 1.0f, true},  {0.6f, 1.0f, false},  {0.65f, 0.75f, false},
        {0.7f, 0.5f, false}, {0.8f, 0.0f, false}, {0.95f, 0.0f, false},
    };
    OnAndTuned(2, 0.0f);
    EXPECT_EQ(News().m_instance, -1);
    i32 instance = -1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dial);
        Commands.Clear();
        Player.SetRadioFrequency(c.dial);
        EXPECT_NEAR(News().m_factor, c.factor, 1e-3f);
        EXPECT_FLOAT_EQ(Player.GetRadioCloseDelay(), c.fullyTuned ? 3.0f : 0.0f);
        // The dial at 0.2 is inside the band yet has factor 0, so the sound first starts at 0.3.
        if (c.factor > 0.0f && instance == -1)
        {
            // The first audible position starts the broadcast, on channel 2.
            instance = News().m_instance;
            ASSERT_GT(instance, 0);
            const std::vector<QueuedSoundCommand> plays = Commands.Of(kSoundCommandPlay);
            ASSERT_EQ(plays.size(), 1u);
            EXPECT_EQ(plays[0].Name, "News_Bulletin.ogg");
            EXPECT_EQ(plays[0].Params.Channel, 2);
        }
        // Holds past the far edge too: at 0.8 and 0.95 the sound is kept at volume 0 rather than
        // stopped.
        EXPECT_EQ(News().m_instance, instance) << "started once, then kept";
        if (instance != -1)
            EXPECT_NEAR(LastVolumeOf(instance), c.factor * 0.8f, 1e-3f) << "factor x blend 1 x volume";
    }
}

TEST_F(Radio, TheSwitchSilencesTheChannelsAndOnlyAChangeRefreshesThem)
{
    OnAndTuned(1, 0.5f);
    const i32 instance = News().m_instance;
    ASSERT_GT(instance, 0);
    EXPECT_NEAR(LastVolumeOf(instance), 0.5f, 1e-3f);

    Commands.Clear();
    Player.SetRadioSwitchedOff(true);
    // The switch mutes the running instance and does not stop it, which is why the same instance
    // is heard again below without retuning.
    EXPECT_FLOAT_EQ(LastVolumeOf(instance), 0.0f);
    EXPECT_FLOAT_EQ(News().m_factor, 1.0f) << "still tuned";
    Commands.Clear();
    Player.SetRadioSwitchedOff(true);
    EXPECT_TRUE(Commands.All().empty()) << "no change, no refresh";

    Player.SetRadioSwitchedOff(false);
    EXPECT_NEAR(LastVolumeOf(instance), 0.5f, 1e-3f);
}

TEST_F(Radio, ClosingOnABroadcastWaitsItsDelayWhileClosingOnNoiseFadesAtOnce)
{
    struct Case
    {
        u32 day;
        float delay;
    };
    // Day 3 has the bulletin with its 3 s delay, day 1 only the noise.
    for (const Case c : {Case{3, 3.0f}, Case{1, 0.0f}})
    {
        SCOPED_TRACE(c.day);
        // A fresh player for each case, so the second does not inherit the first one's radio state
        // or channel sounds.
        DravonSoundGroupPlayer player;
        m_now = 0.0;
        OnAndTuned(player, c.day, 0.5f);
        const i32 instance = News(player).m_instance;
        ASSERT_GT(instance, 0);
        EXPECT_FLOAT_EQ(player.GetRadioCloseDelay(), c.delay);

        At(10.0);
        player.TurnOffRadio();
        // Both flags are set even for the noise, whose wait is 0 s; it takes a later update to end
        // the wait.
        EXPECT_EQ(player.GetRadioState(),
                  DravonSoundGroupPlayer::kRadioFadingOut | DravonSoundGroupPlayer::kRadioCloseWait);
        const double fadeStart = 10.0 + c.delay;
        if (c.delay > 0.0f)
        {
            At(12.9);
            player.UpdateRadio();
            EXPECT_FLOAT_EQ(player.GetRadioBlend(), 1.0f) << "still waiting";
            EXPECT_NE(player.GetRadioState() & DravonSoundGroupPlayer::kRadioCloseWait, 0u);
            // Exactly at 10 + 3 = 13 s the wait ends, and the fade is measured from there.
            At(fadeStart);
            player.UpdateRadio();
            EXPECT_EQ(player.GetRadioState(), DravonSoundGroupPlayer::kRadioFadingOut) << "the wait is over";
            EXPECT_FLOAT_EQ(player.GetRadioCloseDelay(), 0.0f);
        }
        // For the noise this is the first update since closing, and the blend is already 0.75: the
        // fade counts from the call that turned the radio off, not from the first update after it.
        At(fadeStart + 0.25);
        player.UpdateRadio();
        EXPECT_NEAR(player.GetRadioBlend(), 0.75f, 1e-3f);
        EXPECT_NEAR(LastVolumeOf(instance), 0.75f * News(player).m_volume, 1e-3f);
        At(fadeStart + 1.0);
        player.UpdateRadio();
        EXPECT_EQ(player.GetRadioState(), DravonSoundGroupPlayer::kRadioOff);
        EXPECT_FLOAT_EQ(player.GetRadioBlend(), 0.0f);
        EXPECT_FLOAT_EQ(LastVolumeOf(instance), 0.0f);
    }
}

TEST_F(Radio, ANewDayRebuildsTheChannelsFromTheSetUpAndStopsTheOldDaysSounds)
{
    struct Case
    {
        u32 day;
        const char* entry;
        float volume;
        float closeDelay;
        const char* text;
    };
    const Case days[] = {
        {1, "Radio_Noise", 0.5f, 0.0f, ""},
        {2, "News_Bulletin", 0.8f, 3.0f, "Radio/News/Bulletin"},
        {4, "News_Bulletin", 0.8f, 3.0f, "Radio/News/Bulletin"},
        // A later broadcast without an entry of its own: the noise with its
        // text and the channel's delay. On day 4 it lost to the first listed.
        {5, "Radio_Noise", 0.5f, 3.0f, "Radio/News/Later"},
        {10, "Radio_Noise", 0.5f, 0.0f, ""},
    };
    // Overlaps the bulletin on day 4 only, and is listed second. It is added before the first
    // turn-on, so the lists built below can include it.
    AddBroadcast("News", 4, 9, "", "Radio/News/Later");
    i32 previous = -1;
    for (const Case& day : days)
    {
        SCOPED_TRACE(day.day);
        // Cleared before turning on, because the rebuild that stops the old sound and the tuning
        // that starts the new one both happen in the next call.
        Commands.Clear();
        OnAndTuned(day.day, 0.5f);
        EXPECT_EQ(Player.GetChannelsDay(), static_cast<i32>(day.day));
        EXPECT_EQ(News().m_tableEntry, N(day.entry));
        EXPECT_FLOAT_EQ(News().m_volume, day.volume);
        EXPECT_FLOAT_EQ(News().m_closeDelay, day.closeDelay);
        EXPECT_STREQ(News().m_text.c_str(), day.text);
        ASSERT_GT(News().m_instance, 0);
        EXPECT_EQ(Commands.Of(kSoundCommandPlay).back().Name, std::string(day.entry) + ".ogg");
        // Holds from day 2 to day 4 as well, where the entry is the same: a change of day replaces
        // the sound, not a change of content.
        if (previous != -1)
            EXPECT_EQ(CommandsFor(kSoundCommandStop, static_cast<u32>(previous)).size(), 1u)
                << "yesterday's channel sound does not play on unreachable";
        previous = News().m_instance;
        // Only begins the closing. No update follows, so the next turn-on catches the radio before
        // it has reached off.
        Player.TurnOffRadio();
    }

    // The same day again keeps the list and its sounds.
    Commands.Clear();
    Player.TurnOnRadio();
    EXPECT_EQ(News().m_instance, previous);
    EXPECT_TRUE(CommandsFor(kSoundCommandStop, static_cast<u32>(previous)).empty());
}

TEST_F(Radio, AChannelOfAnUnknownGroupIsSilentOnItsEdgesAndSaysSo)
{
    AddTableEntry("Static_Unknown", "NOWHERE", 1.0f);
    // Changed before the radio is turned on, since the channel list takes its entry from here when
    // it is built.
    GetDravonRadioConfig().m_fmChannels[0].m_noiseSoundTableEntryName = N("Static_Unknown");
    OnAndTuned(1, 0.0f);
    LogCapture log;
    // Halfway up the edge a known group would give 0.5. Without a curve the factor is 0, so no
    // sound is started, and the missing group is logged once.
    Player.SetRadioFrequency(0.3f);
    EXPECT_FLOAT_EQ(News().m_factor, 0.0f);
    EXPECT_EQ(News().m_instance, -1);
    EXPECT_EQ(log.Count("GroupEntry NOWHERE don't exist"), 1) << log.All();
    log.Clear();
    Player.SetRadioFrequency(0.5f);
    EXPECT_FLOAT_EQ(News().m_factor, 1.0f) << "the full band needs no curve";
    EXPECT_GT(News().m_instance, 0);
    EXPECT_EQ(log.Count("don't exist"), 0) << log.All();
}

TEST_F(Radio, ChannelSoundsStopWithAFadeOnRequestAndWhenShelterMusicStarts)
{
    AddMusic("Theme");
    SetList(GetDravonSoundParams().m_shelterDefaultMusicEntries, {"Theme"});
    for (const bool byMusic : {false, true})
    {
        SCOPED_TRACE(byMusic ? "shelter music" : "request");
        OnAndTuned(1, 0.5f);
        const i32 instance = News().m_instance;
        ASSERT_GT(instance, 0);
        Commands.Clear();
        if (byMusic)
            ASSERT_GT(Player.PlayShelterMusic(), 0);
        else
            Player.StopRadioChannelSounds();
        const std::vector<QueuedSoundCommand> stops =
            CommandsFor(kSoundCommandStop, static_cast<u32>(instance));
        ASSERT_EQ(stops.size(), 1u);
        EXPECT_FLOAT_EQ(stops[0].FadeTime, 1.0f);
        // Forgetting the stopped instance lets the next tuning start a new one, which the second
        // pass relies on.
        EXPECT_EQ(News().m_instance, -1);
        // Takes the dial off the band, so the second pass tunes in from silence.
        Player.SetRadioFrequency(0.0f);
    }
}
} // namespace
