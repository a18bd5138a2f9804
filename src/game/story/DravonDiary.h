#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/flow/DravonSimpleItemListEntry.h"
#include "game/flow/DravonTime.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

class DravonEventDef;
class DravonGameEntity;
class DravonUIHud;

// The diary of the run; scripts reach it as "gDravonDiary". It keeps every
// entry the story records, in recording order (re-sorted when a day
// begins), and a record of every character who has been part of the
// shelter, so that entries about the dead and the departed can still name
// and picture them. Every system records through the factories below; each
// recorded entry reaches the dwellers, the scene's story listeners, the
// comments, the headquarters marker and the HUD (AddEntry).
//
// The current day of every day count is the campaign's current day
// (DravonGlobalState::GetCurrentDay); a day count is that day minus the
// entry's day.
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
    // The entries cloned (each by its class's factory, then copied), the
    // characters and the trailing member copied; the entries it replaces
    // are deleted, the source keeps its own (DravonDiaryAssignment.cpp).
    // Assigning the diary to itself changes nothing.
    DravonDiary& operator=(const DravonDiary& other);

    // ---- Recording (DravonDiary.cpp) ----

    // Takes `entry` over and records it (null: nothing): refused, logged
    // ("BLOCKED DIARY ENTRY: [%s] [%s]") and deleted while the diary is
    // blocked; otherwise logged ("NEW DIARY ENTRY: [%s] [%s]"), resolved,
    // sent to the scene's dwellers (DRAVON_EVENT_ONSTORYEVENT, unless
    // `silent`, while scavenging or without a scene), kept, broadcast to the
    // scene's story listeners and the comments' event hook per dweller, the
    // headquarters marker recomputed, and its HUD message shown unless it
    // waits for the next morning. The entry may be gone when this returns
    // (blocked); callers keep no pointer to it.
    void AddEntry(DravonDiaryEntry* entry, bool silent);
    // While blocked every new entry is refused (the daily sickness sets it
    // while it removes a dweller who leaves). Not saved.
    void SetBlocked(bool blocked) { m_blocked = blocked; }
    bool IsBlocked() const { return m_blocked; }
    u64 GetReservedValue() const { return m_reservedValue; }
    void SetReservedValue(u64 value) { m_reservedValue = value; }
    // Deletes every entry and every character record.
    void Clear();

    // ---- The current script entity (DravonDiaryScriptEntity.cpp) ----

    // The game entity whose own script runs now: the scene's diary
    // shortcuts for scripts write about it. Null while no entity's script
    // runs (a flow or story script) and once the entity is gone. Not saved
    // and not copied with the diary: it is the state of one script call.
    DravonGameEntity* GetCurrentScriptEntity() const;
    // Makes `entity` the current script entity for the scope's life (a
    // script the entity's script calls into, for another entity, nests) and
    // restores the one before at its end. Main thread only.
    class ScriptEntityScope
    {
    public:
        explicit ScriptEntityScope(DravonGameEntity* entity);
        ~ScriptEntityScope();
        ScriptEntityScope(const ScriptEntityScope&) = delete;
        ScriptEntityScope& operator=(const ScriptEntityScope&) = delete;

    private:
        SafePointer<DravonGameEntity> m_previous;
    };

    // ---- Combined entries (DravonDiary.cpp) ----

    // Takes `entry` over (null: nothing), binds it to its story-event
    // configuration entry and keeps it, without AddEntry's log line,
    // dwellers, listeners, comments or HUD message: the morning's merges of
    // entries everyone has already heard of. Not refused while blocked.
    void AppendCombinedEntry(DravonDiaryEntry* entry);
    // ---- End of combined entries ----

    // ---- Factories (DravonDiaryFactories.cpp) ----
    // Each builds one entry (stamped with the current day and time, and
    // with the name and GUID of `character` when one is given), fills it,
    // or-s `flags` in and records it, not silent unless said otherwise.

    // Logs "LogCharacterEnterTrigger %s, trigger name: %s, isDweller: %s,
    // flag %d"; for a dweller then the comments' trigger hook and the story
    // timeline's triggers (DravonTriggerConfig::OnTrigger) hear the names.
    void LogCharacterEnterTrigger(const NameString& characterName, const NameString& triggerName,
                                  bool isDweller, u32 flags);
    void LogCharacterJoinShelter(DravonGameEntity* character, bool accepted, u32 flags);
    // `character` killed the character named `killedName`.
    void LogCharacterKilled(DravonGameEntity* character, const NameString& killedName, u32 flags);
    // Scavenging adds DRAVON_DIARYFLAG_SCAVENGE.
    void LogCharacterRequestFulfilled(DravonGameEntity* character, const NameString& requesterName,
                                      u32 flags);
    void LogChildNewHome(DravonGameEntity* character, u32 flags);
    void LogChildLeftAlone(DravonGameEntity* character, u32 flags);
    void LogChildLonely(DravonGameEntity* character, u32 flags);
    void LogChildWorkHard(DravonGameEntity* character, u32 flags);
    // A fight of `character` with `opponentName`; nothing while the two
    // already fought today (GetDaysSinceCombat is 0).
    void LogCloseCombat(DravonGameEntity* character, const NameString& opponentName, bool dwellerInitiated,
                        u32 flags);
    void LogCombat(DravonGameEntity* character, const NameString& opponentName, bool dwellerInitiated,
                   u32 flags);
    // The three below then tell the broadcast radio (OnDiaryEvent).
    void LogDilemma(DravonGameEntity* character, const NameString& eventGroup, const NameString& eventId,
                    u32 flags);
    // Not shown in the day log.
    void AddQuestEntry(DravonGameEntity* character, const NameString& eventGroup, const NameString& eventId,
                       u32 flags);
    // About the scene's first dweller, when it has one.
    void LogQuestEvent(const NameString& eventGroup, const NameString& eventId, bool showInDayLog, u32 flags);
    // Without `character` while scavenging, about the scene's first dweller.
    void LogPlainText(const NameString& title, const NameString& description, bool showInDayLog, u32 flags,
                      DravonGameEntity* character = nullptr);
    // `items` is kept only when the dweller ran away.
    void LogDwellerAngry(DravonGameEntity* character, const DynarraySafe<DravonSimpleItemListEntry>& items,
                         bool runAway, u32 flags);
    // The death rules: a pregnant dweller's death is a left-shelter trauma
    // entry only; otherwise a major death entry (scavenge-flagged while
    // scavenging), then a "ProtectorDied" stamp when the dead character's
    // record names a child.
    void LogDwellerDied(DravonGameEntity* character, const NameString& deathCause, u32 flags);
    // The same for a character that is gone, by its name and GUID; neither
    // the pregnancy rule nor the scavenge flag applies.
    void LogDwellerDiedByGUID(const NameString& characterName, const SimpleGUID& characterGUID,
                              const NameString& deathCause, u32 flags);
    // The three leveled ones are silent, flags 0.
    void LogDwellerHungry(DravonGameEntity* character, u32 level);
    void LogDwellerSickness(DravonGameEntity* character, u32 level);
    void LogDwellerWounded(DravonGameEntity* character, u32 level);
    // Silent.
    void LogDwellerSicknessNoEffect(DravonGameEntity* character, u32 flags);
    void LogDwellerMorale(DravonGameEntity* character, u32 level);
    void LogShelterHeatLevel(u32 level);
    // Silent.
    void LogShelterAttackedWithChildAlone(DravonGameEntity* character, u32 flags);
    // Dated at the day-begin hour, minute 0.
    void LogDwellerLateFromScavenge(const NameString& characterName, const SimpleGUID& characterGUID,
                                    u32 flags);
    // `items` is copied into the entry, then emptied.
    void LogReturnedFromScavenge(DravonGameEntity* character, DynarraySafe<DravonSimpleItemListEntry>& items,
                                 u32 flags);
    void LogReturnFromVisit(DravonGameEntity* character, const NameString& visitName,
                            const DynarraySafe<DravonSimpleItemListEntry>& items, u32 flags);
    // About `record`'s Name, with the GUID of the diary's record of that
    // name (none without one).
    void LogEndOfMourning(const DravonPersonalInfo& record, const NameString& otherName, u32 flags);
    // Always scavenge-flagged.
    void LogItemsStolen(DravonGameEntity* character, float value, u32 flags);
    void LogLocationVisited(DravonGameEntity* character, const NameString& locationName, u32 flags);
    // A mark that an event of entry type `type` happened.
    void LogStamp(DravonGameEntity* character, u32 type, u32 flags);
    void LogStimulantShortage(DravonGameEntity* character, u32 stimulantId, u32 flags);
    // Filed in the group the emotional influence configuration's trauma
    // definition of `traumaEffectId` names, under the effect's name; both
    // empty without a definition.
    void LogTraumaEffect(DravonGameEntity* character, u32 traumaEffectId, u32 flags,
                         const NameString& otherDwellerName);
    // `items` is copied into the entry, then emptied.
    void LogTraumaDwellerLeftShelter(DravonGameEntity* character,
                                     DynarraySafe<DravonSimpleItemListEntry>& items, u32 flags);
    void LogVisitor(DravonGameEntity* character, u32 result, const NameString& visitName, u32 flags);
    // Recorded only with an ending text for the entry and `character`
    // (SetDiaryEntryText); Ending is the first one. Nothing without a
    // character.
    void LogWarEnded(DravonGameEntity* character, u32 flags);
    // As LogWarEnded; before recording, every ending entry about the same
    // character GUID is invalidated.
    void LogSpecialDwellerEnding(DravonGameEntity* character, u32 flags);
    // Or-s `flags` into `entry` and records it silently.
    void AddEntryWithFlags(DravonDiaryEntry* entry, u32 flags);

    // ---- Queries (DravonDiaryQueries.cpp) ----
    // Day counts include disabled entries and answer -1 when no entry
    // fits; an entry dated after today (a day counter set back) counts as
    // today's. Names compare as interned names (identity).

    // From the oldest entry whose group and id are these very names (only
    // entries that store their group and id as names can match).
    i32 GetDaysFromEvent(const NameString& eventGroup, const NameString& eventId) const;
    i32 GetDaysFromEventRef(const DravonEventDef& event) const;
    // Locations: the empty name is the loaded scene's name. A stored
    // negative day is answered unchanged.
    i32 GetDaysSinceLocationFirstVisited(const NameString& location = NameString()) const;
    i32 GetDaysSinceLocationLastVisited(const NameString& location = NameString()) const;
    i32 GetLocationFirstVisitedDay(const NameString& location = NameString()) const;
    i32 GetLocationLastVisitedDay(const NameString& location = NameString()) const;
    // From the newest fitting entry. An empty opponent or attacker name
    // fits any.
    i32 GetDaysSinceCharacterEnteredTrigger(const NameString& characterName,
                                            const NameString& triggerName) const;
    i32 GetDaysSinceDwellerEnteredTrigger(const NameString& triggerName) const;
    i32 GetDaysSinceCharacterWasAttacked(const NameString& name = NameString()) const;
    i32 GetDaysSinceDwellerWasAttacked(const NameString& name = NameString()) const;
    i32 GetDaysSinceCombat(const NameString& dwellerName,
                           const NameString& opponentName = NameString()) const;
    bool HasDwellerDied(const NameString& name) const;
    bool HasKilledCharacter(const NameString& name) const;
    bool HasFulfilledCharacterRequest(const NameString& name) const;

    // Appends, newest first, the enabled entries not sharing a flag with
    // `flagMask` that are later than `day` at `time` (a later day, or the
    // same day and a time neither earlier nor equal in the game day). With
    // both quiet flags false it logs the comparison and every entry it adds
    // or skips ("[DIARY] ...", warnings on channel 2).
    void GetEntriesSince(u32 day, const DravonTime& time, DynarraySafe<const DravonDiaryEntry*>& out,
                         u32 flagMask, bool quietA, bool quietB) const;
    // The enabled entries strictly later than `day` at `time`, newest first.
    void GetEntriesLaterThan(u32 day, const DravonTime& time,
                             DynarraySafe<const DravonDiaryEntry*>& out) const;
    // Enabled entries, oldest first.
    void GetEntriesOfType(DynarraySafe<const DravonDiaryEntry*>& out, u32 entryType) const;
    void GetEntriesOfClass(DynarraySafe<const DravonDiaryEntry*>& out, const char* className) const;
    // Every war-ended entry, then every valid entry whose dweller is gone,
    // then every special ending; each group oldest first.
    void GetEndingEntries(DynarraySafe<DravonDiaryEntry*>& out) const;
    // The first enabled entry with that event GUID; null or -1.
    DravonDiaryEntry* FindEntryByEventGUID(const SimpleGUID& guid) const;
    i32 FindEntryIndexByEventGUID(const SimpleGUID& guid) const;

    // Every entry, in the diary's order.
    const DynarrayOfPointers<DravonDiaryEntry>& GetEntries() const { return m_entries; }

    // ---- Character records (DravonDiaryCharacters.cpp) ----

    // Keeps a copy of `record`.
    void AddCharacter(const DravonPersonalInfo& record);
    // The child's record gains the protector's GUID among its protectors,
    // the protector's record takes the child's GUID; the last record of each
    // GUID is the one changed, a missing one is skipped.
    void SetProtector(const SimpleGUID& childGUID, const SimpleGUID& protectorGUID);
    // The first record named `name`, or null.
    const DravonPersonalInfo* FindCharacterRecordByName(const NameString& name) const;
    // The first record whose character GUID is `guid`, or null (always for
    // the null GUID).
    const DravonPersonalInfo* FindCharacterRecordByGUID(const SimpleGUID& guid) const;
    const DynarraySafe<DravonPersonalInfo>& GetCharacters() const { return m_characters; }

    // ---- Upkeep and output (DravonDiaryUpkeep.cpp) ----

    // By day, then time of day (IsDiaryEntryEarlier); entries of one moment
    // keep no particular order.
    void SortEntries();
    // When a day begins: the messages that wait for the next morning, of
    // the enabled entries later than the previous day at min(day-begin
    // hour + 1, 24):00, newest first.
    void ShowNextMorningHUDMessages() const;
    // The same on `hud` (the running game's HUD above).
    void ShowNextMorningHUDMessages(DravonUIHud& hud) const;
    // "[DRAVON DIARY] DIARY HOLDS %d ENTRIES", then a line per entry
    // (warnings, channel 4).
    void PrintEntries() const;

    // ---- Saved form (DravonDiarySavedForm.cpp) ----

    // The saved-game form "DiaryBuffer" (state-snapshot mode): `buffer` is
    // replaced by it. Records "DravonDiary::SaveToGameBuffer".
    void SaveToGameBuffer(Dynarray<u8>& buffer) const;
    // Replaces the diary by a form SaveToGameBuffer wrote; false (nothing
    // changed) for a form it cannot read whole. Records
    // "DravonDiary::LoadFromGameBuffer".
    bool LoadFromGameBuffer(const u8* data, u32 size);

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

    // ---- Morning (DravonDiaryMorning.cpp) ----
    // The diary's steps of the day begin: the one after the items' day
    // begin, and the last one. Least form until the diary's morning rules
    // exist: each records "DravonDiary::OnDayBegin", respectively
    // "DravonDiary::OnDayBeginEnd".
    void OnDayBegin();
    void OnDayBeginEnd();
    // ---- End of morning ----

