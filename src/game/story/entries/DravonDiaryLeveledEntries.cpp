/*
 * Implements the entries whose event id is a level number, for single dwellers, for groups and for
 * the shelter's heat. The two base classes carry all the behaviour: one prints the level as the
 * id, the other widens the "about" tests to a list of names. The concrete kinds add only their
 * registration and constructors here, and differ by the type number they return. All of them share
 * one id buffer, so an id must be used or copied before the next is asked for.
 */
#include "game/story/entries/DravonDiaryLeveledEntries.h"

#include "game/story/entries/DravonDiaryEntryTables.h"

#include <cstdio>

// These objects act through their construction during static initialization, so they matter
// although no function here uses them. A new leveled kind needs its own line.
static const RTTIRegistration<DravonDiaryLeveledParamEntry> s_diaryLeveledParamEntryRegistration;
static const RTTIRegistration<DravonDiaryGroupLeveledParamEntry> s_diaryGroupLeveledParamEntryRegistration;
static const RTTIRegistration<DravonDiaryEntryDwellerSickness> s_diaryEntryDwellerSicknessRegistration;
static const RTTIRegistration<DravonDiaryEntryDwellerWounded> s_diaryEntryDwellerWoundedRegistration;
static const RTTIRegistration<DravonDiaryEntryShelterHeatLevel> s_diaryEntryShelterHeatLevelRegistration;
static const RTTIRegistration<DravonDiaryEntryDwellerHungry> s_diaryEntryDwellerHungryRegistration;
static const RTTIRegistration<DravonDiaryEntryDwellerMorale> s_diaryEntryDwellerMoraleRegistration;
static const RTTIRegistration<DravonDiaryEntryGroupWounded> s_diaryEntryGroupWoundedRegistration;
static const RTTIRegistration<DravonDiaryEntryGroupSick> s_diaryEntryGroupSickRegistration;
static const RTTIRegistration<DravonDiaryEntryGroupHungry> s_diaryEntryGroupHungryRegistration;

namespace
{
// The id of every leveled entry: the last level asked for.
char s_diaryLeveledEventId[16];
} // namespace

void DravonDiaryLeveledParamEntry::RegisterRTTI(RTTIClassBuilder<DravonDiaryLeveledParamEntry>& builder)
{
    builder.Add("Level", &DravonDiaryLeveledParamEntry::m_level);
}

DravonDiaryLeveledParamEntry::DravonDiaryLeveledParamEntry(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

// The returned pointer is the same for every entry. Asking an entry of level 2 and then one of
// level 3 leaves both results reading "3".
const char* DravonDiaryLeveledParamEntry::GetEventID() const
{
    // The largest u32 has ten digits, so with the terminator it takes 11 of the 16 bytes and is
    // never cut.
    std::snprintf(s_diaryLeveledEventId, sizeof(s_diaryLeveledEventId), "%u", m_level);
    return s_diaryLeveledEventId;
}

void DravonDiaryGroupLeveledParamEntry::RegisterRTTI(
    RTTIClassBuilder<DravonDiaryGroupLeveledParamEntry>& builder)
{
    // Only the list is added here; Level is registered by the base class above.
    builder.Add("CharacterNames", &DravonDiaryGroupLeveledParamEntry::m_characterNames);
}

DravonDiaryGroupLeveledParamEntry::DravonDiaryGroupLeveledParamEntry(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

// The entry's own dweller counts even if the list does not repeat its name, so an empty list still
// matches that one character.
bool DravonDiaryGroupLeveledParamEntry::IsAboutCharacter(const NameString& name) const
{
    return m_dwellerName == name || DiaryNamesHold(m_characterNames, name);
}

// One listed kid is enough to make the whole group count as about a kid. WriteEndLogKeys then
// picks the child texts, while FormatText still takes name and genders from the record that
// FindDwellerRecord returns.
bool DravonDiaryGroupLeveledParamEntry::IsAboutKid() const
{
    // The class name in front of the call bypasses virtual dispatch; without it the method would
    // call itself endlessly.
    return DravonDiaryEntry::IsAboutKid() || DiaryNamesHoldKid(*this, m_characterNames);
}

bool DravonDiaryGroupLeveledParamEntry::IsAboutProtector() const
{
    return DravonDiaryEntry::IsAboutProtector() || DiaryNamesHoldProtector(*this, m_characterNames);
}

// This kind has no fields of its own to register: Level belongs to DravonDiaryLeveledParamEntry.
void DravonDiaryEntryDwellerSickness::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryDwellerSickness>& builder)
{
    (void)builder;
}

DravonDiaryEntryDwellerSickness::DravonDiaryEntryDwellerSickness(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryDwellerWounded::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryDwellerWounded>& builder)
{
    (void)builder;
}

DravonDiaryEntryDwellerWounded::DravonDiaryEntryDwellerWounded(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryShelterHeatLevel::RegisterRTTI(
    RTTIClassBuilder<DravonDiaryEntryShelterHeatLevel>& builder)
{
    (void)builder;
}

// The level is not a constructor argument. It starts at 0, which would give the id "0", until the
// creator sets it.
DravonDiaryEntryShelterHeatLevel::DravonDiaryEntryShelterHeatLevel(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryDwellerHungry::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryDwellerHungry>& builder)
{
    (void)builder;
}

DravonDiaryEntryDwellerHungry::DravonDiaryEntryDwellerHungry(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryDwellerMorale::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryDwellerMorale>& builder)
{
    (void)builder;
}

DravonDiaryEntryDwellerMorale::DravonDiaryEntryDwellerMorale(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

// Nothing to add for the group kinds either, as Level and CharacterNames come from their two
// bases.
void DravonDiaryEntryGroupWounded::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryGroupWounded>& builder)
{
    (void)builder;
}

DravonDiaryEntryGroupWounded::DravonDiaryEntryGroupWounded(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryGroupSick::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryGroupSick>& builder)
{
    (void)builder;
}

DravonDiaryEntryGroupSick::DravonDiaryEntryGroupSick(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryGroupHungry::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryGroupHungry>& builder)
{
    (void)builder;
}

DravonDiaryEntryGroupHungry::DravonDiaryEntryGroupHungry(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}
