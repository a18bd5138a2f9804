// The diary's factories: each builds one entry kind, fills it and records
// it through AddEntry, with the rules some kinds carry (combat
// de-duplication, the two death rules, the endings' texts).
#include "game/story/DravonDiary.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonTraumaEffectData.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonTriggerConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonBroadcastRadioConfig.h"
#include "game/story/DravonDiaryEntryTextVariants.h"
#include "game/story/DravonSpeakableCommentsConfig.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "game/story/entries/DravonDiaryChildEntries.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryEntryStamp.h"
#include "game/story/entries/DravonDiaryLeveledEntries.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "game/story/entries/DravonDiaryScavengeEntries.h"
#include "game/story/entries/DravonDiaryTraumaEntries.h"
#include "game/story/entries/DravonDiaryVisitEntries.h"

namespace
{
// The stamp recorded after the death of a character who protected a child.
constexpr u32 kDiaryFactoriesProtectorDiedType = 44;

// The scene's first dweller (empty slots skipped), or null.
DravonGameEntity* DiaryFactoriesFirstDweller()
{
    DravonScene* scene = GetRunningDravonScene();
    // No running scene counts as having no dweller, so callers get one null to handle for both
    // cases.
    if (scene == nullptr)
        return nullptr;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        // Which dweller is "first" depends on slot order alone; a null in slot 0 simply passes the
        // choice on to slot 1.
        if (DravonGameEntity* dweller = scene->GetDweller(i))
            return dweller;
    }
    return nullptr;
}

bool DiaryFactoriesScavenging()
{
    return GetDravonGameDelegate().IsScavenge();
}

// The new entry is a raw heap object with no owner yet. It must either go to AddEntry, which takes
// it over, or be deleted by the factory, as the two ending factories do when they find no text.
// Several factories pass a null character and then fill in the name and GUID themselves.
template <class Entry> Entry* DiaryFactoriesNew(DravonGameEntity* character, u32 flags)
{
    return new Entry(character, flags);
}
} // namespace

void DravonDiary::LogCharacterEnterTrigger(const NameString& characterName, const NameString& triggerName,
                                           bool isDweller, u32 flags)
{
    RecordGameSystemCall("DravonDiary::LogCharacterEnterTrigger");
    GameConsole::PrintMessage(0, 0, "LogCharacterEnterTrigger %s, trigger name: %s, isDweller: %s, flag %d",
                              characterName.c_str(), triggerName.c_str(), isDweller ? "yes" : "no",
                              static_cast<i32>(flags));
    // No entity is at hand here, only names, so the entry is built without a character and
    // identified by m_characterName. The diary's trigger queries compare that field, not the
    // dweller name.
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryCharacterEnterTrigger>(nullptr, flags);
    entry->m_characterName = characterName;
    entry->m_triggerName = triggerName;
    entry->m_isDweller = isDweller;
    // From here on the entry may no longer exist, so the notifications below work from the
    // parameters and not from its fields.
    AddEntry(entry, false);
    // A dweller's entry is what fires the comments and the current story
    // timeline's trigger zones.
    if (isDweller)
    {
        // Both listeners run after the entry was handed to the diary, so a day count they ask for
        // can already include this crossing. The comments hear of it before the trigger zones.
        GetDravonSpeakableCommentsConfig().OnTrigger(characterName, triggerName);
        GetDravonTriggerConfig().OnTrigger(characterName, triggerName);
    }
}

// A refusal is recorded as well as an arrival; only m_accepted tells the two apart.
void DravonDiary::LogCharacterJoinShelter(DravonGameEntity* character, bool accepted, u32 flags)
{
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryCharacterJoinShelter>(character, flags);
    entry->m_accepted = accepted;
    AddEntry(entry, false);
}

// `character` is the one the entry is about and `killedName` the victim. HasKilledCharacter later
// searches by the victim's name only, so it answers for the whole shelter and not for one killer.
void DravonDiary::LogCharacterKilled(DravonGameEntity* character, const NameString& killedName, u32 flags)
{
    RecordGameSystemCall("DravonDiary::LogCharacterKilled");
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryCharacterKilled>(character, flags);
    entry->m_characterName = killedName;
    AddEntry(entry, false);
}

