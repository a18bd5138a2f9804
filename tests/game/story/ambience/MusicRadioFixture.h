/*
 * Gives music and radio tests a known starting state in the game's global objects and reads back
 * what the player asks of the sound engine. SetUp swaps the real configurations for empty ones,
 * saves the single values it changes and then sets the clock; TearDown makes the same swap again
 * and writes the values back. Between the two, a test fills the lists through the static helpers,
 * drives the player while moving the clock with At, and checks the queued commands. The fill
 * helpers write to the global configurations, so they may be called only after SetUp has swapped
 * them.
 */
#pragma once
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundEntry.h"
#include "core/clock/EngineClock.h"
#include "core/random/Rand.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/config/DravonRadioConfig.h"
#include "game/config/DravonSoundGroupsParams.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "support/SoundCommandLog.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace musicradiotest
{
// Inline because this is a header: several test sources can include it without defining the
// function twice.
inline NameString N(const char* text)
{
    return NameString(text);
}

// A fresh sound-group player over the real sound engine (its queued commands
// read back), the real sound table and the game's real configurations, which
// each test fills from empty and gets back as they were. The engine clock is
// the fake clock: At(seconds) sets it.
class MusicRadio : public ::testing::Test
{
protected:
    // Offset of test time from engine time: At(0.5) sets the engine clock to 1000.5 seconds, so a
    // test's zero is not the clock's zero.
    static constexpr double kStart = 1000.0;

    void SetUp() override
    {
        // The sound table is emptied here and again in TearDown. Unlike the configurations it is
        // not saved, so entries from before the test do not come back.
        SoundEntriesContainer::RemoveAllSoundEntries();
        m_savedPlayEnabled = SoundEntriesContainer::IsSoundsPlayEnabled();
        SoundEntriesContainer::EnableSoundsPlay(true);
        // The lists have to be swapped out before a test adds to them, or its entries would land
        // among the real ones.
        SwapConfigurations();
        DravonGlobalState& campaign = GetDravonGlobalState();
        m_savedDay = campaign.m_currentDay;
        m_savedWinterEffects = campaign.IsWinterEffects();
        // Winter and day are fixed, so a test that needs winter music or a later day sets that
        // itself.
        campaign.SetWinterEffects(false);
        campaign.m_currentDay = 1;
        DravonEmotionalInfluenceConfig& mood = GetDravonEmotionalInfluenceConfig();
        m_savedCheerfulBelow = mood.m_avgDepressionChangeForCheerfulMusic;
        m_savedFadeOutAmbient = mood.m_fadeOutAmbient;
        // No scene runs, so the mood change is 0: not cheerful.
        mood.m_avgDepressionChangeForCheerfulMusic = -20.0f;
        mood.m_fadeOutAmbient = 0.35f;
        // The seed is only noted here, not set. A test that depends on a draw has to seed the
        // generator itself, and TearDown then puts this value back.
        m_savedRand = ReadRandSeed();
        At(0.0);
        // Comes last, so a test counts only commands queued after the setup.
        Commands.Clear();
    }

    void TearDown() override
    {
        Commands.Clear();
        // The same swap a second time: what the test added moves into the fixture's members, and
        // the originals return to the game.
        SwapConfigurations();
        SoundEntriesContainer::RemoveAllSoundEntries();
        SoundEntriesContainer::EnableSoundsPlay(m_savedPlayEnabled);
        DravonGlobalState& campaign = GetDravonGlobalState();
        campaign.m_currentDay = m_savedDay;
        campaign.SetWinterEffects(m_savedWinterEffects);
        DravonEmotionalInfluenceConfig& mood = GetDravonEmotionalInfluenceConfig();
        mood.m_avgDepressionChangeForCheerfulMusic = m_savedCheerfulBelow;
        mood.m_fadeOutAmbient = m_savedFadeOutAmbient;
        SeedRand(m_savedRand);
    }

    // Sets an absolute time and does not step: At(0.5) twice leaves the clock at the same moment.
    static void At(double seconds) { GetEngineClock().Reset(Time::FromSeconds(kStart + seconds)); }

    // ---- Filling the configurations ----

    static DravonMusicParamsEntry& AddMusic(const char* name, i32 occurrenceLimit = 0, i32 lastPlayed = 0,
                                            float volume = 1.0f, bool loop = true)
    {
        DynarraySafe<DravonMusicParamsEntry>& music = GetDravonSoundParams().m_music;
        // Grow gives the index of the new entry, which is then filled in place. Treat the returned
        // reference as good only until the next AddMusic, since the list may move when it grows.
        DravonMusicParamsEntry& entry = music[music.Grow(1, true)];
        entry.m_name = N(name);
        // AddMusic("Calm") gets the file name "Music/Calm.ogg"; tests can look for that path.
        entry.m_fileName = NameString((std::string("Music/") + name + ".ogg").c_str());
        entry.m_volume = volume;
        entry.m_loop = loop;
        entry.m_occurrenceLimitInLastPlayed = occurrenceLimit;
        entry.m_lastPlayed = lastPlayed;
        return entry;
    }

    static void SetList(DynarraySafe<NameString>& list, std::initializer_list<const char*> names)
    {
        // Replaces the list instead of adding to it, so a second call leaves only its own names,
        // in the given order.
        list.Clear();
        for (const char* name : names)
            list.Add(N(name));
    }

    // A sound-table entry of one list in `group`.
    static void AddTableEntry(const char* name, const char* group, float volume)
    {
        SoundEntryParams params;
        SoundEntrySoundList list;
        list.Group = N(group);
        // The one sound of the list is named after the entry: "Hum" plays "Hum.ogg".
        list.Sounds.Add(NameString((std::string(name) + ".ogg").c_str()));
        params.Lists.push_back(list);
        params.Volume = volume;
        params.Attenuate = true;
        // A failed ASSERT leaves only this helper, and the calling test runs on. It also requires
        // the helper to return void.
        ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry(name, params));
    }

    // A group whose curves go linearly over one second: the fade-in factor
    // from 0 to 1, the fade-out factor from 1 to 0.
    static void AddLinearGroup(const char* name, u32 priority = DravonSoundGroupsParamsEntry::kPriorityHigh)
    {
        // Made on the heap because the list holds pointers. After TearDown's swap the group sits
        // in the fixture's m_groups.
        auto* group = new DravonSoundGroupsParamsEntry();
        group->m_name = N(name);
        group->m_priority = priority;
        // In each key x is the fade-in factor and y the fade-out factor. The keys stand at 0 and
        // 1024, one second apart, so half a second in, at 512, both factors are 0.5.
        group->m_fadeCurves.AddKey(0, Vector(0.0f, 1.0f, 0.0f, 0.0f));
        group->m_fadeCurves.AddKey(1024, Vector(1.0f, 0.0f, 0.0f, 0.0f));
        GetDravonSoundGroupsParams().m_groups.Add(group);
    }

    // ---- Reading the engine's commands ----

    std::vector<QueuedSoundCommand> CommandsFor(u32 command, u32 id)
    {
        std::vector<QueuedSoundCommand> out;
        for (const QueuedSoundCommand& queued : Commands.Of(command))
            if (queued.Id == id)
                out.push_back(queued);
        return out;
    }
    // The last volume queued for instance `id`; -1 when none was.
    float LastVolumeOf(i32 id)
    {
        // Instances are signed while command ids are unsigned, hence the cast. The result -1 keeps
        // "nothing queued" apart from a queued volume of 0.
        const std::vector<QueuedSoundCommand> volumes =
            CommandsFor(kSoundCommandSetVolume, static_cast<u32>(id));
        return volumes.empty() ? -1.0f : volumes.back().Volume;
    }
    // The immediate volumes queued for channel `channel`, in order.
    std::vector<float> ChannelVolumes(i32 channel)
    {
        std::vector<float> out;
        for (const QueuedSoundCommand& queued : Commands.Of(kSoundCommandSetChannelVolume))
            if (queued.Channel == channel && queued.FadeTime == 0.0f)
                out.push_back(queued.Volume);
        return out;
    }

    // Belongs to the fixture object, which the test framework makes anew for each test, so no
    // group or fade carries over.
    DravonSoundGroupPlayer Player;
    SoundCommandLog Commands;

private:
    // Trades the configurations' contents with the fixture's store: empty
    // ones for the test, the originals back afterwards.
    void SwapConfigurations()
    {
        // Running this twice restores the start, so SetUp and TearDown must each call it exactly
        // once. A new configuration list that tests fill needs a line here and a member below.
        DravonSoundParams& sounds = GetDravonSoundParams();
        std::swap(m_music, sounds.m_music);
        std::swap(m_scavengeDefault, sounds.m_scavengeDefaultMusicEntries);
        std::swap(m_shelterDefault, sounds.m_shelterDefaultMusicEntries);
        std::swap(m_shelterWinter, sounds.m_shelterWinterMusicEntries);
        std::swap(m_shelterCheerful, sounds.m_shelterCheerfulMusicEntries);
        std::swap(m_groups, GetDravonSoundGroupsParams().m_groups);
        std::swap(m_fmChannels, GetDravonRadioConfig().m_fmChannels);
        std::swap(m_channelEvents, GetDravonGlobalState().GetGameSetup().GetRadioChannelEvents());
    }

    // Empty until SetUp; during the test these members hold the game's real contents.
    DynarraySafe<DravonMusicParamsEntry> m_music;
    DynarraySafe<NameString> m_scavengeDefault;
    DynarraySafe<NameString> m_shelterDefault;
    DynarraySafe<NameString> m_shelterWinter;
    DynarraySafe<NameString> m_shelterCheerful;
    DynarrayOfPointers<DravonSoundGroupsParamsEntry> m_groups;
    DynarraySafe<DravonRadioChannel> m_fmChannels;
    DynarraySafe<DravonRadioChannelEvents> m_channelEvents;
    bool m_savedPlayEnabled = true;
    u32 m_savedDay = 0;
    bool m_savedWinterEffects = false;
    float m_savedCheerfulBelow = 0.0f;
    float m_savedFadeOutAmbient = 0.0f;
    u32 m_savedRand = 0;
};
} // namespace musicradiotest
