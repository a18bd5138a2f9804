// The end log's choice of entries: what the run's retelling keeps.
#include "game/story/DravonDiary.h"

#include "core/random/RandomMWC.h"
#include "game/config/DravonDiaryConfig.h"
#include "game/story/DravonStoryEventConfigEntry.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace diaryendlog
{
// Entry types the end log treats apart.
constexpr u32 kDwellerDiedType = 4;
constexpr u32 kTraumaType = 17;
constexpr u32 kDwellerAngryType = 34;
constexpr u32 kVictoryType = 35;
constexpr u32 kEscapedType = 45;
constexpr u32 kStoryDwellerDiedType = 46;

// A trauma of these ids ends a dweller's part in the run.
constexpr const char* kDepartureTraumaIds[] = {"Suicide", "LeftShelter", "LeftAndRobbedShelter", "ChildLeft"};

// The event an entry is filed under, interned at once (an entry may answer
// from a shared buffer); an empty id is the group's "default", as the
// configuration look-up reads it.
struct EventKey
{
    explicit EventKey(const DravonDiaryEntry& entry)
    {
        const char* group = entry.GetEventGroup();
        m_group = NameString(group != nullptr ? group : "");
        const char* id = entry.GetEventID();
        m_id = NameString(id != nullptr && id[0] != 0 ? id : "default");
    }
    bool operator==(const EventKey& other) const { return m_group == other.m_group && m_id == other.m_id; }

    NameString m_group;
    NameString m_id;
};

// An entry the end log may tell, and how cheering (below 0) or depressing
// (above 0) it is.
struct Candidate
{
    const DravonDiaryEntry* entry = nullptr;
    float weight = 0.0f;
};

// A death, or a dweller gone for good: always told.
bool IsMandatory(const DravonDiaryEntry& entry)
{
    const u32 type = entry.GetEntryType();
    if (type == kDwellerDiedType || type == kStoryDwellerDiedType)
        return true;
    if (type == kTraumaType)
    {
        const char* id = entry.GetEventID();
        if (id == nullptr)
            return false;
        for (const char* departure : kDepartureTraumaIds)
        {
            if (std::strcmp(id, departure) == 0)
                return true;
        }
        return false;
    }
    if (type == kDwellerAngryType)
    {
        const auto* angry = dynamic_cast<const DravonDiaryEntryDwellerAngry*>(&entry);
        return angry != nullptr && angry->m_runAway;
    }
    return false;
}

// Whether `entry` tells what `told` already tells: the same event, and,
// where the event has a child's or a protector's text, about the same kind
// of character.
bool Repeats(const DravonDiaryEntry& entry, const EventKey& key, const DravonDiaryEntry& told)
{
    if (!(EventKey(told) == key))
        return false;
    const DravonStoryEventConfigEntry* config = entry.GetConfigEntry();
    if (config != nullptr && !config->GetEndLogChildLocalizedText().IsEmpty() &&
        entry.IsAboutKid() != told.IsAboutKid())
        return false;
    if (config != nullptr && !config->GetEndLogProtectorLocalizedText().IsEmpty() &&
        entry.IsAboutProtector() != told.IsAboutProtector())
        return false;
    return true;
}

// The run's end-log length for a last day of `lastDay`, in the
// configuration's bounds (the upper bound wins when they cross).
i64 TargetLength(u32 lastDay, const DravonDiaryConfig& config)
{
    const float raw = std::floor(std::pow(static_cast<float>(lastDay), config.m_endLogEntriesFactorExp) *
                                     config.m_endLogEntriesFactorMul +
                                 config.m_endLogEntriesFactorAdd + 0.5f);
    const i64 lowest = config.m_endLogMinEntries;
    const i64 highest = config.m_endLogMaxEntries;
    // Tested this way round, a value that is no number takes the lower bound.
    i64 length = !(static_cast<double>(raw) >= static_cast<double>(lowest)) ? lowest
                 : static_cast<double>(raw) > static_cast<double>(highest)  ? highest
                                                                            : static_cast<i64>(raw);
    return std::min(length, highest);
}

// How many of `length` places go to cheering events, given how many
// cheering and depressing events stand out; within [0, `length`].
i64 PositiveCount(i64 length, i32 positives, i32 negatives, const DravonDiaryConfig& config)
{
    const float product = static_cast<float>(positives) * config.m_positiveEntriesCountWeight;
    float share = 0.0f;
    if (negatives == 0)
        share =
            product > 0.0f ? config.m_maxPositiveEntriesPercentage : config.m_minPositiveEntriesPercentage;
    else
        share = product / static_cast<float>(negatives);
    // Tested this way round, a share that is no number takes the lower bound.
    if (!(share >= config.m_minPositiveEntriesPercentage))
        share = config.m_minPositiveEntriesPercentage;
    if (share > config.m_maxPositiveEntriesPercentage)
        share = config.m_maxPositiveEntriesPercentage;
    const double count = std::floor(static_cast<double>(length) * share + 0.5);
    if (!(count > 0.0))
        return 0;
    return count < static_cast<double>(length) ? static_cast<i64>(count) : length;
}

// Takes out the candidate at `index`: the last one takes its place.
void TakeOut(DynarraySafe<Candidate>& candidates, i32 index)
{
    candidates[index] = candidates.Last();
    candidates.RemoveAt(candidates.Size() - 1);
}

// Moves `count` entries of `set` (all of them when it holds fewer) to
// `out`, each at random: the last one takes the drawn one's place.
void Draw(DynarraySafe<Candidate>& set, i64 count, DynarraySafe<const DravonDiaryEntry*>& out)
{
    for (i64 drawn = 0; drawn < count && !set.IsEmpty(); ++drawn)
    {
        const i32 index = static_cast<i32>(RandomMWC() % static_cast<u32>(set.Size()));
        out.Add(set[index].entry);
        TakeOut(set, index);
    }
}
} // namespace diaryendlog

