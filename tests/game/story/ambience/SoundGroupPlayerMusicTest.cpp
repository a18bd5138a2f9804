#include "MusicRadioFixture.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/LocationSceneFiles.h"

#include <algorithm>
#include <string>
#include <vector>

// The sound-group player's music: playing an entry on the music channel,
// choosing shelter and scavenging tracks by mood, season and what played
// lately, and the holders that pause it.
namespace
{
using namespace musicradiotest;

class Music : public MusicRadio
{
protected:
    // The file of the one music play queued since the last call, "" when
    // none was (and a failure when more were).
    std::string TakePlayedFile()
    {
        const std::vector<QueuedSoundCommand> plays = Commands.Of(kSoundCommandPlay);
        Commands.Clear();
        EXPECT_LE(plays.size(), 1u);
        return plays.empty() ? std::string() : plays[0].Name;
    }

    // Plays the shelter's default music with the list holding only `name`.
    i32 PlayShelterTrack(const char* name)
    {
        SetList(GetDravonSoundParams().m_shelterDefaultMusicEntries, {name});
        return Player.PlayShelterMusic();
    }
};

TEST_F(Music, AnEntryStreamsItsFileAsMusicOnChannelSixAndAMissingOneStopsBeingTheCurrent)
{
    AddMusic("Theme", 0, 0, 0.7f, true);
    AddMusic("Sting", 0, 0, 0.4f, false);

    const i32 theme = Player.PlayMusic(N("Theme"));
    std::vector<QueuedSoundCommand> plays = Commands.Of(kSoundCommandPlay);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_GT(theme, 0);
    EXPECT_EQ(plays[0].Id, static_cast<u32>(theme));
    EXPECT_EQ(plays[0].Name, "Music/Theme.ogg");
    const SoundParamWrapper& params = plays[0].Params;
    EXPECT_EQ(params.Flags, SoundParamWrapper::kFlagStreamed | SoundParamWrapper::kFlagMusic);
    EXPECT_EQ(params.Class, 1u) << "the music class";
    EXPECT_FLOAT_EQ(params.Volume, 0.7f);
    EXPECT_EQ(params.Channel, 6);
    EXPECT_EQ(params.LoopCount, 0u) << "the engine's endless loop";
    EXPECT_FLOAT_EQ(params.StartDelay, 0.0f);
    EXPECT_FLOAT_EQ(params.FrequencyRatio, 1.0f) << "defaults elsewhere";
    EXPECT_EQ(Player.GetMusicInstance(), theme);
    EXPECT_EQ(Player.GetCurrentMusic(), N("Theme"));

    // A new track replaces the endless one, which fades out rather than
    // playing on out of reach.
    Commands.Clear();
    const i32 sting = Player.PlayMusic(N("Sting"));
    plays = Commands.Of(kSoundCommandPlay);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].Params.LoopCount, 1u) << "a single play";
    EXPECT_NE(sting, theme);
    std::vector<QueuedSoundCommand> stops = Commands.Of(kSoundCommandStop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].Id, static_cast<u32>(theme));
    EXPECT_FLOAT_EQ(stops[0].FadeTime, 1.0f);

    // A name without an entry still lets go of the music it replaces.
    Commands.Clear();
    EXPECT_EQ(Player.PlayMusic(N("Unknown")), -1);
    EXPECT_TRUE(Commands.Of(kSoundCommandPlay).empty());
    stops = Commands.Of(kSoundCommandStop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].Id, static_cast<u32>(sting));
    EXPECT_EQ(Player.GetMusicInstance(), -1);
    EXPECT_TRUE(Player.GetCurrentMusic().IsEmpty());
}