void DravonDiary::LogCharacterRequestFulfilled(DravonGameEntity* character, const NameString& requesterName,
                                               u32 flags)
{
    // `flags` is a local copy, so adding the bit here does not reach the caller. It has to happen
    // before the entry is built, because the constructor takes the flags.
    if (DiaryFactoriesScavenging())
        flags |= DRAVON_DIARYFLAG_SCAVENGE;
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryRequestFulfilled>(character, flags);
    entry->m_characterName = requesterName;
    AddEntry(entry, false);
}

// The four child entries from here on carry nothing beyond the character and the flags, so they
// are built and recorded in one expression.
void DravonDiary::LogChildNewHome(DravonGameEntity* character, u32 flags)
{
    AddEntry(DiaryFactoriesNew<DravonDiaryEntryChildNewHome>(character, flags), false);
}

void DravonDiary::LogChildLeftAlone(DravonGameEntity* character, u32 flags)
{
    AddEntry(DiaryFactoriesNew<DravonDiaryEntryChildLeftAlone>(character, flags), false);
}

void DravonDiary::LogChildLonely(DravonGameEntity* character, u32 flags)
{
    AddEntry(DiaryFactoriesNew<DravonDiaryEntryChildLonely>(character, flags), false);
}

void DravonDiary::LogChildWorkHard(DravonGameEntity* character, u32 flags)
{
    AddEntry(DiaryFactoriesNew<DravonDiaryEntryChildWorkHard>(character, flags), false);
}

// Shared by LogCloseCombat and LogCombat. The fight is dropped without a trace when the diary
// already holds one between the same two today, whoever started it and whether or not it was close
// combat.
void DravonDiary::LogFight(DravonGameEntity* character, const NameString& opponentName, bool dwellerInitiated,
                           u32 flags, bool closeCombat)
{
    // One fight of the same two a day: the dweller's name as its personal
    // record gives it.
    DravonPersonalInfo info;
    // The event handler writes the name into `info`. With a null character the record keeps its
    // default name, and the check below runs with that.
    if (character != nullptr)
        character->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, true);
    // Only 0 means "already today"; -1 means no such fight was ever recorded and must let this one
    // through. With today at day 5, a last fight on day 5 gives 0 and returns, while one on day 4
    // gives 1 and a new entry is made. An empty opponent name fits every opponent, so it is
    // blocked by any fight this dweller had today.
    if (GetDaysSinceCombat(info.m_name, opponentName) == 0)
        return;
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryCombat>(character, flags);
    entry->m_opponentName = opponentName;
    entry->m_dwellerInitiated = dwellerInitiated;
    entry->m_closeCombat = closeCombat;
    AddEntry(entry, false);
}

// Shares the daily limit with LogCombat: if a ranged fight with the same opponent came first
// today, this one is not recorded.
void DravonDiary::LogCloseCombat(DravonGameEntity* character, const NameString& opponentName,
                                 bool dwellerInitiated, u32 flags)
{
    LogFight(character, opponentName, dwellerInitiated, flags, true);
}

void DravonDiary::LogCombat(DravonGameEntity* character, const NameString& opponentName,
                            bool dwellerInitiated, u32 flags)
{
    LogFight(character, opponentName, dwellerInitiated, flags, false);
}

// Records the entry first and then tells the radio configuration. AddEntry reports nothing back
// here, so the radio hears of the event even when the diary did not keep the entry. The two names
// must not be references to the entry's own fields, since the entry may be deleted before they are
// read; the callers pass on their own arguments.
void DravonDiary::RecordRadioEvent(DravonDiaryEntry* entry, const NameString& eventGroup,
                                   const NameString& eventId)
{
    AddEntry(entry, false);
    GetDravonBroadcastRadioConfig().OnDiaryEvent(eventGroup, eventId);
}

