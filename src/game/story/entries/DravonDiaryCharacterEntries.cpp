/*
 * Implements diary entries that involve a character besides the entry's own dweller, together with
 * the entry for a character asking to join. A static object registers each class with the
 * reflection system, RegisterRTTI names the members that system handles, and the constructors hand
 * their arguments to the common base, some with an extra flag. The IsAbout queries widen the base
 * answer: they match the dweller or the second name, and the group entry looks through a whole
 * list of names. Killed and combat entries store only a name and work out their event id from the
 * diary's character record when asked.
 */
#include "game/story/entries/DravonDiaryCharacterEntries.h"

#include "game/characters/DravonPersonalInfo.h"
#include "game/story/DravonDiary.h"

// These objects have static storage, so their constructors run during static initialization
// without a call from elsewhere. Nothing below refers to them by name; constructing them is their
// whole purpose, one for each entry class implemented here.
static const RTTIRegistration<DravonDiaryEntryCharacterKilled> s_diaryEntryCharacterKilledRegistration;
static const RTTIRegistration<DravonDiaryEntryCharacterJoinShelter>
    s_diaryEntryCharacterJoinShelterRegistration;
static const RTTIRegistration<DravonDiaryEntryCharacterEnterTrigger>
    s_diaryEntryCharacterEnterTriggerRegistration;
static const RTTIRegistration<DravonDiaryEntryRequestFulfilled> s_diaryEntryRequestFulfilledRegistration;
static const RTTIRegistration<DravonDiaryEntryCombat> s_diaryEntryCombatRegistration;
static const RTTIRegistration<DravonDiaryEntryBeatAndItemsStolen> s_diaryEntryBeatAndItemsStolenRegistration;
static const RTTIRegistration<DravonDiaryEntryEndOfMourning> s_diaryEntryEndOfMourningRegistration;
static const RTTIRegistration<DravonDiaryEntryGroupCharacterKilled>
    s_diaryEntryGroupCharacterKilledRegistration;

void DravonDiaryEntryCharacterKilled::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryCharacterKilled>& builder)
{
    // The string is the key under which the member is registered and is independent of the C++
    // member name.
    builder.Add("CharacterName", &DravonDiaryEntryCharacterKilled::m_characterName);
}

// The flag is ORed in, so the caller's own flags survive and passing the flag explicitly changes
// nothing. With the default flags of 0 the base receives just DRAVON_DIARYFLAG_SCAVENGE.
DravonDiaryEntryCharacterKilled::DravonDiaryEntryCharacterKilled(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags | DRAVON_DIARYFLAG_SCAVENGE)
{
}

const char* DravonDiaryEntryCharacterKilled::GetEventID() const
{
    // The record is looked up by name on every call and not cached, so the id follows what the
    // diary holds at that moment.
    const DravonPersonalInfo* record = GetDravonDiary().FindCharacterRecordByName(m_characterName);
    // A name without a record gives an empty string, never null, so callers can compare the result
    // as text directly.
    return record != nullptr ? GetDiaryMoraleEntityName(record->m_moraleEntity) : "";
}

bool DravonDiaryEntryCharacterKilled::IsAboutCharacter(const NameString& name) const
{
    // Either side of the event counts. If dweller A's entry names B as killed, queries for A and
    // for B are both true.
    return m_dwellerName == name || m_characterName == name;
}

bool DravonDiaryEntryCharacterKilled::IsAboutKid() const
{
    // The base answers for the entry's own dweller first; the second name is looked up only when
    // that answer is false.
    return DravonDiaryEntry::IsAboutKid() || IsKidByName(m_characterName);
}

bool DravonDiaryEntryCharacterKilled::IsAboutProtector() const
{
    // The second name counts as a protector when HasChildByName finds a child for it, so the test
    // rests on that relation and not on a stored property of this entry.
    return DravonDiaryEntry::IsAboutProtector() || HasChildByName(m_characterName);
}

void DravonDiaryEntryCharacterJoinShelter::RegisterRTTI(
    RTTIClassBuilder<DravonDiaryEntryCharacterJoinShelter>& builder)
{
    // The flag alone decides the event id, "Accepted" or "Rejected". This class has no second
    // name, so it keeps the base versions of the IsAbout queries.
    builder.Add("Accepted", &DravonDiaryEntryCharacterJoinShelter::m_accepted);
}