TEST_F(Music, TheShelterListFollowsTheMoodThenTheWinter)
{
    struct Case
    {
        bool cheerful;
        bool winter;
        const char* expectedFile;
    };
    const Case cases[] = {
        {false, false, "Music/Calm.ogg"},
        {false, true, "Music/Snow.ogg"},
        {true, false, "Music/Bright.ogg"},
        {true, true, "Music/Bright.ogg"},
    };
    for (const char* name : {"Calm", "Snow", "Bright", "Scout"})
        AddMusic(name);
    DravonSoundParams& sounds = GetDravonSoundParams();
    SetList(sounds.m_shelterDefaultMusicEntries, {"Calm"});
    SetList(sounds.m_shelterWinterMusicEntries, {"Snow"});
    SetList(sounds.m_shelterCheerfulMusicEntries, {"Bright"});
    SetList(sounds.m_scavengeDefaultMusicEntries, {"Scout"});

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expectedFile + std::string(c.cheerful ? " cheerful" : "") +
                     (c.winter ? " winter" : ""));
        DravonSoundGroupPlayer player;
        // Without a running scene the mood changed by 0: a threshold above
        // it makes the shelter cheerful.
        GetDravonEmotionalInfluenceConfig().m_avgDepressionChangeForCheerfulMusic =
            c.cheerful ? 1.0f : -20.0f;
        GetDravonGlobalState().SetWinterEffects(c.winter);
        Commands.Clear();
        EXPECT_GT(player.PlayShelterMusic(), 0);
        EXPECT_EQ(TakePlayedFile(), c.expectedFile);
        for (i32 channel = 0; channel < 4; ++channel)
            EXPECT_FLOAT_EQ(player.GetChannelVolume(channel), c.cheerful && channel < 3 ? 0.35f : 1.0f)
                << channel;
        EXPECT_EQ(player.GetRequests().Size(), c.cheerful ? 3 : 0) << "set at once";

        // Scavenging without a location of its own: the default list,
        // whatever the mood.
        EXPECT_GT(player.PlayScavengeMusic(), 0);
        EXPECT_EQ(TakePlayedFile(), "Music/Scout.ogg");
    }
}

TEST_F(Music, ScavengingPlaysTheLocationsOwnListWhenItHasOne)
{
    AddMusic("Scout");
    AddMusic("Depot_Theme");
    SetList(GetDravonSoundParams().m_scavengeDefaultMusicEntries, {"Scout"});
    // A running scene of the location "Scenes/Depot", whose current version
    // may list music of its own.
    struct LocationScene
    {
        LocationScene()
        {
            std::swap(saved, GetDravonGlobalState().m_locationStates);
            DynarraySafe<DravonLocationStateInfo>& states = GetDravonGlobalState().m_locationStates;
            DravonLocationStateInfo& depot = states[states.Grow(1, true)];
            depot.m_config = LoadedLocation("Scenes/Depot", {LocationVersion("Day")});
            depot.m_locationVersionIndex = 0;
            DravonScene::Create(N("Scenes/Depot"));
        }
        ~LocationScene()
        {
            DravonScene::DestroyRunning();
            std::swap(saved, GetDravonGlobalState().m_locationStates);
        }
        DynarraySafe<NameString>& Music()
        {
            return GetDravonGlobalState().m_locationStates[0].m_config.m_allVersions[0].m_musicList;
        }
        DynarraySafe<DravonLocationStateInfo> saved;
    } location;

    SetList(location.Music(), {"Depot_Theme"});
    EXPECT_GT(Player.PlayScavengeMusic(), 0);
    EXPECT_EQ(TakePlayedFile(), "Music/Depot_Theme.ogg");
    location.Music().Clear();
    EXPECT_GT(Player.PlayScavengeMusic(), 0);
    EXPECT_EQ(TakePlayedFile(), "Music/Scout.ogg") << "an empty own list falls back to the default";
    // A list of its own with nothing playable does not fall back.
    SetList(location.Music(), {"Nowhere"});
    EXPECT_EQ(Player.PlayScavengeMusic(), -1);
}