void DravonDiary::SelectEndLogEntries(DynarraySafe<const DravonDiaryEntry*>& out) const
{
    using namespace diaryendlog;
    const DynarrayOfPointers<DravonDiaryEntry>& entries = GetEntries();
    if (entries.IsEmpty())
        return;
    const DravonDiaryConfig& config = GetDravonDiaryConfig();
    i64 length = TargetLength(entries[entries.Size() - 1]->m_day, config);

    // What this call chooses; `out` may hold entries of the caller's.
    DynarraySafe<const DravonDiaryEntry*> chosen;
    DynarraySafe<Candidate> candidates;
    const DravonDiaryEntry* closing = nullptr;
    float mostDepressing = 0.0f;
    float mostCheering = 0.0f;
    for (const DravonDiaryEntry* entry : entries)
    {
        if (entry == nullptr)
            continue;
        const u32 type = entry->GetEntryType();
        if (type == kVictoryType || type == kEscapedType)
        {
            closing = entry;
            continue;
        }
        if (IsMandatory(*entry))
        {
            chosen.Add(entry);
            --length;
            continue;
        }
        if (!entry->HasEndLogText())
            continue;
        const EventKey key(*entry);
        bool repeat = false;
        for (i32 i = 0; i < candidates.Size() && !repeat; ++i)
            repeat = Repeats(*entry, key, *candidates[i].entry);
        for (i32 i = 0; i < chosen.Size() && !repeat; ++i)
            repeat = Repeats(*entry, key, *chosen[i]);
        if (repeat)
            continue;
        if (entry->IsForcedInEndLog())
        {
            chosen.Add(entry);
            continue;
        }
        const float weight = entry->GetMeanDepressionModifier();
        candidates.Add(Candidate{entry, weight});
        if (weight > 0.0f)
            mostDepressing = std::max(mostDepressing, weight);
        else
            mostCheering = std::min(mostCheering, weight);
    }

    if (length > 0)
    {
        // The events that stand out: those within a span of the most
        // cheering or the most depressing one.
        DynarraySafe<Candidate> positives;
        DynarraySafe<Candidate> negatives;
        for (i32 i = 0; i < candidates.Size();)
        {
            const float weight = candidates[i].weight;
            if (weight < 0.0f && weight < mostCheering + config.m_positiveEventsSpan)
                positives.Add(candidates[i]);
            else if (weight > 0.0f && weight > mostDepressing - config.m_negativeEventsSpan)
                negatives.Add(candidates[i]);
            else
            {
                ++i;
                continue;
            }
            // The last candidate took this place: look at it again.
            TakeOut(candidates, i);
        }

        const i64 positiveCount = PositiveCount(length, positives.Size(), negatives.Size(), config);
        // Too few stand out: the most cheering of the rest fill up, then the
        // most depressing (events of no weight among them), until nothing
        // fitting is left.
        while (positives.Size() < positiveCount)
        {
            i32 best = -1;
            for (i32 i = 0; i < candidates.Size(); ++i)
            {
                if (candidates[i].weight < 0.0f &&
                    (best < 0 || candidates[i].weight < candidates[best].weight))
                    best = i;
            }
            if (best < 0)
                break;
            positives.Add(candidates[best]);
            TakeOut(candidates, best);
        }
        while (negatives.Size() < length - positiveCount)
        {
            i32 best = -1;
            for (i32 i = 0; i < candidates.Size(); ++i)
            {
                if (candidates[i].weight >= 0.0f &&
                    (best < 0 || candidates[i].weight >= candidates[best].weight))
                    best = i;
            }
            if (best < 0)
                break;
            negatives.Add(candidates[best]);
            TakeOut(candidates, best);
        }

        Draw(positives, positiveCount, chosen);
        Draw(negatives, length - positiveCount, chosen);
        if (closing != nullptr)
            chosen.Add(closing);
    }

    out.Append(chosen.Data, chosen.Size());
    std::stable_sort(out.begin(), out.end(),
                     [](const DravonDiaryEntry* a, const DravonDiaryEntry* b)
                     { return IsDiaryEntryEarlier(*a, *b); });
}