// The event group goes into m_title and the event id into m_description. The quest factories below
// use the same layout.
void DravonDiary::LogDilemma(DravonGameEntity* character, const NameString& eventGroup,
                             const NameString& eventId, u32 flags)
{
    RecordGameSystemCall("DravonDiary::LogDilemma");
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryDillema>(character, flags);
    entry->m_title = eventGroup;
    entry->m_description = eventId;
    RecordRadioEvent(entry, eventGroup, eventId);
}

void DravonDiary::AddQuestEntry(DravonGameEntity* character, const NameString& eventGroup,
                                const NameString& eventId, u32 flags)
{
    RecordGameSystemCall("DravonDiary::AddQuestEntry");
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryQuest>(character, flags);
    entry->m_title = eventGroup;
    entry->m_description = eventId;
    // A quest entry added for a given character stays out of the day log; LogQuestEvent leaves
    // that choice to its caller.
    entry->m_showInDayLog = false;
    RecordRadioEvent(entry, eventGroup, eventId);
}

void DravonDiary::LogQuestEvent(const NameString& eventGroup, const NameString& eventId, bool showInDayLog,
                                u32 flags)
{
    RecordGameSystemCall("DravonDiary::LogQuestEvent");
    // The caller names no character, so the entry is attributed to the scene's first dweller, or
    // to nobody when no scene is running.
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryQuest>(DiaryFactoriesFirstDweller(), flags);
    entry->m_title = eventGroup;
    entry->m_description = eventId;
    entry->m_showInDayLog = showInDayLog;
    RecordRadioEvent(entry, eventGroup, eventId);
}

// A character given by the caller is kept in every case. Without one, the entry gets the first
// dweller while scavenging and stays without a character at home.
void DravonDiary::LogPlainText(const NameString& title, const NameString& description, bool showInDayLog,
                               u32 flags, DravonGameEntity* character)
{
    RecordGameSystemCall("DravonDiary::LogPlainText");
    // At a location the entry is about whoever is out there.
    if (character == nullptr && DiaryFactoriesScavenging())
        character = DiaryFactoriesFirstDweller();
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryPlainText>(character, flags);
    entry->m_title = title;
    entry->m_description = description;
    entry->m_showInDayLog = showInDayLog;
    AddEntry(entry, false);
}

// The item list matters only when the dweller runs away; otherwise it is ignored and the entry's
// own list stays as constructed. The caller's list is const and remains unchanged.
void DravonDiary::LogDwellerAngry(DravonGameEntity* character,
                                  const DynarraySafe<DravonSimpleItemListEntry>& items, bool runAway,
                                  u32 flags)
{
    RecordGameSystemCall("DravonDiary::LogDwellerAngry");
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryDwellerAngry>(character, flags);
    entry->m_runAway = runAway;
    if (runAway)
        entry->m_items.Assign(items);
    AddEntry(entry, false);
}

// Records a prepared death entry and, when the dead character's record names a child, a second
// entry of type 44 after it. Takes over `death`, so callers must not use the pointer once this
// returns.
void DravonDiary::RecordDeath(DravonDiaryEntry* death, const SimpleGUID& characterGUID)
{
    // The stamp names the same character as the death entry; the entry
    // itself may be gone once recorded (a blocked diary deletes it), and
    // `characterGUID` may be one of its fields, so all three are copied.
    const NameString name = death->m_dwellerName;
    // These copies have to be made before AddEntry. LogDwellerDied passes the entry's own
    // m_dwellerGuid as `characterGUID`, and that reference dangles if the entry is deleted.
    const SimpleGUID guid = death->m_dwellerGuid;
    const SimpleGUID recordGUID = characterGUID;
    AddEntry(death, false);
    // The look-up uses the copied GUID and runs after the death is recorded. A character unknown
    // to the diary, or one whose record has a null child GUID, gets the death entry alone.
    const DravonPersonalInfo* record = FindCharacterRecordByGUID(recordGUID);
    if (record == nullptr || record->m_childGUID.IsNull())
        return;
    // The stamp is built with no character and no flags: the death's major and scavenge bits are
    // not carried over, and name and GUID are filled in by hand from the copies.
    auto* stamp = new DravonDiaryEntryStamp(nullptr, 0);
    stamp->m_type = kDiaryFactoriesProtectorDiedType;
    stamp->m_dwellerName = name;
    stamp->m_dwellerGuid = guid;
    AddEntry(stamp, false);
}