TEST_F(Music, ThePickSkipsMissingEntriesAndDrawsOnceFromTheRest)
{
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        AddMusic(name);
    SetList(GetDravonSoundParams().m_shelterDefaultMusicEntries, {"Lost", "Alpha", "Beta", "Gone", "Gamma"});
    const char* const kept[] = {"Music/Alpha.ogg", "Music/Beta.ogg", "Music/Gamma.ogg"};

    std::vector<std::string> heard;
    for (const u32 seed : {1u, 2u, 5u, 9u, 77u, 4242u})
    {
        SCOPED_TRACE(seed);
        DravonSoundGroupPlayer player;
        SeedRand(seed);
        const std::string expected = kept[Rand() % 3];
        const int next = Rand();
        SeedRand(seed);
        Commands.Clear();
        EXPECT_GT(player.PlayShelterMusic(), 0);
        EXPECT_EQ(TakePlayedFile(), expected);
        EXPECT_EQ(Rand(), next) << "exactly one draw";
        heard.push_back(expected);
    }
    for (const char* file : kept)
        EXPECT_NE(std::find(heard.begin(), heard.end(), file), heard.end()) << file;

    // Nothing playable: no draw, no play, nothing remembered.
    SetList(GetDravonSoundParams().m_shelterDefaultMusicEntries, {"Lost", "Gone"});
    SeedRand(3);
    const int first = Rand();
    SeedRand(3);
    Commands.Clear();
    EXPECT_EQ(Player.PlayShelterMusic(), -1);
    EXPECT_TRUE(Commands.All().empty());
    EXPECT_EQ(Rand(), first);
    EXPECT_TRUE(Player.GetRecentMusic().IsEmpty());
}

// "Last played" L counts the newest L - 1 plays; the track may occur there
// up to its limit.
TEST_F(Music, ATrackComesBackOnlyAsOftenAsItsLimitAllowsInItsWindow)
{
    struct Case
    {
        i32 lastPlayed;
        i32 limit;
        std::initializer_list<const char*> history; // oldest first
        bool chosen;
    };
    const Case cases[] = {
        {3, 0, {"Track", "Other"}, false},           // among the two newest
        {3, 0, {"Track", "Other", "Other"}, true},   // third newest: outside
        {3, 1, {"Track", "Other"}, true},            // once is allowed
        {3, 1, {"Track", "Track"}, false},           // twice is not
        {3, 1, {"Track", "Other", "Track"}, true},   // the older one fell out
        {0, 0, {"Track", "Track"}, true},            // no window at all
        {1, 0, {"Track"}, true},                     // a window of none
        {50, 0, {"Track", "Other", "Other"}, false}, // a window beyond the history
        {2, 0, {}, true},
    };
    AddMusic("Other");
    DravonMusicParamsEntry& track = AddMusic("Track");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "last played " << c.lastPlayed << ", limit " << c.limit << ", "
                                        << c.history.size() << " played");
        DravonSoundGroupPlayer player;
        // The history is played with no limit in the way.
        track.m_lastPlayed = 0;
        track.m_occurrenceLimitInLastPlayed = 0;
        for (const char* name : c.history)
        {
            SetList(GetDravonSoundParams().m_shelterDefaultMusicEntries, {name});
            ASSERT_GT(player.PlayShelterMusic(), 0);
        }
        track.m_lastPlayed = c.lastPlayed;
        track.m_occurrenceLimitInLastPlayed = c.limit;
        SetList(GetDravonSoundParams().m_shelterDefaultMusicEntries, {"Track"});
        Commands.Clear();
        EXPECT_EQ(player.PlayShelterMusic() > 0, c.chosen);
        EXPECT_EQ(TakePlayedFile(), c.chosen ? "Music/Track.ogg" : "");
        EXPECT_EQ(player.GetRecentMusic().Size(), static_cast<i32>(c.history.size()) + (c.chosen ? 1 : 0));
    }
}

TEST_F(Music, TheRecentWindowKeepsTheNewestTwentyThreeNames)
{
    AddMusic("Filler");
    AddMusic("First", 0, 100);
    ASSERT_GT(PlayShelterTrack("First"), 0);
    for (int i = 0; i < 22; ++i)
        ASSERT_GT(PlayShelterTrack("Filler"), 0);
    ASSERT_EQ(Player.GetRecentMusic().Size(), 23);
    EXPECT_EQ(Player.GetRecentMusic()[0], N("First"));
    EXPECT_EQ(PlayShelterTrack("First"), -1) << "still remembered";

    ASSERT_GT(PlayShelterTrack("Filler"), 0);
    ASSERT_EQ(Player.GetRecentMusic().Size(), 23);
    EXPECT_EQ(Player.GetRecentMusic()[0], N("Filler")) << "the oldest dropped";
    EXPECT_GT(PlayShelterTrack("First"), 0) << "forgotten, so chosen again";
    EXPECT_EQ(Player.GetRecentMusic().Size(), 23);
    EXPECT_EQ(Player.GetRecentMusic()[22], N("First"));
}

