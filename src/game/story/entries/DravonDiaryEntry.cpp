/*
 * Holds what diary entries have in common: stamping a new entry, making one by class name, and
 * answering questions about its texts, pictures and character. Texts and pictures come from the
 * story-event configuration entry that ResolveConfigEntry finds by group and id. Until that lookup
 * has run and found something, the answers drawn from it are empty, zero or false. Questions about
 * the character go to the diary's character records instead, by GUID or by name. The checks for
 * text run the virtual writers into a scratch buffer, so what a kind overrides counts there too.
 */
#include "game/story/entries/DravonDiaryEntry.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonEmotionalEventData.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonDiaryEntryTypes.h"
#include "game/story/DravonStoryEventConfig.h"
#include "game/story/DravonStoryEventConfigEntry.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"

static const RTTIRegistration<DravonDiaryEntry> s_diaryEntryRegistration;

namespace
{
// The dweller-death type, filed under its own group in the first story
// campaign.
constexpr u32 kDiaryEntryBaseDwellerDiedType = 4;
constexpr const char* kDiaryEntryBaseStoryTimeline = "ZK_Story1";
constexpr const char* kDiaryEntryBaseStoryDwellerDied = "ZK_1_DwellerDied";
} // namespace

void DravonDiaryEntry::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntry>& builder)
{
    using E = DravonDiaryEntry;
    builder.SetVersion(kClassVersion);
    builder.Add("EventGUID", &E::m_eventGUID);
    builder.Add("Flags", &E::m_flags);
    builder.Add("Day", &E::m_day);
    builder.Add("DwellerName", &E::m_dwellerName);
    builder.Add("DwellerGuid", &E::m_dwellerGuid);
    builder.Add("Time", &E::m_time);
    // A version 1 save has no such member, so an older entry keeps the initial false and loads as
    // valid.
    builder.Add("Invalidated", &E::m_invalidated).SinceVersion(2);
}

DravonDiaryEntry::DravonDiaryEntry(DravonGameEntity* character, u32 flags)
    : m_day(GetDravonGlobalState().GetCurrentDay()), m_flags(flags), m_time(GetDravonCurrentDateTime().m_time)
{
    // An entry without a character keeps its empty name and default GUID; the day, time and event
    // GUID are set all the same.
    if (character != nullptr)
    {
        m_dwellerGuid = character->GetGUID();
        DravonPersonalInfo info;
        // The name is read from `info` right after this call, so the event has to be handled
        // before SendGameEvent returns.
        character->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
        m_dwellerName = info.m_name;
    }
    m_eventGUID.Generate();
    GameConsole::PrintWarningMessage(2, "Storing Entry date [%d] - %d:%d", static_cast<int>(m_day),
                                     static_cast<int>(m_time.m_hours), static_cast<int>(m_time.m_minutes));
}

DravonDiaryEntry* CreateDravonDiaryEntry(const char* className)
{
    if (className == nullptr)
        return nullptr;
    RTTIPolyBaseClass* object = ClassFactory::Create(className);
    if (object == nullptr)
        return nullptr;
    // Only kinds of entry: a name of another class makes nothing.
    const RTTIClass* record = object->GetRTTIClass();
    // The static_cast below does no check of its own at run time, so this test has to come before
    // it. DravonDiaryEntry itself passes as well as the kinds derived from it.
    if (record == nullptr || !record->IsKindOf(DravonDiaryEntry::GetStaticRTTIClass()))
    {
        // The new object belongs to this function until it is returned, so a rejected one is
        // deleted here.
        delete object;
        return nullptr;
    }
    return static_cast<DravonDiaryEntry*>(object);
}

u32 DravonDiaryEntry::GenderKeyOf(const DravonPersonalInfo* record)
{
    if (record == nullptr)
        return kGenderNone;
    return record->m_isMale ? 0u : 1u;
}

