#include "game/characters/DravonBioLogRecords.h"

#include "game/characters/DravonEmotionRecordFlags.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonTraumaInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/story/DravonDiary.h"

static const RTTIRegistration<DravonBioLogRequiredEventsEntry> s_bioLogRequiredEventsRegistration;
static const RTTIRegistration<DravonBioLogDwellerHistoryEntry> s_bioLogDwellerHistoryEntryRegistration;
static const RTTIRegistration<DravonBioLogDwellerHistory> s_bioLogDwellerHistoryRegistration;
static const RTTIRegistration<DravonBioLogSettingsEntry> s_bioLogSettingsEntryRegistration;

namespace
{
// Diary entries flagged so are left out of the biography.
constexpr u32 kBioLogHiddenEntryFlag = 0x8;

bool BioLogTextEqualsNoCase(const char* text, const NameString& name)
{
    // An entry without an event id answers null.
    if (text == nullptr)
        text = "";
    const char* other = name.c_str();
    for (; *text != '\0' && *other != '\0'; ++text, ++other)
    {
        char a = *text;
        char b = *other;
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = static_cast<char>(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return *text == *other;
}
} // namespace

void DravonBioLogRequiredEventsEntry::RegisterRTTI(RTTIClassBuilder<DravonBioLogRequiredEventsEntry>& builder)
{
    using R = DravonBioLogRequiredEventsEntry;
    builder.Add("EventID", &R::m_eventId, kEmotionKeyFieldFlags);
    builder.Add("EventSubID", &R::m_eventSubId);
    builder.Add("EventHero", &R::m_eventHero);
    builder.Add("InvertCondition", &R::m_invertCondition, 0,
                "When set, the condition is that the event did not happen");
    builder.Add("TraumaLimit", &R::m_traumaLimit);
}

bool DravonBioLogRequiredEventsEntry::IsSatisfied(DravonGameEntity* dweller) const
{
    if (m_eventId.IsEmpty())
    {
        if (m_traumaLimit < 0 || dweller == nullptr)
            return false;
        DravonTraumaInfo trauma;
        dweller->SendGameEvent(DRAVON_GET_TRAUMAINFO, &trauma, false);
        return trauma.traumaValue <= static_cast<float>(m_traumaLimit);
    }

    NameString heroName;
    if (m_eventHero && dweller != nullptr)
    {
        DravonPersonalInfo info;
        dweller->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
        heroName = info.m_name;
    }
    // Every entry since day 0, newest first.
    const DynarrayOfPointers<DravonDiaryEntry>& entries = GetDravonDiary().GetEntries();
    for (i32 i = entries.Size() - 1; i >= 0; --i)
    {
        if (entries[i] == nullptr)
            continue;
        const DravonDiaryEntry& entry = *entries[i];
        if ((entry.m_flags & kBioLogHiddenEntryFlag) != 0)
            continue;
        if (!BioLogTextEqualsNoCase(entry.GetEventGroup(), m_eventId))
            continue;
        if (!m_eventSubId.IsEmpty() && !BioLogTextEqualsNoCase(entry.GetEventID(), m_eventSubId))
            continue;
        // A hero nobody names (no dweller) is never the entry's character.
        if (m_eventHero && (heroName.IsEmpty() || !(entry.m_dwellerName == heroName)))
            continue;
        return !m_invertCondition;
    }
    return m_invertCondition;
}

void DravonBioLogDwellerHistoryEntry::RegisterRTTI(RTTIClassBuilder<DravonBioLogDwellerHistoryEntry>& builder)
{
    builder.Add("Text", &DravonBioLogDwellerHistoryEntry::m_text);
    builder.Add("RequiredEvents", &DravonBioLogDwellerHistoryEntry::m_requiredEvents,
                kEmotionRecordListFlags);
}

DravonBioLogDwellerHistoryEntry&
DravonBioLogDwellerHistoryEntry::operator=(const DravonBioLogDwellerHistoryEntry& other)
{
    if (this != &other)
    {
        m_text = other.m_text;
        m_requiredEvents.Assign(other.m_requiredEvents);
    }
    return *this;
}

bool DravonBioLogDwellerHistoryEntry::IsEarnedBy(DravonGameEntity* dweller) const
{
    for (const DravonBioLogRequiredEventsEntry& required : m_requiredEvents)
    {
        if (!required.IsSatisfied(dweller))
            return false;
    }
    return true;
}

void DravonBioLogDwellerHistory::RegisterRTTI(RTTIClassBuilder<DravonBioLogDwellerHistory>& builder)
{
    builder.Add("DwellerHistoryEntries", &DravonBioLogDwellerHistory::m_dwellerHistoryEntries,
                kEmotionRecordListFlags);
}

DravonBioLogDwellerHistory& DravonBioLogDwellerHistory::operator=(const DravonBioLogDwellerHistory& other)
{
    if (this != &other)
        m_dwellerHistoryEntries.Assign(other.m_dwellerHistoryEntries);
    return *this;
}

void DravonBioLogSettingsEntry::RegisterRTTI(RTTIClassBuilder<DravonBioLogSettingsEntry>& builder)
{
    using S = DravonBioLogSettingsEntry;
    builder.Add("DwellerID", &S::m_dwellerId, kEmotionKeyFieldFlags);
    builder.Add("EndLogDeathLocalizedText", &S::m_endLogDeathLocalizedText);
    builder.Add("EndLogSuicideLocalizedText", &S::m_endLogSuicideLocalizedText);
    builder.Add("EndLogLeftLocalizedText", &S::m_endLogLeftLocalizedText);
    builder.Add("EndLogChildLeftLocalizedText", &S::m_endLogChildLeftLocalizedText);
    builder.Add("DwellerHistory", &S::m_dwellerHistory, kEmotionRecordListFlags);
}

DravonBioLogSettingsEntry& DravonBioLogSettingsEntry::operator=(const DravonBioLogSettingsEntry& other)
{
    if (this != &other)
    {
        m_dwellerId = other.m_dwellerId;
        m_endLogDeathLocalizedText = other.m_endLogDeathLocalizedText;
        m_endLogSuicideLocalizedText = other.m_endLogSuicideLocalizedText;
        m_endLogLeftLocalizedText = other.m_endLogLeftLocalizedText;
        m_endLogChildLeftLocalizedText = other.m_endLogChildLeftLocalizedText;
        m_dwellerHistory.Assign(other.m_dwellerHistory);
    }
    return *this;
}

void DravonBioLogSettingsEntry::CollectHistoryTexts(DravonGameEntity* dweller,
                                                    DynarraySafe<NameString>& texts, i32 tier) const
{
    const i32 first = tier < 0 ? 0 : tier;
    const i32 last = tier < 0 ? m_dwellerHistory.Size() - 1 : tier;
    for (i32 examined = first; examined <= last && examined < m_dwellerHistory.Size(); ++examined)
    {
        for (const DravonBioLogDwellerHistoryEntry& entry :
             m_dwellerHistory[examined].m_dwellerHistoryEntries)
        {
            if (entry.IsEarnedBy(dweller))
            {
                texts.Add(entry.m_text);
                break;
            }
        }
    }
}
