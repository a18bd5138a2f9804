#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"
#include "platform/Types.h"

// One quest event as the diary was asked to log it.
class DravonGameEntity;

struct DravonLoggedQuestEvent
{
    NameString eventGroup;
    NameString eventId;
    i32 value = 0;
    u32 flags = 0;
    // The campaign's current day when it was logged.
    u32 day = 0;
    // The character the entry is about (AddQuestEntry; its personal
    // information's name), empty for none.
    NameString characterName;
};

// One items-stolen entry as the diary was asked to add it.
struct DravonLoggedItemsStolenEntry
{
    NameString dwellerName;
    float value = 0.0f;
};

// One character-entered-trigger entry as the diary was asked to log it.
struct DravonLoggedTriggerEntry
{
    NameString characterName;
    NameString triggerName;
    bool isDweller = false;
    i32 flag = 0;
    // The campaign's current day when it was logged.
    u32 day = 0;
};

// One character-killed entry as the diary was asked to add it.
struct DravonLoggedKillEntry
{
    // The killer's name key (its personal information).
    NameString killerName;
    NameString victimName;
    i32 kind = 0;
};

// One plain-text entry as the diary was asked to add it.
struct DravonLoggedPlainTextEntry
{
    NameString titleKey;
    NameString messageKey;
    i32 value = 0;
    u32 flags = 0;
    // The campaign's current day when it was added.
    u32 day = 0;
    NameString characterName;
};

