// The guitar player over real item actions of a script class tagged
// "GuitarAction" (the real script host), the program's sound-entry table,
// the emotional configuration's guitar tracks and the game's sound-group
// player. Plays at the player reach a sound engine whose worker side the
// test drives (SoundSourceTestEngine); stops go to the program's sound
// engine, whose command ring the test reads back (SoundCommandLog). The
// engine's Rand and the shared LCG generator are seeded and put back.
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundEntry.h"
#include "audio/engine/SoundCommandIds.h"
#include "core/random/Rand.h"
#include "core/random/RandomLCG.h"
#include "game/characters/DravonCheerRecords.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/items/equipment/DravonGuitarPlayerComponent.h"
#include "game/script/GameScriptPackage.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/story/ambience/ScopedMusicEntry.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"
#include "support/SoundCommandLog.h"
#include "support/SoundSourceTestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace guitarplayertest
{
// Holds only pointers and a view of the tag list, whose backing array lives no longer than the
// call it is written in. SetTracks therefore turns everything into NameStrings at once, and a
// TrackSpec should not be stored for later.
struct TrackSpec
{
    const char* entry;
    std::initializer_list<const char*> tags;
};

// Four tracks; a "Folk" and "Blues" player can play the first, third and
// fourth (the third lists both of its tags and still counts once).
constexpr const char* kFolkSong = "Guitar_FolkSong";
constexpr const char* kRockSong = "Guitar_RockSong";
constexpr const char* kCampfireSong = "Guitar_Campfire";
constexpr const char* kBluesSong = "Guitar_Blues";
// Differs from 1.0 on purpose of the volume check: a play that ignored the entry's own volume
// would give another number than 0.8.
constexpr float kEntryVolume = 0.8f;

// Each test gets a guitar with one tagged action, four sound entries and four tracks, and adds
// players with NewPlayer. Beginning the action with a player as its user starts the play and
// Complete ends it. The results are read from three places: plays from Engine, stop, pause and
// resume commands from Commands, and held music overrides from the sound-group player.
class GuitarPlayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VCDravonItemAction::ForgetFailedHooks();
        // A fatal failure in SetUp makes the test body be skipped, but TearDown still runs.
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        // The base class has to be registered first, because this registration names it as the
        // second argument.
        g_luaWrapper.RegisterClass("GuitarPlay", VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString("function GuitarPlay:IsEnabled(user) return true end"));

        SoundEntriesContainer::RemoveAllSoundEntries();
        SoundEntriesContainer::EnableSoundsPlay(true);
        for (const char* entry : {kFolkSong, kRockSong, kCampfireSong, kBluesSong})
            AddEntry(entry);
        DravonEmotionalInfluenceConfig& emotions = GetDravonEmotionalInfluenceConfig();
        // The emotional configuration is shared by the whole program, so its own tracks are moved
        // aside here and moved back in TearDown.
        m_savedTracks = std::move(emotions.m_guitarTracks);
        SetTracks({{kFolkSong, {"Folk"}},
                   {kRockSong, {"Rock"}},
                   {kCampfireSong, {"Blues", "Folk"}},
                   {kBluesSong, {"Blues"}}});

        m_savedRand = ReadRandSeed();
        m_savedLcg = ReadRandomLCGSeed();
        m_guitar = std::make_unique<DravonItemEntity>();
        m_guitar->SetName("Guitar");
        m_guitarAction = NewAction(true);
        // What the setup itself recorded is dropped last, after the action has been made, so a
        // test starts with empty logs and sees only its own calls, plays and commands.
        ClearGameSystemCalls();
        Engine.HandleQueued();
        Engine.ClearPlays();
        Commands.Clear();
    }

    void TearDown() override
    {
        // Players go first, while the guitar, the configurations and the sound entries still
        // exist: destroying one that is still playing stops its track and gives up its music
        // override. The script host closes only after the guitar and its script-class actions are
        // gone.
        m_players.clear();
        m_guitar.reset();
        m_configs.clear();
        GetDravonEmotionalInfluenceConfig().m_guitarTracks = std::move(m_savedTracks);
        SoundEntriesContainer::RemoveAllSoundEntries();
        SeedRand(m_savedRand);
        SeedRandomLCG(m_savedLcg);
        g_luaWrapper.Close();
        VCDravonItemAction::ForgetFailedHooks();
        ClearGameSystemCalls();
        // The destructions above can queue stops of their own; clearing and draining here keeps
        // them from reaching the next test.
        Commands.Clear();
        Engine.HandleQueued();
    }

    static void AddEntry(const char* name)
    {
        SoundEntryParams params;
        params.Volume = kEntryVolume;
        params.AddSound((std::string(name) + ".ogg").c_str());
        // A fatal assertion leaves only this helper, not the SetUp that called it, so the
        // remaining entries are still added after a failure.
        ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry(name, params));
    }

    static void SetTracks(std::initializer_list<TrackSpec> tracks)
    {
        DynarraySafe<DravonGuitarTrackConfig>& list = GetDravonEmotionalInfluenceConfig().m_guitarTracks;
        // Replaces the whole list instead of adding to it, so SetTracks({}) leaves no tracks at
        // all. The order given is the order in which candidates are later counted.
        list.Clear();
        for (const TrackSpec& spec : tracks)
        {
            DravonGuitarTrackConfig track;
            track.m_soundTableEntryName = NameString(spec.entry);
            for (const char* tag : spec.tags)
                track.m_guitarTags.Add(NameString(tag));
            list.Add(track);
        }
    }

    // An action of the guitar, tagged "GuitarAction" when `guitar`.
    VCDravonItemAction* NewAction(bool guitar)
    {
        VCDravonItemAction* action = m_guitar->AddAction("GuitarPlay", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_NE(action, nullptr);
        if (action != nullptr && guitar)
            action->AddTag(NameString(DravonGuitarPlayerComponent::kGuitarActionTag));
        return action;
    }

    // A character with a guitar player component of these tags.
    DravonItemEntity& NewPlayer(std::initializer_list<const char*> tags, float probability = 0.5f)
    {
        // The configuration is filled before CreateComponent is called and is then kept in
        // m_configs until TearDown, which clears it after the players.
        auto config = std::make_unique<DravonGuitarPlayerComponentConfig>();
        for (const char* tag : tags)
            config->m_playerTags.Add(NameString(tag));
        config->m_probabilityOfGoodPlay = probability;
        auto player = std::make_unique<DravonItemEntity>();
        player->SetName("Piotr");
        player->AddComponent(config->CreateComponent(0));
        m_configs.push_back(std::move(config));
        m_players.push_back(std::move(player));
        return *m_players.back();
    }

    static DravonGuitarPlayerComponent& ComponentOf(DravonItemEntity& player)
    {
        // The cast is unchecked and relies on the guitar player component being the first one, as
        // it is for entities from NewPlayer.
        return *static_cast<DravonGuitarPlayerComponent*>(player.GetComponents()[0]);
    }

    static bool IsTagged(const DravonItemEntity& player)
    {
        return player.HasTag(DravonGuitarPlayerComponent::kGuitarPlayerTag);
    }

    static bool Ask(DravonItemEntity& player)
    {
        // Starting from true also means that a false result proves the event was handled: a player
        // that ignored it would leave true behind.
        bool answer = true; // what a sender that forgot to clear it would leave
        player.SendGameEvent(DRAVON_EVENT_CANLISTENTOGUITARPLAY, &answer, false);
        return answer;
    }

    // The plays that reached the player's sound source since the last call.
    std::vector<SourcePlay> TakePlays()
    {
        // Queued commands have to be handled before the plays are read, or a play that was only
        // just requested would be absent from the result. Clearing afterwards makes each call
        // report new plays only.
        Engine.HandleQueued();
        std::vector<SourcePlay> plays = Engine.Plays();
        Engine.ClearPlays();
        return plays;
    }

    // The game-system calls recorded since the last call.
    static std::vector<std::string> TakeGameSystemCalls()
    {
        std::vector<std::string> calls;
        for (const char* call : GetGameSystemCalls())
            calls.emplace_back(call);
        ClearGameSystemCalls();
        return calls;
    }

    // This is a reference to the live list, so each call shows the overrides held at that moment;
    // an entry is the sound id of the track that holds the music back.
    static const Dynarray<i32>& Overrides() { return GetDravonSoundGroupPlayer().GetMusicPauseRequests(); }

    // Declared first: the sources' last commands still find it.
    SoundSourceTestEngine Engine;
    SoundCommandLog Commands;
    LogCapture m_log;
    std::unique_ptr<DravonItemEntity> m_guitar;
    // Made through m_guitar and not deleted by the fixture; it must not be used once TearDown has
    // reset m_guitar.
    VCDravonItemAction* m_guitarAction = nullptr;
    std::vector<std::unique_ptr<DravonGuitarPlayerComponentConfig>> m_configs;
    std::vector<std::unique_ptr<DravonItemEntity>> m_players;
    DynarraySafe<DravonGuitarTrackConfig> m_savedTracks;
    u32 m_savedRand = 0;
    u32 m_savedLcg = 0;
};