DravonDiaryEntryCharacterJoinShelter::DravonDiaryEntryCharacterJoinShelter(DravonGameEntity* character,
                                                                           u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryCharacterEnterTrigger::RegisterRTTI(
    RTTIClassBuilder<DravonDiaryEntryCharacterEnterTrigger>& builder)
{
    builder.Add("CharacterName", &DravonDiaryEntryCharacterEnterTrigger::m_characterName);
    builder.Add("TriggerName", &DravonDiaryEntryCharacterEnterTrigger::m_triggerName);
    // A plain stored flag: the queries below do not read it and check both names whatever its
    // value.
    builder.Add("IsDweller", &DravonDiaryEntryCharacterEnterTrigger::m_isDweller);
}

DravonDiaryEntryCharacterEnterTrigger::DravonDiaryEntryCharacterEnterTrigger(DravonGameEntity* character,
                                                                             u32 flags)
    : RTTIReflected(character, flags | DRAVON_DIARYFLAG_SCAVENGE)
{
}

bool DravonDiaryEntryCharacterEnterTrigger::IsAboutCharacter(const NameString& name) const
{
    // The trigger name takes no part in the match; just the dweller and the entering character do.
    return m_dwellerName == name || m_characterName == name;
}

bool DravonDiaryEntryCharacterEnterTrigger::IsAboutKid() const
{
    return DravonDiaryEntry::IsAboutKid() || IsKidByName(m_characterName);
}

bool DravonDiaryEntryCharacterEnterTrigger::IsAboutProtector() const
{
    return DravonDiaryEntry::IsAboutProtector() || HasChildByName(m_characterName);
}

void DravonDiaryEntryRequestFulfilled::RegisterRTTI(
    RTTIClassBuilder<DravonDiaryEntryRequestFulfilled>& builder)
{
    builder.Add("CharacterName", &DravonDiaryEntryRequestFulfilled::m_characterName);
}

// Unlike the killed and trigger entries, this one passes the flags on unchanged, so a caller that
// wants the scavenge flag must supply it.
DravonDiaryEntryRequestFulfilled::DravonDiaryEntryRequestFulfilled(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

bool DravonDiaryEntryRequestFulfilled::IsAboutCharacter(const NameString& name) const
{
    // True for the dweller as well as for the character whose request was met.
    return m_dwellerName == name || m_characterName == name;
}

bool DravonDiaryEntryRequestFulfilled::IsAboutKid() const
{
    return DravonDiaryEntry::IsAboutKid() || IsKidByName(m_characterName);
}

bool DravonDiaryEntryRequestFulfilled::IsAboutProtector() const
{
    return DravonDiaryEntry::IsAboutProtector() || HasChildByName(m_characterName);
}

void DravonDiaryEntryCombat::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryCombat>& builder)
{
    builder.Add("OpponentName", &DravonDiaryEntryCombat::m_opponentName);
    // This flag selects the entry type: true gives 16, false gives 15. It therefore has to be set
    // before anything asks for the type, since the default of false reads as an attack on the
    // dweller.
    builder.Add("DwellerInitiated", &DravonDiaryEntryCombat::m_dwellerInitiated);
    builder.Add("CloseCombat", &DravonDiaryEntryCombat::m_closeCombat);
}

DravonDiaryEntryCombat::DravonDiaryEntryCombat(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags | DRAVON_DIARYFLAG_SCAVENGE)
{
}

const char* DravonDiaryEntryCombat::GetEventID() const
{
    // The id describes the opponent, whichever side began the fight; the dweller's record is not
    // consulted.
    const DravonPersonalInfo* record = GetDravonDiary().FindCharacterRecordByName(m_opponentName);
    return record != nullptr ? GetDiaryMoraleEntityName(record->m_moraleEntity) : "";
}

bool DravonDiaryEntryCombat::IsAboutCharacter(const NameString& name) const
{
    // Both fighters match, regardless of m_dwellerInitiated.
    return m_dwellerName == name || m_opponentName == name;
}

bool DravonDiaryEntryCombat::IsAboutKid() const
{
    return DravonDiaryEntry::IsAboutKid() || IsKidByName(m_opponentName);
}

bool DravonDiaryEntryCombat::IsAboutProtector() const
{
    return DravonDiaryEntry::IsAboutProtector() || HasChildByName(m_opponentName);
}

void DravonDiaryEntryBeatAndItemsStolen::RegisterRTTI(
    RTTIClassBuilder<DravonDiaryEntryBeatAndItemsStolen>& builder)
{
    builder.Add("CharacterName", &DravonDiaryEntryBeatAndItemsStolen::m_characterName);
    // The value is kept as a float beside the victim's name and has no influence on the queries or
    // the entry type.
    builder.Add("Value", &DravonDiaryEntryBeatAndItemsStolen::m_value);
}

DravonDiaryEntryBeatAndItemsStolen::DravonDiaryEntryBeatAndItemsStolen(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags | DRAVON_DIARYFLAG_SCAVENGE)
{
}

bool DravonDiaryEntryBeatAndItemsStolen::IsAboutCharacter(const NameString& name) const
{
    return m_dwellerName == name || m_characterName == name;
}

bool DravonDiaryEntryBeatAndItemsStolen::IsAboutKid() const
{
    // A robbery counts as about a kid when either the dweller or the named victim is one.
    return DravonDiaryEntry::IsAboutKid() || IsKidByName(m_characterName);
}

bool DravonDiaryEntryBeatAndItemsStolen::IsAboutProtector() const
{
    return DravonDiaryEntry::IsAboutProtector() || HasChildByName(m_characterName);
}

void DravonDiaryEntryEndOfMourning::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryEndOfMourning>& builder)
{
    (void)builder;
}