// The diary of the run; scripts reach it as "gDravonDiary".
//
// Least stand-in until the game runs this system: it keeps the quest events
// it is asked to log, in order, each with the campaign's current day
// (DravonGlobalState::GetCurrentDay, the diary's day), and answers event
// questions from them; the entries of characters entering triggers, also
// dated; the kills it is told of; and the plain entries added through
// AddEntry (stamps and kills among them).
//
// Main thread only.
class DravonDiary : public RTTIReflected<DravonDiary, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kScriptClassName = "DravonDiary";
    static constexpr const char* kRTTIClassName = "DravonDiary";
    // The one diary is global; nothing makes another by name.
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonDiary>& builder);

    DravonDiary() = default;
    DravonDiary(const DravonDiary&) = delete;
    DravonDiary& operator=(const DravonDiary&) = delete;

    // Days since the earliest quest entry of the event `eventGroup`/
    // `eventId`: the current day minus that entry's day (never below 0: an
    // entry of a later day than today counts as today's); -1 while there is
    // none. Records "DravonDiary::GetDaysFromEvent".
    i32 GetDaysFromEvent(const NameString& eventGroup, const NameString& eventId) const;
    // Adds a quest entry with the event and raises it for the story
    // listeners. Records "DravonDiary::LogQuestEvent".
    void LogQuestEvent(const NameString& eventGroup, const NameString& eventId, i32 value, u32 flags);
    // Adds a quest entry of the event about `character` (its personal
    // information's name; none for null) with `flags`. Records
    // "DravonDiary::AddQuestEntry".
    void AddQuestEntry(DravonGameEntity* character, const NameString& eventGroup, const NameString& eventId,
                       u32 flags);
    // Days since the newest trigger entry of a dweller entering the trigger
    // `triggerName`, counted as GetDaysFromEvent counts; -1 while there is
    // none. Records "DravonDiary::GetDaysSinceDwellerEnteredTrigger".
    i32 GetDaysSinceDwellerEnteredTrigger(const NameString& triggerName) const;

    // Adds the special-ending entry of `entity` (null: nothing). Records
    // "DravonDiary::AddSpecialEndingEntry"; the stand-in keeps no entry.
    void AddSpecialEndingEntry(DravonGameEntity* entity);

    // Logs "LogCharacterEnterTrigger %s, trigger name: %s, isDweller: %s,
    // flag %d" (severity 0, channel 0) and keeps the entry; for a dweller
    // the trigger configuration's current timeline then hears the two names
    // (DravonTriggerConfig::OnTrigger). Records
    // "DravonDiary::LogCharacterEnterTrigger".
    void LogCharacterEnterTrigger(const NameString& characterName, const NameString& triggerName,
                                  bool isDweller, i32 flag);

    // Records `entry` and takes it over (null: nothing): logs "NEW DIARY
    // ENTRY: [%s] [%s]" (its event group and id, a warning on channel 2) and
    // resolves its story-event configuration entry; unless `quiet`, the
    // running scene first sends it to its dwellers
    // (DravonScene::SendStoryEventToDwellers); then the diary keeps it, the
    // HUD shows the story message the story-event configuration names for it
    // (DravonDiaryHUDMessages.h), and then the running scene broadcasts it to
    // its listening items and its script (DravonScene::BroadcastStoryEvent).
    // Records "DravonDiary::AddEntry".
    void AddEntry(DravonDiaryEntry* entry, bool quiet);
    // A stamp entry of type `stampType` about `character` (its name from its
    // personal information; none for null), with `flags`, added not quiet.
    // Records "DravonDiary::LogStamp".
    void LogStamp(DravonGameEntity* character, u32 stampType, u32 flags);
    // `killer` (null: nothing) killed the character named `victimName`;
    // `kind` says how. Keeps the kill and adds a plain "CharacterKilled"
    // entry about the killer, not quiet. Records
    // "DravonDiary::AddCharacterKilledEntry".
    void AddCharacterKilledEntry(DravonGameEntity* killer, const NameString& victimName, i32 kind);
    // ---- Thefts at the locations ----
    // `dweller` (null: nothing) took items worth `value` that were not
    // theirs. Keeps the value and adds a plain "ItemsStolen" entry about the
    // dweller, not quiet. Records "DravonDiary::AddItemsStolenEntry". Least
    // form until the diary keeps its entries of every kind: the values are
    // not saved.
    void AddItemsStolenEntry(DravonGameEntity* dweller, float value);
    // The thefts told since the last Clear, oldest first.
    const DynarraySafe<DravonLoggedItemsStolenEntry>& GetLoggedItemsStolenEntries() const
    {
        return m_itemsStolenEntries;
    }

    // ---- Plain-text entries ----
    // An entry of two string-table keys (its title and its text), a value
    // (below 0 a good event, above 0 a bad one) and entry flags, dated with
    // the current day, about `character` (its personal information's name)
    // or, with none given at a scavenging location, about the running
    // scene's first dweller. Keeps the entry and adds a "PlainText" entry
    // (type 0) with the flags, not quiet. Records
    // "DravonDiary::AddPlainTextEntry". Least form until the diary keeps its
    // entries of every kind: the keys and the value are not saved.
    void AddPlainTextEntry(const NameString& titleKey, const NameString& messageKey, i32 value, u32 flags,
                           DravonGameEntity* character);
    // The plain-text entries added since the last Clear, oldest first.
    const DynarraySafe<DravonLoggedPlainTextEntry>& GetLoggedPlainTextEntries() const
    {
        return m_plainTextEntries;
    }
    // ---- End of plain-text entries ----

    // ---- Entries the emotions read ----
    // Appends to `out` the added entries later than day `day` at `time` (a
    // later day, or the same day and a later time of the game day; a day
    // below 0: every entry), newest first, skipping entries the emotions ignore (flag 0x20) and entries
    // whose flags share a bit with `flagMask`.
    void GetEntriesSince(i32 day, const DravonTime& time, DynarraySafe<const DravonDiaryEntry*>& out,
                         u32 flagMask) const;
    // A "DwellerMorale" entry (type 38) about `dweller` with its morale
    // level, not quiet. Nothing for null. Records
    // "DravonDiary::LogDwellerMorale".
    void LogDwellerMorale(DravonGameEntity* dweller, i32 moraleLevel);
    // A "DwellerAngry" entry (type 34) about `dweller` with `flags`, not
    // quiet. Nothing for null. Records "DravonDiary::LogDwellerAngry".
    void LogDwellerAngry(DravonGameEntity* dweller, u32 flags);
    // ---- End of entries the emotions read ----

    // The kills told since the last Clear, oldest first.
    const DynarraySafe<DravonLoggedKillEntry>& GetLoggedKillEntries() const { return m_killEntries; }
    // The entries added since the last Clear, oldest first.
    const DynarrayOfPointers<DravonDiaryEntry>& GetEntries() const { return m_entries; }

    // The quest events logged since the last Clear, oldest first.
    const DynarraySafe<DravonLoggedQuestEvent>& GetLoggedQuestEvents() const { return m_questEvents; }
    // The trigger entries logged since the last Clear, oldest first.
    const DynarraySafe<DravonLoggedTriggerEntry>& GetLoggedTriggerEntries() const { return m_triggerEntries; }
    // The saved-game form (game-save mode): `buffer` is replaced by what a
    // save keeps of the diary, its four lists in order; empty when all four
    // are. Least form until the diary keeps its entries of every kind.
    // Records "DravonDiary::SaveToGameBuffer".
    void SaveToGameBuffer(Dynarray<u8>& buffer) const;
    // Replaces the four lists by those of a form SaveToGameBuffer wrote;
    // false (nothing changed) for a form it cannot read whole. Records
    // "DravonDiary::LoadFromGameBuffer".
    bool LoadFromGameBuffer(const u8* data, u32 size);

    // ---- Character records ----
    // Keeps a copy of `record`: entries find their characters here after the
    // characters themselves are gone.
    void AddCharacter(const DravonPersonalInfo& record) { m_characters.Add(record); }
    // The first record named `name`, or null.
    const DravonPersonalInfo* FindCharacterRecordByName(const NameString& name) const;
    // The first record whose character GUID is `guid`, or null (always for
    // the null GUID).
    const DravonPersonalInfo* FindCharacterRecordByGUID(const SimpleGUID& guid) const;
    // ---- End of character records ----

    // Empties the diary: every entry (of every kind) and every character
    // record it keeps.
    void Clear()
    {
        m_characters.Clear();
        m_plainTextEntries.Clear();
        m_questEvents.Clear();
        m_triggerEntries.Clear();
        m_killEntries.Clear();
        m_entries.Free();
        m_itemsStolenEntries.Clear();
    }

    // ---- Day log and end log ----
    // When `key` is not empty, appends its text in the current language for
    // `character` (its identity through DRAVON_EVENT_GETPERSONALINFO_SIMPLE:
    // both form selectors its gender, "^CharacterName^" its shown name), then
    // one zero unit. A null character reads as an unnamed man.
    void AppendCharacterText(DravonGameEntity* character, const NameString& key,
                             Dynarray<unichar>& out) const;
    // Replaces `out` by the day log's paragraph about `dweller`: how its
    // significant parameters (the diary configuration's) stand today against
    // yesterday. Empty when there is nothing to say; otherwise the text ends
    // in exactly one zero unit. An entity without parameters (or null) reads
    // as every parameter at level 0. Logs "[DAY LOG]" lines as warnings on
    // channel 0.
    void WriteDwellerDayLogText(DravonGameEntity* dweller, Dynarray<unichar>& out) const;
    // Appends the entries the end log retells (the deaths and departures,
    // then a mix of good and bad events as long as the run calls for, then
    // the victory or escape) and sorts all of `out` by day and time. The
    // picks draw from the shared generator (RandomMWC).
    void SelectEndLogEntries(DynarraySafe<const DravonDiaryEntry*>& out) const;
    // ---- End of day log and end log ----

private:
    DynarraySafe<DravonLoggedQuestEvent> m_questEvents;
    DynarraySafe<DravonLoggedTriggerEntry> m_triggerEntries;
    DynarraySafe<DravonLoggedKillEntry> m_killEntries;
    // The diary owns its entries and its character records; both are what
    // the saved form keeps of them ("Entries", "Characters").
    DynarrayOfPointers<DravonDiaryEntry> m_entries;
    DynarraySafe<DravonLoggedItemsStolenEntry> m_itemsStolenEntries;
    DynarraySafe<DravonLoggedPlainTextEntry> m_plainTextEntries;
    DynarraySafe<DravonPersonalInfo> m_characters;
};

// The game's one diary, built before main and destroyed at exit.
DravonDiary& GetDravonDiary();