TEST_F(GuitarPlayer, ATrackSharingATagPlaysWhileTheActionLastsUnderAMusicOverride)
{
    // Must follow the order of the tracks in SetUp with the rock song left out, since the drawn
    // number is used as an index: 0 is the folk song, 1 the campfire song and 2 the blues song.
    const char* const candidates[] = {kFolkSong, kCampfireSong, kBluesSong};
    DravonItemEntity& player = NewPlayer({"Folk", "Blues"});
    DravonGuitarPlayerComponent& guitar = ComponentOf(player);
    // Over several seeds every candidate comes up; the one played is always
    // the engine's Rand over the three candidates.
    std::vector<std::string> heard;
    for (const u32 seed : {1u, 2u, 3u, 7u, 11u, 12345u})
    {
        SCOPED_TRACE(seed);
        // The choice is Begin's first draw (the sound side may draw more).
        SeedRand(seed);
        const char* expected = candidates[Rand() % 3];
        // Working out the expected track used up a draw, so the same seed is set again to let
        // Begin draw the same number.
        SeedRand(seed);
        ClearGameSystemCalls();
        ASSERT_TRUE(m_guitarAction->Begin(&player));

        const std::vector<SourcePlay> plays = TakePlays();
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].EntryName, expected);
        EXPECT_EQ(plays[0].Source, player.FindSoundSource());
        EXPECT_EQ(plays[0].Params.Channel, 3);
        EXPECT_FLOAT_EQ(plays[0].Params.StartDelay, 1.0f);
        EXPECT_FLOAT_EQ(plays[0].Params.Volume, kEntryVolume) << "the entry's volume times 1.0";
        heard.push_back(plays[0].EntryName);
        // Read while the track plays, because completing the action sets it back to 0 and the stop
        // command is compared with it below.
        const u32 id = guitar.GetTrackSoundId();
        EXPECT_EQ(id, plays[0].Id);
        ASSERT_NE(id, 0u);
        ASSERT_EQ(Overrides().Size(), 1);
        EXPECT_EQ(Overrides()[0], id);
        EXPECT_TRUE(guitar.IsPlaying());
        EXPECT_TRUE(IsTagged(player));
        EXPECT_EQ(TakeGameSystemCalls(), (std::vector<std::string>{"DravonSoundGroupPlayer::PauseMusicFor"}));

        // Leaves only the commands caused by Complete, so that exactly one stop can be demanded.
        Commands.Clear();
        m_guitarAction->Complete(VCDravonItemAction::kResultCompleted, -1);
        const std::vector<QueuedSoundCommand> stops = Commands.Of(kSoundCommandStop);
        ASSERT_EQ(stops.size(), 1u);
        EXPECT_EQ(stops[0].Id, id);
        EXPECT_FLOAT_EQ(stops[0].FadeTime, 1.0f);
        EXPECT_TRUE(Overrides().IsEmpty());
        EXPECT_EQ(guitar.GetTrackSoundId(), 0u);
        EXPECT_FALSE(guitar.IsPlaying());
        EXPECT_FALSE(IsTagged(player));
        EXPECT_EQ(TakeGameSystemCalls(),
                  (std::vector<std::string>{"DravonSoundGroupPlayer::ResumeMusicFor"}));
    }
    // Guards the choice of seeds: if they all led to the same track, the loop above would prove
    // little about the drawing.
    for (const char* candidate : candidates)
        EXPECT_NE(std::find(heard.begin(), heard.end(), candidate), heard.end()) << candidate;
    EXPECT_EQ(std::find(heard.begin(), heard.end(), kRockSong), heard.end());
}