void DravonDiary::LogDwellerDied(DravonGameEntity* character, const NameString& deathCause, u32 flags)
{
    RecordGameSystemCall("DravonDiary::LogDwellerDied");
    // This character is recorded as having left the shelter instead of as dead. The early return
    // also skips the major and scavenge flags, the death cause and RecordDeath, so no protector
    // stamp can follow.
    if (character != nullptr && character->HasTag("Pregnant"))
    {
        AddEntry(DiaryFactoriesNew<DravonDiaryEntryTraumaDwellerLeftShelter>(character, flags), false);
        return;
    }
    // Both bits are collected before the entry is built, because its constructor takes the
    // finished flags.
    flags |= DRAVON_DIARYFLAG_TYPE_MAJOR;
    if (DiaryFactoriesScavenging())
        flags |= DRAVON_DIARYFLAG_SCAVENGE;
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryDwellerDied>(character, flags);
    entry->m_deathCause = deathCause;
    // No GUID is passed in by the caller, so the one held by the entry itself identifies the
    // character.
    RecordDeath(entry, entry->m_dwellerGuid);
}

// The death rule for a character known by name and GUID only. There is no entity to ask for the
// tag, so the entry is always a death, and the scavenge bit is not added here: a caller who wants
// it passes it in `flags`.
void DravonDiary::LogDwellerDiedByGUID(const NameString& characterName, const SimpleGUID& characterGUID,
                                       const NameString& deathCause, u32 flags)
{
    RecordGameSystemCall("DravonDiary::LogDwellerDiedByGUID");
    auto* entry =
        DiaryFactoriesNew<DravonDiaryEntryDwellerDied>(nullptr, flags | DRAVON_DIARYFLAG_TYPE_MAJOR);
    entry->m_dwellerName = characterName;
    entry->m_dwellerGuid = characterGUID;
    entry->m_deathCause = deathCause;
    // The caller's GUID is used both in the entry and for the record look-up, so the protector
    // stamp works without an entity.
    RecordDeath(entry, characterGUID);
}

// Hunger, sickness and wounds take a level but no flags, and they hand true to AddEntry where most
// factories hand false. Keep that argument when copying one of them.
void DravonDiary::LogDwellerHungry(DravonGameEntity* character, u32 level)
{
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryDwellerHungry>(character, 0);
    entry->m_level = level;
    AddEntry(entry, true);
}

void DravonDiary::LogDwellerSickness(DravonGameEntity* character, u32 level)
{
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryDwellerSickness>(character, 0);
    entry->m_level = level;
    AddEntry(entry, true);
}

void DravonDiary::LogDwellerWounded(DravonGameEntity* character, u32 level)
{
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryDwellerWounded>(character, 0);
    entry->m_level = level;
    AddEntry(entry, true);
}

void DravonDiary::LogDwellerSicknessNoEffect(DravonGameEntity* character, u32 flags)
{
    AddEntry(DiaryFactoriesNew<DravonDiaryEntryDwellerSicknessNoEffect>(character, flags), true);
}

// Built like the hunger entry, but recorded with false as AddEntry's second argument.
void DravonDiary::LogDwellerMorale(DravonGameEntity* character, u32 level)
{
    RecordGameSystemCall("DravonDiary::LogDwellerMorale");
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryDwellerMorale>(character, 0);
    entry->m_level = level;
    AddEntry(entry, false);
}

// Heat concerns the shelter as a whole, so the entry has no character.
void DravonDiary::LogShelterHeatLevel(u32 level)
{
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryShelterHeatLevel>(nullptr, 0);
    entry->m_level = level;
    AddEntry(entry, false);
}

void DravonDiary::LogShelterAttackedWithChildAlone(DravonGameEntity* character, u32 flags)
{
    AddEntry(DiaryFactoriesNew<DravonDiaryEntryShelterAttackedWithChildAlone>(character, flags), true);
}