DravonDiaryEntryEndOfMourning::DravonDiaryEntryEndOfMourning(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

bool DravonDiaryEntryEndOfMourning::IsAboutCharacter(const NameString& name) const
{
    // The mourned character matches too, so the entry is found from both the mourner's and the
    // mourned one's name.
    return m_dwellerName == name || m_otherName == name;
}

bool DravonDiaryEntryEndOfMourning::IsAboutKid() const
{
    return DravonDiaryEntry::IsAboutKid() || IsKidByName(m_otherName);
}

bool DravonDiaryEntryEndOfMourning::IsAboutProtector() const
{
    return DravonDiaryEntry::IsAboutProtector() || HasChildByName(m_otherName);
}

void DravonDiaryEntryGroupCharacterKilled::RegisterRTTI(
    RTTIClassBuilder<DravonDiaryEntryGroupCharacterKilled>& builder)
{
    // Stored as a number; GetEventID turns it into a name on each call. No character record is
    // needed here, unlike in the single killed entry.
    builder.Add("MoraleEntity", &DravonDiaryEntryGroupCharacterKilled::m_moraleEntity);
    // The length of this list also decides the entry type: two names give 27, three give 28.
    // Adding a name can thus change the type of an existing entry.
    builder.Add("CharacterNames", &DravonDiaryEntryGroupCharacterKilled::m_characterNames);
}

DravonDiaryEntryGroupCharacterKilled::DravonDiaryEntryGroupCharacterKilled(DravonGameEntity* character,
                                                                           u32 flags)
    : RTTIReflected(character, flags | DRAVON_DIARYFLAG_SCAVENGE)
{
}

bool DravonDiaryEntryGroupCharacterKilled::IsAboutCharacter(const NameString& name) const
{
    // The dweller is compared first, and the list is searched only if that fails. With dweller A
    // and the names B and C, a query for C is true through the list.
    return m_dwellerName == name || DiaryNamesHold(m_characterNames, name);
}

bool DravonDiaryEntryGroupCharacterKilled::IsAboutKid() const
{
    // One kid among the names is enough to look for; the helper receives the entry itself along
    // with the list.
    return DravonDiaryEntry::IsAboutKid() || DiaryNamesHoldKid(*this, m_characterNames);
}

bool DravonDiaryEntryGroupCharacterKilled::IsAboutProtector() const
{
    return DravonDiaryEntry::IsAboutProtector() || DiaryNamesHoldProtector(*this, m_characterNames);
}