TEST_F(GuitarPlayer, ATrackPausesTheRunningMusicAndItsEndResumesIt)
{
    const ScopedMusicEntry theme("GuitarTest_Theme", "Music/GuitarTestTheme.ogg");
    const i32 music = GetDravonSoundGroupPlayer().PlayMusic(NameString("GuitarTest_Theme"));
    // Checked before the cast below, so that the id is positive and keeps its value when it
    // becomes unsigned.
    ASSERT_GT(music, 0);
    const u32 musicId = static_cast<u32>(music);
    DravonItemEntity& player = NewPlayer({"Folk"});
    // The guitar track sends commands through the same ring, so these are narrowed down to the
    // ones that carry the music's id.
    const auto commandsOfMusic = [&](u32 command)
    {
        std::vector<QueuedSoundCommand> out;
        for (const QueuedSoundCommand& queued : Commands.Of(command))
            if (queued.Id == musicId)
                out.push_back(queued);
        return out;
    };

    Commands.Clear();
    // A "Folk" player has two candidates, the folk and the campfire song; the seed fixes which one
    // is played, so the test runs the same way each time.
    SeedRand(1u);
    ASSERT_TRUE(m_guitarAction->Begin(&player));
    std::vector<QueuedSoundCommand> pauses = commandsOfMusic(kSoundCommandPause);
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_FLOAT_EQ(pauses[0].FadeTime, 1.0f);
    EXPECT_TRUE(commandsOfMusic(kSoundCommandResume).empty());

    m_guitarAction->Complete(VCDravonItemAction::kResultCompleted, -1);
    std::vector<QueuedSoundCommand> resumes = commandsOfMusic(kSoundCommandResume);
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_FLOAT_EQ(resumes[0].FadeTime, 1.0f);
    EXPECT_TRUE(Overrides().IsEmpty());
    // Stops the music while its temporary entry still exists, as theme is destroyed only at the
    // end of the test, and leaves the shared player without it for later tests.
    GetDravonSoundGroupPlayer().StopMusic(0.0f);
}