void DravonDiary::LogDwellerLateFromScavenge(const NameString& characterName, const SimpleGUID& characterGUID,
                                             u32 flags)
{
    // The missing scavenger is identified by name and GUID only, so both are set by hand on an
    // entry built without a character.
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryLateFromScavenge>(nullptr, flags);
    entry->m_dwellerName = characterName;
    entry->m_dwellerGuid = characterGUID;
    // The scavenger is missed when the day begins.
    entry->m_time = DravonTime(GetDravonMainParams().m_dayBeginHour, 0);
    AddEntry(entry, false);
}

void DravonDiary::LogReturnedFromScavenge(DravonGameEntity* character,
                                          DynarraySafe<DravonSimpleItemListEntry>& items, u32 flags)
{
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryReturnedFromScavenge>(character, flags);
    entry->m_items.Assign(items);
    // The caller's list comes back empty, so a caller who still needs the items must read them
    // before this call. LogReturnFromVisit takes a const list and leaves it filled.
    items.Clear();
    AddEntry(entry, false);
}

void DravonDiary::LogReturnFromVisit(DravonGameEntity* character, const NameString& visitName,
                                     const DynarraySafe<DravonSimpleItemListEntry>& items, u32 flags)
{
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryReturnFromVisit>(character, flags);
    entry->m_visitName = visitName;
    entry->m_items.Assign(items);
    AddEntry(entry, false);
}

void DravonDiary::LogEndOfMourning(const DravonPersonalInfo& record, const NameString& otherName, u32 flags)
{
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryEndOfMourning>(nullptr, flags);
    // Only the name is read from the record passed in. If the diary knows no character of that
    // name, the entry's GUID stays as the constructor left it.
    entry->m_dwellerName = record.m_name;
    // The diary's own record of that name gives the GUID.
    if (const DravonPersonalInfo* known = FindCharacterRecordByName(record.m_name))
        entry->m_dwellerGuid = known->m_characterGUID;
    entry->m_otherName = otherName;
    AddEntry(entry, false);
}

void DravonDiary::LogItemsStolen(DravonGameEntity* character, float value, u32 flags)
{
    RecordGameSystemCall("DravonDiary::LogItemsStolen");
    // The scavenge bit is set without asking the game state, unlike in LogDwellerDied, so every
    // entry made here carries it.
    auto* entry =
        DiaryFactoriesNew<DravonDiaryEntryItemsStolen>(character, flags | DRAVON_DIARYFLAG_SCAVENGE);
    entry->m_value = value;
    AddEntry(entry, false);
}

void DravonDiary::LogLocationVisited(DravonGameEntity* character, const NameString& locationName, u32 flags)
{
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryLocationVisited>(character, flags);
    entry->m_locationName = locationName;
    AddEntry(entry, false);
}

// Records an entry that is little more than its type id. The id is stored unchecked, so the caller
// must pass one from the type table; outside it, GetDravonDiaryEntryTypeName answers
// "INVALID_TYPE".
void DravonDiary::LogStamp(DravonGameEntity* character, u32 type, u32 flags)
{
    RecordGameSystemCall("DravonDiary::LogStamp");
    auto* stamp = DiaryFactoriesNew<DravonDiaryEntryStamp>(character, flags);
    stamp->m_type = type;
    AddEntry(stamp, false);
}

void DravonDiary::LogStimulantShortage(DravonGameEntity* character, u32 stimulantId, u32 flags)
{
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryStimulantShortage>(character, flags);
    entry->m_stimulantID = stimulantId;
    AddEntry(entry, false);
}

void DravonDiary::LogTraumaEffect(DravonGameEntity* character, u32 traumaEffectId, u32 flags,
                                  const NameString& otherDwellerName)
{
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryTraumaEffect>(character, flags);
    entry->m_traumaEffectId = traumaEffectId;
    entry->m_otherDwellerName = otherDwellerName;
    // An effect id without a definition is still recorded, with its id and the other dweller's
    // name but with no event id or description set here.
    if (const DravonTraumaEffectData* definition =
            GetDravonEmotionalInfluenceConfig().FindTraumaEffect(traumaEffectId))
    {
        entry->m_eventId = definition->m_eventGroupId;
        entry->m_description = NameString(GetTraumaEffectName(traumaEffectId));
    }
    AddEntry(entry, false);
}

