#pragma once
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundEntry.h"
#include "audio/engine/SoundCommandIds.h"
#include "core/clock/EngineClock.h"
#include "game/config/DravonSoundGroupsParams.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "support/SoundCommandLog.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// The game's sound-group player over the program's real sound table and
// sound groups configuration, with the engine clock as a fake clock and the
// sound engine's command ring read back (its worker does not run here).
//
// Groups: SHELTER and CELLAR (Low), SPECIAL (Medium), ALARM (High, keeps
// secondary ambients out), RADIO (High, keeps them out), SLOW (Low, a
// three-key curve); all but SLOW use a group's default one-second linear
// crossfade. Entries (heard without position):
//   Amb_Shelter  "winter" list -> shelter_winter.ogg, untagged list -> shelter.ogg (SHELTER, volume 0.5)
//   Amb_Cellar   CELLAR, Amb_Special SPECIAL, Amb_Alarm ALARM, Amb_Slow SLOW
//   Amb_Lost     group NOWHERE, which is not configured ("danger" list, then untagged)
//   Amb_Snow     only a "winter" list (SHELTER): nothing without winter
//   Drip, Hum    scene ambient sounds (volume 0.6 and 1.0)
namespace soundgrouptest
{
using R = DravonSoundRecord;

class SoundGroupPlayerFixture : public ::testing::Test
{
protected:
    static constexpr double kStart = 500.0;

    void SetUp() override
    {
        m_savedClock = GetEngineClock().GetTime();
        Player().Clear();
        DravonSoundGroupsParams& groups = GetDravonSoundGroupsParams();
        groups.Reset();
        AddGroup("SHELTER", DravonSoundGroupsParamsEntry::kPriorityLow, true);
        AddGroup("CELLAR", DravonSoundGroupsParamsEntry::kPriorityLow, true);
        AddGroup("SPECIAL", DravonSoundGroupsParamsEntry::kPriorityMedium, true);
        AddGroup("ALARM", DravonSoundGroupsParamsEntry::kPriorityHigh, false);
        AddGroup("RADIO", DravonSoundGroupsParamsEntry::kPriorityHigh, false);
        // x 0 -> 0.2 -> 1 and y 1 -> 0.9 -> 0 at 0, 1 and 3 seconds.
        DravonSoundGroupsParamsEntry* slow =
            AddGroup("SLOW", DravonSoundGroupsParamsEntry::kPriorityLow, true);
        slow->m_fadeCurves.KeyTimes().Clear();
        slow->m_fadeCurves.KeyFlags().Clear();
        slow->m_fadeCurves.Keys().Clear();
        slow->m_fadeCurves.AddKey(0, Vector(0.0f, 1.0f, 0.0f, 0.0f));
        slow->m_fadeCurves.AddKey(1024, Vector(0.2f, 0.9f, 0.0f, 0.0f));
        slow->m_fadeCurves.AddKey(3072, Vector(1.0f, 0.0f, 0.0f, 0.0f));

        SoundEntriesContainer::RemoveAllSoundEntries();
        SoundEntriesContainer::EnableSoundsPlay(true);
        AddEntry("Amb_Shelter", 0.5f,
                 {{"SHELTER", "winter", "shelter_winter.ogg"}, {"SHELTER", "", "shelter.ogg"}});
        AddEntry("Amb_Cellar", 1.0f, {{"CELLAR", "", "cellar.ogg"}});
        AddEntry("Amb_Special", 1.0f, {{"SPECIAL", "", "special.ogg"}});
        AddEntry("Amb_Alarm", 1.0f, {{"ALARM", "", "alarm.ogg"}});
        AddEntry("Amb_Slow", 1.0f, {{"SLOW", "", "slow.ogg"}});
        AddEntry("Amb_Lost", 1.0f, {{"NOWHERE", "danger", "lost_danger.ogg"}, {"NOWHERE", "", "lost.ogg"}});
        AddEntry("Amb_Snow", 1.0f, {{"SHELTER", "winter", "snow.ogg"}});
        AddEntry("Drip", 0.6f, {{"", "", "drip.ogg"}});
        AddEntry("Hum", 1.0f, {{"", "", "hum.ogg"}});

        m_now = kStart;
        GetEngineClock().Reset(Time::FromSeconds(m_now));
        ResetChannels();
        Commands.Clear();
    }