TEST_F(GuitarPlayer, APlayerWithoutAMatchingTrackPlaysSilentlyButIsStillHeard)
{
    // Two ways of having no candidate: tracks that exist but share no tag with "Jazz", and an
    // empty list. Both have to skip the draw, which would otherwise change the seed, and in the
    // empty case would mean a remainder by zero.
    for (const bool withTracks : {true, false})
    {
        SCOPED_TRACE(withTracks ? "no track shares a tag" : "no tracks at all");
        if (!withTracks)
            SetTracks({});
        // With a probability of 1.0 the listener's answer is certain, so Ask can be expected to be
        // true without seeding the generator.
        DravonItemEntity& player = NewPlayer({"Jazz"}, 1.0f);
        SeedRand(5u);
        ASSERT_TRUE(m_guitarAction->Begin(&player));
        EXPECT_EQ(ReadRandSeed(), 5u) << "nothing to choose from, nothing drawn";
        EXPECT_TRUE(TakePlays().empty());
        EXPECT_TRUE(Overrides().IsEmpty());
        EXPECT_TRUE(ComponentOf(player).IsPlaying());
        EXPECT_TRUE(IsTagged(player));
        EXPECT_TRUE(Ask(player));

        Commands.Clear();
        m_guitarAction->Complete(VCDravonItemAction::kResultCompleted, -1);
        // No track was started, so there is no sound id to stop, yet the play itself still ends
        // and the tag is removed.
        EXPECT_EQ(Commands.Count(kSoundCommandStop), 0u);
        EXPECT_FALSE(IsTagged(player));
        EXPECT_FALSE(Ask(player));
    }
}