// Uses the same entry class as the early return of LogDwellerDied, but with items. As in
// LogReturnedFromScavenge, the caller's list is emptied.
void DravonDiary::LogTraumaDwellerLeftShelter(DravonGameEntity* character,
                                              DynarraySafe<DravonSimpleItemListEntry>& items, u32 flags)
{
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryTraumaDwellerLeftShelter>(character, flags);
    entry->m_items.Assign(items);
    items.Clear();
    AddEntry(entry, false);
}

void DravonDiary::LogVisitor(DravonGameEntity* character, u32 result, const NameString& visitName, u32 flags)
{
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryVisitor>(character, flags);
    entry->m_result = result;
    entry->m_visitName = visitName;
    AddEntry(entry, false);
}

// Chooses the ending text for `character` and writes it to `ending`, which is left untouched when
// the answer is false. The entry stays the caller's either way: on false the caller must delete
// it, because it has not gone through AddEntry.
bool DravonDiary::FillEnding(DravonGameEntity* character, DravonDiaryEntry& entry, NameString& ending)
{
    if (character == nullptr)
        return false;
    // The texts may depend on the entry's configuration.
    entry.ResolveConfigEntry();
    DynarraySafe<NameString> candidates;
    // A null log record is enough, as it is read for personal-history steps only and both callers
    // pass an ending.
    SetDiaryEntryText(*character, entry, candidates, nullptr);
    // The first candidate is taken as it is: no random draw and no removal of texts already used,
    // so the order in which candidates are collected decides the ending. An empty first key counts
    // as no text, even if others follow.
    if (candidates.IsEmpty() || candidates[0].IsEmpty())
        return false;
    ending = candidates[0];
    return true;
}

void DravonDiary::LogWarEnded(DravonGameEntity* character, u32 flags)
{
    RecordGameSystemCall("DravonDiary::LogWarEnded");
    auto* entry = DiaryFactoriesNew<DravonDiaryEntryWarEnded>(character, flags);
    // A null character ends here too, so a war ending without a dweller or a text leaves no entry
    // behind. The delete is needed because nobody else owns the entry yet.
    if (!FillEnding(character, *entry, entry->m_ending))
    {
        delete entry;
        return;
    }
    AddEntry(entry, false);
}

void DravonDiary::LogSpecialDwellerEnding(DravonGameEntity* character, u32 flags)
{
    RecordGameSystemCall("DravonDiary::LogSpecialDwellerEnding");
    auto* entry = DiaryFactoriesNew<DravonDiarySpecialDwellerEnding>(character, flags);
    // The text is settled before any older ending is touched. If none is found, the character
    // keeps the ending already recorded.
    if (!FillEnding(character, *entry, entry->m_ending))
    {
        delete entry;
        return;
    }
    // The special ending replaces whatever ending the character had. The
    // null GUID is nobody's: it invalidates nothing.
    if (!entry->m_dwellerGuid.IsNull())
    {
        DynarraySafe<DravonDiaryEntry*> endings;
        // The new entry has not been added yet, so it cannot appear in this list and invalidate
        // itself.
        GetEndingEntries(endings);
        for (DravonDiaryEntry* ending : endings)
        {
            // The list mixes war endings, departures and earlier special endings of all
            // characters, so the GUID picks out this character's. An entry listed twice is merely
            // marked twice.
            if (ending->m_dwellerGuid == entry->m_dwellerGuid)
                ending->m_invalidated = true;
        }
    }
    AddEntry(entry, false);
}

void DravonDiary::AddEntryWithFlags(DravonDiaryEntry* entry, u32 flags)
{
    if (entry == nullptr)
        return;
    // The bits go in before AddEntry, since the entry may be gone afterwards. A null entry was
    // already ignored above.
    entry->AddFlags(flags);
    AddEntry(entry, true);
}
