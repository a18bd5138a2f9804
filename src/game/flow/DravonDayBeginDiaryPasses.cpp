#include "game/flow/DravonDayBeginDiaryPasses.h"

#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/story/entries/DravonDiaryLeveledEntries.h"

namespace
{
// Entry kinds the passes read.
constexpr u32 kPassesKindItemsStolen = 3;
constexpr u32 kPassesKindDwellerDied = 4;
constexpr u32 kPassesKindCharacterKilled = 5;
constexpr u32 kPassesKindSickness = 12;
constexpr u32 kPassesKindWounded = 13;
constexpr u32 kPassesKindFightStarted = 16;
constexpr u32 kPassesKindHungry = 20;
constexpr u32 kPassesKindGroupWounded = 29;
constexpr u32 kPassesKindGroupSick = 30;
constexpr u32 kPassesKindGroupHungry = 31;
constexpr u32 kPassesKindSicknessNoEffect = 33;
constexpr u32 kPassesKindAngry = 34;
// The stamp of a scavenger's death.
constexpr u32 kPassesKindScavengerDeathStamp = 46;

// Morale kinds of the character records: 0 Unknown to 5 Quest.
constexpr u32 kPassesMoraleKindCount = 6;
constexpr u32 kPassesMoraleCivilian = 3;
constexpr u32 kPassesMoraleDefencelessVictim = 4;

bool PassesIsHidden(const DravonDiaryEntry& entry)
{
    return (entry.m_flags & DRAVON_DIARYFLAG_DISABLED) != 0;
}

void PassesHide(DravonDiaryEntry& entry)
{
    entry.AddFlags(DRAVON_DIARYFLAG_DISABLED);
}

bool PassesIsDeath(u32 kind)
{
    return kind == kPassesKindDwellerDied || kind == kPassesKindScavengerDeathStamp;
}

bool PassesIsVictim(u32 moraleEntity)
{
    return moraleEntity == kPassesMoraleCivilian || moraleEntity == kPassesMoraleDefencelessVictim;
}

// The entries written since `day` at `time`, newest first, hidden ones
// left out, and the killings sorted by the killed character's morale kind
// (a defenceless victim counts as a civilian, so list 4 stays empty).
struct DravonNightCollection
{
    DravonNightCollection(u32 day, const DravonTime& time)
    {
        const DynarrayOfPointers<DravonDiaryEntry>& all = GetDravonDiary().GetEntries();
        for (i32 i = all.Size() - 1; i >= 0; --i)
        {
            DravonDiaryEntry* entry = all[i];
            if (entry == nullptr || PassesIsHidden(*entry))
                continue;
            // An equal time is the previous night's end itself, not after it.
            const bool later = entry->m_day != day
                                   ? entry->m_day > day
                                   : !IsEarlier(entry->m_time, time) && !(entry->m_time == time);
            if (later)
                entries.Add(entry);
        }
    }