TEST_F(GuitarPlayer, OnlyAnActionTaggedGuitarActionStartsOrEndsThePlay)
{
    DravonItemEntity& player = NewPlayer({"Folk"});
    VCDravonItemAction* tuning = NewAction(false);
    ASSERT_TRUE(tuning->Begin(&player));
    EXPECT_FALSE(ComponentOf(player).IsPlaying());
    EXPECT_TRUE(TakePlays().empty());
    EXPECT_FALSE(IsTagged(player));
    tuning->Complete(VCDravonItemAction::kResultCompleted, -1);

    ASSERT_TRUE(m_guitarAction->Begin(&player));
    ASSERT_EQ(TakePlays().size(), 1u);
    // Another action finishing leaves the play as it is.
    VCDravonItemAction* other = NewAction(false);
    // The user is the guitar item itself, so this action begins and ends beside the player's
    // running one.
    ASSERT_TRUE(other->Begin(m_guitar.get()));
    other->Complete(VCDravonItemAction::kResultCompleted, -1);
    EXPECT_TRUE(ComponentOf(player).IsPlaying());
    EXPECT_EQ(Overrides().Size(), 1);
    m_guitarAction->Complete(VCDravonItemAction::kResultCompleted, -1);
    EXPECT_TRUE(Overrides().IsEmpty());
}

TEST_F(GuitarPlayer, EachListenerQuestionIsOneDrawAgainstTheProbability)
{
    // The draws as the player judges them: the state before the step, bits
    // 16 to 31, over 65536.
    const auto reference = [](u32 seed, float probability, int count)
    {
        std::vector<bool> answers;
        for (int i = 0; i < count; ++i)
        {
            // The comparison includes equality. With seed 12345 and probability 0.5 the first draw
            // is 12345 >> 16 = 0, a good play; the state then becomes 2644521496, whose upper bits
            // are 40352, and 40352 / 65536 is about 0.616, a bad one.
            answers.push_back(static_cast<float>(seed >> 16) / 65536.0f <= probability);
            // The unsigned product wraps at 32 bits, which is part of the generator's sequence.
            seed = seed * 214013u + 2531011u;
        }
        return answers;
    };
    struct Case
    {
        float probability;
        u32 seed;
    };
    // Seed 0 draws exactly 0 first: even a probability of 0 lets that one
    // listener hear a good play.
    const Case cases[] = {{0.0f, 0x9E3779B9u}, {0.0f, 0u}, {1.0f, 0xFFFFFFFFu}, {0.5f, 12345u}, {0.25f, 777u}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "probability " << c.probability << ", seed " << c.seed);
        DravonItemEntity& player = NewPlayer({"Folk"}, c.probability);
        SeedRandomLCG(c.seed);
        EXPECT_FALSE(Ask(player)) << "not playing yet";
        // An idle question that drew a number would shift the answers compared below by one.
        EXPECT_EQ(ReadRandomLCGSeed(), c.seed) << "no draw while idle";

        ASSERT_TRUE(m_guitarAction->Begin(&player));
        const std::vector<bool> expected = reference(c.seed, c.probability, 20);
        std::vector<bool> answers;
        for (int i = 0; i < 20; ++i)
            answers.push_back(Ask(player));
        EXPECT_EQ(answers, expected);
        // The largest possible draw is 65535 / 65536, just under 1, so a probability of 1 cannot
        // fail whatever the seed.
        if (c.probability == 1.0f)
            EXPECT_EQ(answers, std::vector<bool>(20, true));
        if (c.probability == 0.0f && c.seed != 0u)
            EXPECT_EQ(answers, std::vector<bool>(20, false));
        // Only the first answer is certain to be good here: the next state is 2531011, whose upper
        // bits are 38, and 38 / 65536 is already above 0.
        if (c.seed == 0u)
            EXPECT_TRUE(answers[0]);
        m_guitarAction->Complete(VCDravonItemAction::kResultCompleted, -1);
        // Discards this round's play so that plays do not pile up over the cases.
        TakePlays();
    }
}