    void TearDown() override
    {
        Player().Clear();
        ResetChannels();
        GetDravonSoundGroupsParams().Reset();
        SoundEntriesContainer::RemoveAllSoundEntries();
        GetEngineClock().Reset(m_savedClock);
        Commands.Clear();
    }

    static DravonSoundGroupPlayer& Player() { return GetDravonSoundGroupPlayer(); }
    // Every channel at its full volume, fades done (From and To both 1).
    static void ResetChannels()
    {
        for (i32 channel = 0; channel < static_cast<i32>(DravonSoundGroupPlayer::kChannelCount); ++channel)
        {
            Player().SetChannelVolume(channel, 1.0f, 0.0f);
            Player().SetChannelVolume(channel, 1.0f, 0.0f);
        }
        Player().ClearRequests();
    }
    static NameString Name(const char* text) { return NameString(text); }

    static DravonSoundGroupsParamsEntry* AddGroup(const char* name, u32 priority, bool accepts)
    {
        auto* entry = new DravonSoundGroupsParamsEntry();
        entry->m_name = NameString(name);
        entry->m_priority = priority;
        entry->m_acceptSecondaryAmbients = accepts;
        GetDravonSoundGroupsParams().m_groups.Add(entry);
        return entry;
    }

    struct ListSpec
    {
        const char* group;
        const char* tag;
        const char* sound;
    };
    static void AddEntry(const char* name, float volume, std::initializer_list<ListSpec> lists)
    {
        SoundEntryParams params;
        params.Attenuate = true;
        params.Volume = volume;
        for (const ListSpec& spec : lists)
        {
            SoundEntrySoundList list;
            list.Group = NameString(spec.group);
            if (spec.tag[0] != '\0')
                list.Tags.Add(NameString(spec.tag));
            list.Sounds.Add(NameString(spec.sound));
            params.Lists.push_back(list);
        }
        ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry(name, params));
    }

    void Advance(double seconds)
    {
        m_now += seconds;
        GetEngineClock().Reset(Time::FromSeconds(m_now));
    }
    // One tick of the groups and ambient sounds (the radio is not under test).
    static void Tick()
    {
        Player().UpdateGroups();
        Player().UpdateAmbientSounds();
    }
    // Ticks in steps until `seconds` have passed.
    void Run(double seconds, double step = 0.25)
    {
        for (double done = 0.0; done < seconds - 1e-9; done += step)
        {
            Advance(step);
            Tick();
        }
    }

    // The group record of the entry (the first not stopping when `live`).
    static const DravonSoundRecord* Group(const char* entry, bool live = true)
    {
        for (const DravonSoundRecord& record : Player().GetGroupEntries())
            if (record.m_tableEntry == NameString(entry) && (!live || (record.m_flags & R::kStopping) == 0))
                return &record;
        return nullptr;
    }
    static u32 State(const DravonSoundRecord& record)
    {
        return record.m_flags & (R::kSilent | R::kFadingIn | R::kFadingOut | R::kFull);
    }

    // The files the engine was asked to play, in order, then forgotten.
    std::vector<std::string> TakePlays()
    {
        std::vector<std::string> files;
        for (const QueuedSoundCommand& command : Commands.Of(kSoundCommandPlay))
            files.push_back(command.Name);
        Commands.Clear();
        return files;
    }
    // The last volume sent for the instance, or -1 when none was.
    float LastVolumeOf(i32 instance)
    {
        float volume = -1.0f;
        for (const QueuedSoundCommand& command : Commands.Of(kSoundCommandSetVolume))
            if (static_cast<i32>(command.Id) == instance)
                volume = command.Volume;
        return volume;
    }
    u32 CountFor(u32 commandId, i32 instance)
    {
        u32 count = 0;
        for (const QueuedSoundCommand& command : Commands.Of(commandId))
            if (static_cast<i32>(command.Id) == instance)
                ++count;
        return count;
    }

    SoundCommandLog Commands;
    double m_now = kStart;
    Time m_savedClock;
};
} // namespace soundgrouptest