private:
    // Records `entry`, then tells the broadcast radio its group and id.
    void RecordRadioEvent(DravonDiaryEntry* entry, const NameString& eventGroup, const NameString& eventId);
    // The shared body of the two combat factories.
    void LogFight(DravonGameEntity* character, const NameString& opponentName, bool dwellerInitiated,
                  u32 flags, bool closeCombat);
    // The shared end of the two death factories.
    void RecordDeath(DravonDiaryEntry* death, const SimpleGUID& characterGUID);
    // The ending text of `entry` for `character` into `ending`; false when
    // none fits.
    bool FillEnding(DravonGameEntity* character, DravonDiaryEntry& entry, NameString& ending);

    // The diary owns its entries and its character records; both are what
    // the saved form keeps ("Entries", "Characters").
    DynarrayOfPointers<DravonDiaryEntry> m_entries;
    DynarraySafe<DravonPersonalInfo> m_characters;
    bool m_blocked = false;
    // A value the diary keeps beside its lists: no file holds it, copies of
    // the diary carry it.
    u64 m_reservedValue = 0;
    // Weak: a script may destroy the entity whose script is running.
    SafePointer<DravonGameEntity> m_currentScriptEntity;
};

// The game's one diary, built before main and destroyed at exit.
DravonDiary& GetDravonDiary();