const DravonPersonalInfo* DravonDiaryEntry::FindDwellerRecord() const
{
    // Goes by name, where IsAboutKid and IsAboutProtector go by the GUID. An entry with only one
    // of the two set gets an answer from only one of these routes.
    return GetDravonDiary().FindCharacterRecordByName(m_dwellerName);
}

// ---- Configuration answers ----
NameString DravonDiaryEntry::GetDayLogTitleKey() const
{
    return m_configEntry != nullptr ? m_configEntry->GetDayLogLocalizedTitle() : NameString();
}

void DravonDiaryEntry::WriteDayLogTitle(Dynarray<unichar>& out) const
{
    // Without a configuration `out` is left as it was, which HasDayLogText reads as no text.
    if (m_configEntry != nullptr)
        FormatText(m_configEntry->GetDayLogLocalizedTitle(), out, false);
}

void DravonDiaryEntry::WriteDayLogText(Dynarray<unichar>& out) const
{
    if (m_configEntry != nullptr)
        FormatText(m_configEntry->GetDayLogLocalizedText(), out, false);
}

NameString DravonDiaryEntry::GetBioLogHeroTextCatalog() const
{
    return m_configEntry != nullptr ? m_configEntry->GetBioLogHeroTextCatalog() : NameString();
}

NameString DravonDiaryEntry::GetBioLogSpectatorTextCatalog() const
{
    return m_configEntry != nullptr ? m_configEntry->GetBioLogSpectatorTextCatalog() : NameString();
}

u32 DravonDiaryEntry::GetDayLogPriority() const
{
    return m_configEntry != nullptr ? m_configEntry->GetDayLogPriority() : 0u;
}

NameString DravonDiaryEntry::GetBigPictureTextureName() const
{
    return m_configEntry != nullptr ? m_configEntry->GetDayLogBigPictureTextureName() : NameString();
}

Vector DravonDiaryEntry::GetBigPictureTileData() const
{
    return m_configEntry != nullptr ? m_configEntry->GetDayLogBigPictureTextureTileData()
                                    : Vector(0.0f, 0.0f, 0.0f, 0.0f);
}

bool DravonDiaryEntry::IsForcedInDayLog() const
{
    return m_configEntry != nullptr && m_configEntry->m_forceInDayLog;
}

bool DravonDiaryEntry::IsForcedInEndLog() const
{
    return m_configEntry != nullptr && m_configEntry->m_forceInEndLog;
}

bool DravonDiaryEntry::IsForcedInBioLog() const
{
    return m_configEntry != nullptr && m_configEntry->m_forceInBioLog;
}

bool DravonDiaryEntry::IsForcedInBioLogForChildProtectorRelation() const
{
    return m_configEntry != nullptr && m_configEntry->m_forceInBioLogForChildProtectorRelation;
}

void DravonDiaryEntry::ResolveConfigEntry()
{
    // The id first: a leveled kind's id lives in a buffer the next call
    // overwrites, so it is interned before anything else runs.
    const char* id = GetEventID();
    const NameString eventId(id != nullptr && id[0] != '\0' ? id : DravonStoryEventConfig::kDefaultEventId);
    const NameString group(GetEventGroup());
    // The result replaces the old pointer even when it is null, so a failed lookup drops an
    // earlier configuration. Run this again after a change to the group, type or id. The entry
    // does not own what it points to.
    m_configEntry = GetDravonStoryEventConfig().FindEntry(group, eventId.c_str());
}
// ---- End of configuration answers ----

// ---- Characters ----
SimpleGUID DravonDiaryEntry::GetDwellerGuid(const SimpleGUID& viewer) const
{
    (void)viewer;
    return m_dwellerGuid;
}

bool DravonDiaryEntry::IsAboutKid() const
{
    const DravonPersonalInfo* record = GetDravonDiary().FindCharacterRecordByGUID(m_dwellerGuid);
    return record != nullptr && record->m_isKid;
}