TEST_F(GuitarPlayer, APlayerDestroyedWhilePlayingStopsItsTrackAndTakesBackTheOverride)
{
    SeedRand(1u);
    {
        DravonItemEntity idle;
        DravonGuitarPlayerComponentConfig config;
        idle.AddComponent(config.CreateComponent(0));
        // The last statement of the block, so the count after it covers just what the destructors
        // of the idle player and its configuration send.
        Commands.Clear();
    }
    EXPECT_EQ(Commands.Count(kSoundCommandStop), 0u) << "an idle player stops nothing";

    DravonItemEntity& player = NewPlayer({"Blues"});
    ASSERT_TRUE(m_guitarAction->Begin(&player));
    const u32 id = ComponentOf(player).GetTrackSoundId();
    ASSERT_NE(id, 0u);
    ASSERT_EQ(Overrides().Size(), 1);
    Commands.Clear();
    // Destroys the player while its action is still running; id was copied beforehand because the
    // component is gone after this.
    m_players.clear();
    const std::vector<QueuedSoundCommand> stops = Commands.Of(kSoundCommandStop);
    // At least one stop rather than exactly one, since tearing down the entity may send more; the
    // first has to be the faded stop of the track.
    ASSERT_GE(stops.size(), 1u);
    EXPECT_EQ(stops[0].Id, id);
    EXPECT_FLOAT_EQ(stops[0].FadeTime, 1.0f);
    EXPECT_TRUE(Overrides().IsEmpty());
    // The action, its user gone, still finishes without trouble.
    m_guitarAction->Complete(VCDravonItemAction::kResultCompleted, -1);
    EXPECT_TRUE(Overrides().IsEmpty());
}

TEST_F(GuitarPlayer, ATrackThatCannotPlayOrASecondBeginningLeavesNoOverrideBehind)
{
    // A track whose sound entry is missing plays nothing: no override is
    // held, which nothing would ever take back.
    SetTracks({{"Guitar_Missing", {"Folk"}}});
    DravonItemEntity& player = NewPlayer({"Folk"});
    ASSERT_TRUE(m_guitarAction->Begin(&player));
    // The track matches by its tag and is chosen, but starting it yields no sound, so the id stays
    // 0 and there is nothing to hold an override for. The character still counts as playing and
    // keeps its tag.
    EXPECT_EQ(ComponentOf(player).GetTrackSoundId(), 0u);
    EXPECT_TRUE(Overrides().IsEmpty());
    EXPECT_TRUE(IsTagged(player));
    EXPECT_TRUE(m_log.Contains("nonexistent sound entry Guitar_Missing")) << m_log.All();
    m_guitarAction->Complete(VCDravonItemAction::kResultCompleted, -1);

    // Beginning again while a track plays replaces it: the first one stops
    // and only the second is held.
    SetTracks({{kFolkSong, {"Folk"}}});
    ASSERT_TRUE(m_guitarAction->Begin(&player));
    const u32 first = ComponentOf(player).GetTrackSoundId();
    VCDravonItemAction* second = NewAction(true);
    // Cleared between the two beginnings, so the single stop found below can only come from the
    // second one replacing the first.
    Commands.Clear();
    ASSERT_TRUE(second->Begin(&player));
    const u32 replacing = ComponentOf(player).GetTrackSoundId();
    EXPECT_NE(replacing, first);
    const std::vector<QueuedSoundCommand> stops = Commands.Of(kSoundCommandStop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].Id, first);
    ASSERT_EQ(Overrides().Size(), 1);
    EXPECT_EQ(Overrides()[0], replacing);
    second->Complete(VCDravonItemAction::kResultCompleted, -1);
    EXPECT_TRUE(Overrides().IsEmpty());
    // The play has already ended with the second action, so this completes the first one with no
    // track left to stop.
    m_guitarAction->Complete(VCDravonItemAction::kResultCompleted, -1);
}
} // namespace guitarplayertest
