/*
 * Checks which multiplier an entity answers for a sound when several configured entries name it.
 * The configuration holds separate lists for volume and range; in each the first entry naming the
 * sound decides, and 1 stands for no match. A recording component attached first writes 9 into
 * both queries, so each expected value also shows that the override component answered after it.
 */
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonSoundEntryVolumeQuery.h"
#include "game/entities/RecordingComponent.h"
#include "game/entities/components/DravonGameplaySoundRangeQuery.h"
#include "game/entities/components/DravonOverrideSoundParamsComponent.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// The sound-override component's answers, asked as the game asks them: the
// volume through the game entity's own query, the hearing range by its
// event.
namespace overridesoundtest
{
// Appends an entry of `multiplier` for `sounds` to `list`.
template <class Entry>
void AddEntry(DynarraySafe<Entry>& list, float Entry::*multiplier, float value,
              std::initializer_list<const char*> sounds)
{
    // A failed assertion returns from this helper only, not from the calling test, and keeps
    // Last() from being used without a new entry.
    ASSERT_GE(list.Grow(1, true), 0);
    Entry& entry = list.Last();
    // The member pointer lets one template fill the differently named multiplier of either entry
    // type.
    entry.*multiplier = value;
    for (const char* sound : sounds)
        entry.m_sounds.Add(NameString(sound));
}

TEST(OverrideSoundParamsComponent, TheFirstEntryNamingTheSoundAnswersAndUnnamedSoundsAnswerOne)
{
    DravonOverrideSoundParamsComponentConfig config;
    const auto volumeField = &DravonOverrideHearableSoundParamsEntry::m_volumeMultiplier;
    const auto rangeField = &DravonOverrideGameplaySoundParamsEntry::m_rangeMultiplier;
    AddEntry(config.m_hearableSoundsMultipliers, volumeField, 0.5f, {"Door_Creak", "Steps"});
    // Steps is in both volume entries: 0.5 must win over 0.25, and in the range list 2 over 3.
    // Multiplying the matches, to 0.125 or 6, would fail too.
    AddEntry(config.m_hearableSoundsMultipliers, volumeField, 0.25f, {"Steps", "Radio_Hum"});
    AddEntry(config.m_gameplaySoundsMultipliers, rangeField, 2.0f, {"Steps"});
    AddEntry(config.m_gameplaySoundsMultipliers, rangeField, 3.0f, {"Steps", "Shot"});

    DravonGameEntity entity;
    // An earlier listener's answer is overwritten, also by the neutral one.
    std::vector<std::string> calls;
    auto* earlier = new RecordingComponent(
        calls, "earlier",
        {DRAVON_EVENT_GETSOUNDENTRYVOLUMEMULTIPLIER, DRAVON_EVENT_GETGAMEPLAYSOUNDRANGEMULTIPLIER});
    // The payload arrives untyped, so the event id alone decides which query type the cast may
    // use.
    earlier->m_onEvent = [](DravonComponentHost&, i32 eventId, void* payload)
    {
        if (eventId == DRAVON_EVENT_GETSOUNDENTRYVOLUMEMULTIPLIER)
            static_cast<DravonSoundEntryVolumeQuery*>(payload)->Multiplier = 9.0f;
        else
            static_cast<DravonGameplaySoundRangeQuery*>(payload)->Multiplier = 9.0f;
    };
    entity.AddComponent(earlier);
    entity.AddComponent(config.CreateComponent(0));

    struct AnswerCase
    {
        const char* sound;
        float volume;
        float range;
    };
    // Door_Creak is named only for volume and Shot only for range, so each answers 1 in the other
    // list: the lists do not stand in for each other.
    const AnswerCase cases[] = {
        {"Door_Creak", 0.5f, 1.0f}, {"Steps", 0.5f, 2.0f},    {"Radio_Hum", 0.25f, 1.0f},
        {"Shot", 1.0f, 3.0f},       {"Unlisted", 1.0f, 1.0f}, {"", 1.0f, 1.0f},
    };
    for (const AnswerCase& c : cases)
    {
        SCOPED_TRACE(c.sound);
        // No case expects -1, so an output left unwritten fails.
        float volume = -1.0f;
        entity.GetSoundEntryVolumeMultiplier(NameString(c.sound), volume);
        EXPECT_EQ(volume, c.volume);

        DravonGameplaySoundRangeQuery range;
        range.EntryName.Set(c.sound);
        // Both listeners are reached: the first answer does not end the delivery, which is what
        // lets the later one replace it.
        EXPECT_EQ(entity.SendGameEvent(DRAVON_EVENT_GETGAMEPLAYSOUNDRANGEMULTIPLIER, &range, true), 2);
        EXPECT_EQ(range.Multiplier, c.range);
    }
}
} // namespace overridesoundtest