bool DravonDiaryEntry::IsAboutProtector() const
{
    const DravonPersonalInfo* record = GetDravonDiary().FindCharacterRecordByGUID(m_dwellerGuid);
    // A protector is a character whose record names a child; a missing record counts as no
    // protector.
    return record != nullptr && !record->m_childGUID.IsNull();
}

bool DravonDiaryEntry::IsKidByName(const NameString& name) const
{
    const DravonPersonalInfo* record = GetDravonDiary().FindCharacterRecordByName(name);
    return record != nullptr && record->m_isKid;
}

bool DravonDiaryEntry::HasChildByName(const NameString& name) const
{
    const DravonPersonalInfo* record = GetDravonDiary().FindCharacterRecordByName(name);
    return record != nullptr && !record->m_childGUID.IsNull();
}
// ---- End of characters ----

const char* DravonDiaryEntry::GetEventGroup() const
{
    const u32 type = GetEntryType();
    // Type 4 in the timeline "ZK_Story1" gives "ZK_1_DwellerDied"; type 4 in another timeline, or
    // another type in this one, takes its name from the table. ResolveConfigEntry and
    // GetMeanDepressionModifier both ask here, so texts and emotions are looked up under the same
    // group.
    if (type == kDiaryEntryBaseDwellerDiedType &&
        GetDravonGlobalState().GetGameSetup().GetTimelineDefinitionName() ==
            NameString(kDiaryEntryBaseStoryTimeline))
    {
        return kDiaryEntryBaseStoryDwellerDied;
    }
    return GetDravonDiaryEntryTypeName(type);
}

bool DravonDiaryEntry::HasDayLogText() const
{
    Dynarray<unichar> scratch;
    WriteDayLogTitle(scratch);
    if (!scratch.IsEmpty())
        return true;
    // Reached only while `scratch` is still empty, so the title cannot be mistaken for text.
    WriteDayLogText(scratch);
    return !scratch.IsEmpty();
}

bool DravonDiaryEntry::HasEndLogText() const
{
    if ((m_flags & DRAVON_DIARYFLAG_DISABLED) != 0)
        return false;
    Dynarray<unichar> scratch;
    WriteEndLogTitle(scratch);
    if (!scratch.IsEmpty())
        return true;
    WriteEndLogText(scratch);
    return !scratch.IsEmpty();
}

float DravonDiaryEntry::GetMeanDepressionModifier() const
{
    const char* id = GetEventID();
    // Interned before GetEventGroup runs, since the id may lie in a shared buffer. An empty id
    // stays empty here, whereas ResolveConfigEntry turns it into the default id.
    const NameString eventId(id != nullptr ? id : "");
    const DravonEmotionalEventData* data =
        GetDravonEmotionalInfluenceConfig().FindEventData(NameString(GetEventGroup()), eventId);
    if (data == nullptr)
        return 0.0f;
    // Each value weighs the same, whichever list holds it: owner values -2 and -4 with one other
    // value 3 give -3 / 3 = -1, not the 0 that averaging the two lists' means would give. The zero
    // check that follows keeps the division valid.
    const i32 count = data->m_ownerDepressionModifier.Size() + data->m_othersDepressionModifier.Size();
    if (count == 0)
        return 0.0f;
    float sum = 0.0f;
    for (const auto& value : data->m_ownerDepressionModifier)
        sum += value.m_depressionModifier;
    for (const auto& value : data->m_othersDepressionModifier)
        sum += value.m_depressionModifier;
    return sum / static_cast<float>(count);
}

bool IsDiaryEntryEarlier(const DravonDiaryEntry& a, const DravonDiaryEntry& b)
{
    // The time counts only within one day: day 3 at 23:00 comes before day 4 at 01:00.
    if (a.m_day != b.m_day)
        return a.m_day < b.m_day;
    return IsEarlier(a.m_time, b.m_time);
}