    DynarraySafe<DravonDiaryEntry*> entries;
    DynarraySafe<DravonDiaryEntryCharacterKilled*> killedByMorale[kPassesMoraleKindCount];
};

// The robbery of the civilian `victimName`, dated and signed as `source`.
void PassesAddBeatAndItemsStolen(const DravonDiaryEntry& source, const NameString& victimName)
{
    auto* combined = new DravonDiaryEntryBeatAndItemsStolen(nullptr, DRAVON_DIARYFLAG_SCAVENGE);
    combined->m_day = source.m_day;
    combined->m_time = source.m_time;
    combined->m_dwellerName = source.m_dwellerName;
    combined->m_dwellerGuid = source.m_dwellerGuid;
    combined->m_characterName = victimName;
    combined->m_value = 0.0f;
    GetDravonDiary().AppendCombinedEntry(combined);
}

bool PassesIsTheft(const DravonDiaryEntry& entry)
{
    return entry.GetEntryType() == kPassesKindItemsStolen;
}

void PassesGroupKilling(DravonNightCollection& night, DravonDiaryEntryCharacterKilled& killed)
{
    const DravonPersonalInfo* record = GetDravonDiary().FindCharacterRecordByName(killed.m_characterName);
    if (record == nullptr)
        return;
    const u32 morale = record->m_moraleEntity == kPassesMoraleDefencelessVictim ? kPassesMoraleCivilian
                                                                                : record->m_moraleEntity;
    // A morale kind no list knows joins no group.
    if (morale < kPassesMoraleKindCount)
        night.killedByMorale[morale].Add(&killed);
    const bool victim = PassesIsVictim(record->m_moraleEntity);
    for (DravonDiaryEntry* other : night.entries)
    {
        if (other == &killed)
            continue;
        if (!PassesIsHidden(*other) && other->IsAboutCharacter(killed.m_characterName))
            PassesHide(*other);
        // A theft already merged with an earlier victim still meets this
        // one: every civilian robbed that night gets an entry of its own.
        if (victim && PassesIsTheft(*other))
        {
            PassesHide(killed);
            PassesHide(*other);
            PassesAddBeatAndItemsStolen(killed, killed.m_characterName);
        }
    }
}

void PassesGroupFight(DravonNightCollection& night, DravonDiaryEntryCombat& fight)
{
    const DravonPersonalInfo* record = GetDravonDiary().FindCharacterRecordByName(fight.m_opponentName);
    if (record == nullptr)
        return;
    const bool victim = PassesIsVictim(record->m_moraleEntity);
    for (DravonDiaryEntry* other : night.entries)
    {
        if (other->GetEntryType() == kPassesKindCharacterKilled)
            continue;
        if (other != &fight && other->IsAboutCharacter(fight.m_opponentName))
        {
            if (!PassesIsHidden(*other))
                PassesHide(*other);
        }
        // As with killings, a theft merged before still meets this victim.
        else if (victim && PassesIsTheft(*other))
        {
            PassesHide(fight);
            PassesHide(*other);
            PassesAddBeatAndItemsStolen(fight, fight.m_opponentName);
        }
    }
}

// One entry per morale kind of which the night saw more than one killing.
void PassesAddKillingGroups(DravonNightCollection& night)
{
    for (u32 morale = 0; morale < kPassesMoraleKindCount; ++morale)
    {
        const DynarraySafe<DravonDiaryEntryCharacterKilled*>& killings = night.killedByMorale[morale];
        if (killings.Size() <= 1)
            continue;
        const DravonDiaryEntry& first = *killings[0];
        auto* group = new DravonDiaryEntryGroupCharacterKilled(nullptr, DRAVON_DIARYFLAG_SCAVENGE);
        group->m_moraleEntity = morale;
        group->m_day = first.m_day;
        group->m_time = first.m_time;
        group->m_dwellerName = first.m_dwellerName;
        group->m_dwellerGuid = first.m_dwellerGuid;
        for (DravonDiaryEntryCharacterKilled* killed : killings)
        {
            PassesHide(*killed);
            group->m_characterNames.Add(killed->m_characterName);
        }
        GetDravonDiary().AppendCombinedEntry(group);
    }
}

// A scavenger who died on the trip: everything else the trip recorded is
// hidden. Answers whether the night had such a death.
bool PassesHideTripOfDeadScavenger(DravonNightCollection& night)
{
    bool died = false;
    for (const DravonDiaryEntry* entry : night.entries)
    {
        if ((entry->m_flags & DRAVON_DIARYFLAG_SCAVENGE) != 0 && PassesIsDeath(entry->GetEntryType()))
            died = true;
    }
    if (!died)
        return false;
    for (DravonDiaryEntry* entry : night.entries)
    {
        if ((entry->m_flags & DRAVON_DIARYFLAG_SCAVENGE) != 0 && !PassesIsDeath(entry->GetEntryType()))
            PassesHide(*entry);
    }
    return true;
}

bool PassesIsMutedKind(u32 kind)
{
    switch (kind)
    {
    case kPassesKindSickness:
    case kPassesKindWounded:
    case kPassesKindHungry:
    case kPassesKindGroupWounded:
    case kPassesKindGroupSick:
    case kPassesKindGroupHungry:
    case kPassesKindSicknessNoEffect:
    case kPassesKindAngry:
        return true;
    default:
        return false;
    }
}

// The dead make no more comments about their own hunger, wounds, sickness
// or anger.
void PassesMuteTheDead(DravonNightCollection& night)
{
    constexpr u32 kQuiet = DRAVON_DIARYFLAG_DISABLED | DRAVON_DIARYFLAG_COMMENTDISABLED;
    for (const DravonDiaryEntry* death : night.entries)
    {
        if (!PassesIsDeath(death->GetEntryType()) || (death->m_flags & kQuiet) != 0)
            continue;
        const DravonPersonalInfo* record = GetDravonDiary().FindCharacterRecordByName(death->m_dwellerName);
        if (record == nullptr)
            continue;
        for (DravonDiaryEntry* other : night.entries)
        {
            if (other != death && (other->m_flags & kQuiet) == 0 &&
                PassesIsMutedKind(other->GetEntryType()) && other->IsAboutCharacter(record->m_name))
                other->AddFlags(DRAVON_DIARYFLAG_COMMENTDISABLED);
        }
    }
}

// A condition several dwellers share: its parameter, the kind of the single
// entries and the group entry that replaces them.
struct DravonSharedCondition
{
    const char* parameter;
    u32 entryKind;
    DravonDiaryGroupLeveledParamEntry* (*makeGroup)();
};

template <class Group> DravonDiaryGroupLeveledParamEntry* PassesMakeGroup()
{
    return new Group(nullptr, 0);
}

const DravonSharedCondition kPassesSharedConditions[] = {
    {"Wounded", kPassesKindWounded, &PassesMakeGroup<DravonDiaryEntryGroupWounded>},
    {"Hungry", kPassesKindHungry, &PassesMakeGroup<DravonDiaryEntryGroupHungry>},
    {"Sick", kPassesKindSickness, &PassesMakeGroup<DravonDiaryEntryGroupSick>},
};

void PassesMergeSharedCondition(DravonNightCollection& night, const DravonSharedCondition& condition)
{
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    const NameString parameter(condition.parameter);
    i32 sharing = 0;
    i32 highest = 0;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        const auto* dweller = dynamic_cast<const DravonItemEntity*>(scene->GetDweller(i));
        if (dweller == nullptr)
            continue;
        const i32 level = dweller->GetParameterLevelOfName(parameter);
        if (level > 1)
        {
            ++sharing;
            if (level > highest)
                highest = level;
        }
    }
    if (sharing <= 1)
        return;
    DravonDiaryGroupLeveledParamEntry* group = condition.makeGroup();
    group->m_level = static_cast<u32>(highest);
    constexpr u32 kLeftOut = DRAVON_DIARYFLAG_DISABLED | DRAVON_DIARYFLAG_SCAVENGE;
    for (DravonDiaryEntry* entry : night.entries)
    {
        if (entry->GetEntryType() != condition.entryKind || (entry->m_flags & kLeftOut) != 0)
            continue;
        PassesHide(*entry);
        group->m_characterNames.Add(entry->m_dwellerName);
    }
    GetDravonDiary().AppendCombinedEntry(group);
}
} // namespace

void GroupNightEvents(u32 day, const DravonTime& time)
{
    DravonNightCollection night(day, time);
    if (PassesHideTripOfDeadScavenger(night))
        return;
    for (DravonDiaryEntry* entry : night.entries)
    {
        if (PassesIsHidden(*entry))
            continue;
        const u32 kind = entry->GetEntryType();
        // Only the kinds' own classes carry the names (a stamp may bear any
        // kind number).
        if (kind == kPassesKindCharacterKilled)
        {
            if (auto* killed = dynamic_cast<DravonDiaryEntryCharacterKilled*>(entry))
                PassesGroupKilling(night, *killed);
        }
        else if (kind == kPassesKindFightStarted)
        {
            if (auto* fight = dynamic_cast<DravonDiaryEntryCombat*>(entry))
                PassesGroupFight(night, *fight);
        }
    }
    PassesAddKillingGroups(night);
}

void GroupDwellerConditions(u32 day, const DravonTime& time)
{
    DravonNightCollection night(day, time);
    PassesMuteTheDead(night);
    for (const DravonSharedCondition& condition : kPassesSharedConditions)
        PassesMergeSharedCondition(night, condition);
}