TEST_F(Music, HoldersPauseTheMusicUntilTheLastOneLetsGo)
{
    AddMusic("Theme");
    const i32 theme = Player.PlayMusic(N("Theme"));
    ASSERT_GT(theme, 0);
    const u32 id = static_cast<u32>(theme);
    Commands.Clear();

    Player.PauseMusicFor(7);
    Player.PauseMusicFor(8);
    Player.PauseMusicFor(7);
    std::vector<QueuedSoundCommand> pauses = CommandsFor(kSoundCommandPause, id);
    ASSERT_EQ(pauses.size(), 1u) << "only the first holder pauses";
    EXPECT_FLOAT_EQ(pauses[0].FadeTime, 1.0f);

    Player.ResumeMusicFor(7);
    EXPECT_EQ(Player.GetMusicPauseRequests().Size(), 1) << "every hold of 7 let go";
    Player.ResumeMusicFor(99);
    EXPECT_EQ(Commands.Count(kSoundCommandResume), 0u);
    Player.ResumeMusicFor(8);
    std::vector<QueuedSoundCommand> resumes = CommandsFor(kSoundCommandResume, id);
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_FLOAT_EQ(resumes[0].FadeTime, 1.0f);

    // Letting go of nothing resumes nothing.
    Commands.Clear();
    Player.ResumeMusicFor(8);
    EXPECT_TRUE(Commands.All().empty());

    // Stopping: the current music by default, or the instance named.
    Player.StopMusic(2.0f);
    std::vector<QueuedSoundCommand> stops = CommandsFor(kSoundCommandStop, id);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_FLOAT_EQ(stops[0].FadeTime, 2.0f);
    EXPECT_TRUE(Player.GetCurrentMusic().IsEmpty());
    Player.StopMusic(0.5f, 12345);
    EXPECT_EQ(CommandsFor(kSoundCommandStop, 12345).size(), 1u);
}

TEST_F(Music, AHeldMusicDucksChannelThreeAndTheMusicUnderTheRadioAndLettingGoRestoresChannelThree)
{
    AddMusic("Theme", 0, 0, 0.8f);
    AddLinearGroup("RADIO");
    const i32 theme = Player.PlayMusic(N("Theme"));
    ASSERT_GT(theme, 0);
    Player.PauseMusicFor(3);
    Player.TurnOnRadio();
    Commands.Clear();

    At(0.25);
    Player.UpdateRadio();
    EXPECT_NEAR(Player.GetRadioBlend(), 0.25f, 1e-4f);
    EXPECT_NEAR(Player.GetChannel(3).m_scale, 0.75f, 1e-4f);
    ASSERT_EQ(ChannelVolumes(3).size(), 1u);
    EXPECT_NEAR(ChannelVolumes(3)[0], 0.75f, 1e-4f);
    EXPECT_NEAR(LastVolumeOf(theme), 0.75f * 0.8f, 1e-4f);

    At(1.0);
    Player.UpdateRadio();
    EXPECT_EQ(Player.GetRadioState(), DravonSoundGroupPlayer::kRadioOn);
    EXPECT_NEAR(ChannelVolumes(3).back(), 0.0f, 1e-4f);
    EXPECT_NEAR(LastVolumeOf(theme), 0.0f, 1e-4f);

    // The guitar stops while the radio plays on: channel 3 is its own again.
    Commands.Clear();
    Player.ResumeMusicFor(3);
    EXPECT_FLOAT_EQ(Player.GetChannel(3).m_scale, 1.0f);
    ASSERT_EQ(ChannelVolumes(3).size(), 1u);
    EXPECT_FLOAT_EQ(ChannelVolumes(3)[0], 1.0f);
}
} // namespace
