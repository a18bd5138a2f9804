#include "core/random/RandomMWC.h"
#include "game/characters/DravonBioLogRecords.h"
#include "game/characters/DravonEmotionalComponent.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/content/DravonGameSetup.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonTimeline.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonDiaryEntryTextVariants.h"
#include "game/story/entries/DravonDiaryEntry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace EmotionalHistory
{
// The diary kind of a biography stamp.
constexpr u32 kHistoryStampKind = 18;
// The first story's run keeps its biographies where they stand.
const char* const kFrozenHistoryStory = "ZK_Story1";
// Only characters who are there from the war's first days get a schedule.
constexpr u32 kLastScheduleDay = 1;

bool IsHistoryFrozen()
{
    return GetDravonGlobalState().GetGameSetup().GetTimelineName() == NameString(kFrozenHistoryStory);
}

bool ContainsText(const DynarraySafe<NameString>& texts, const NameString& text)
{
    for (i32 i = 0; i < texts.Size(); ++i)
    {
        if (texts[i] == text)
            return true;
    }
    return false;
}
} // namespace EmotionalHistory

const DravonBioLogSettingsEntry* DravonEmotionalComponent::FindBioLogSettings() const
{
    DravonPersonalInfo info;
    GetPersonalInfo(info);
    const DynarraySafe<DravonBioLogSettingsEntry>& settings = GetDravonEmotionalInfluenceConfig().m_bioLogSettings;
    for (i32 i = 0; i < settings.Size(); ++i)
    {
        if (settings[i].m_dwellerId == info.m_bioLogID)
            return &settings[i];
    }
    return nullptr;
}

void DravonEmotionalComponent::InitHistoryUpdate()
{
    if (m_remainingDaysToUpdateHistory != -1 || m_updateHistoryDaysInterval != -1)
    {
        m_remainingDaysToUpdateHistory = m_updateHistoryDaysInterval;
        return;
    }
    const DravonGlobalState& campaign = GetDravonGlobalState();
    const u32 today = campaign.GetCurrentDay();
    if (today > EmotionalHistory::kLastScheduleDay)
        return;
    const DravonBioLogSettingsEntry* settings = FindBioLogSettings();
    if (settings == nullptr)
        return;
    const u32 tiers = static_cast<u32>(settings->m_dwellerHistory.Size() > 1 ? settings->m_dwellerHistory.Size() : 1);
    const u32 warEnd = campaign.GetGameSetup().GetTimeline().m_warDurationInDays;
    // A war that ends before today leaves no days to share out (rather than
    // the unsigned difference wrapping round to a schedule of ages).
    const u32 days = warEnd > today ? warEnd - today : 0u;
    const u32 interval = std::min(days / tiers, static_cast<u32>(std::numeric_limits<i32>::max()));
    m_updateHistoryDaysInterval = static_cast<i32>(interval);
    m_remainingDaysToUpdateHistory = static_cast<i32>(RandomMWC() % std::max(interval, 1u) + 1u);
}

void DravonEmotionalComponent::AdvanceHistory()
{
    if (EmotionalHistory::IsHistoryFrozen())
        return;
    if (m_updateHistoryDaysInterval >= 0)
        m_remainingDaysToUpdateHistory -= 1;
    if (m_remainingDaysToUpdateHistory >= 0 || m_updateHistoryDaysInterval <= 0)
        return;
    const DravonBioLogSettingsEntry* settings = FindBioLogSettings();
    // The last tier ends the schedule; so does a tier beyond the list (a
    // biography of no tiers, or a saved schedule that meets a configuration
    // with fewer tiers or none for the character), which has nothing left to
    // tell.
    if (settings == nullptr || settings->m_dwellerHistory.Size() <= m_historyTier + 1)
    {
        m_remainingDaysToUpdateHistory = -1;
        m_updateHistoryDaysInterval = -1;
        return;
    }
    GetDravonDiary().LogStamp(GetEntity(), EmotionalHistory::kHistoryStampKind, 0);
    InitHistoryUpdate();
    m_historyTier += 1;
}

void DravonEmotionalComponent::UpdateBioIndicator(bool isHistory, const DravonDiaryEntry& entry)
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    // Entries name their character by its entity's GUID.
    const SimpleGUID& own = entity->GetGUID();
    if (isHistory && !own.IsNull() && entry.m_dwellerGuid == own)
    {
        DynarraySafe<NameString> texts;
        const DravonEmotionalMemoryData* newest = m_eventsMemory.IsEmpty() ? nullptr : &m_eventsMemory.Last();
        SetDiaryEntryText(*entity, entry, texts, newest);
        if (!texts.IsEmpty())
            m_newInfoInBio = true;
        return;
    }

    const float change = ComputeDepressionChange(entry);
    if (std::fabs(change) <= GetDravonEmotionalInfluenceConfig().m_bioLogAbsDepressionValue &&
        !entry.IsForcedInBioLog())
    {
        if (!entry.IsForcedInBioLogForChildProtectorRelation())
            return;
        bool relation = false;
        if (IsKid())
        {
            relation = entry.IsAboutProtector();
        }
        else
        {
            SimpleGUID childGUID;
            entity->SendGameEvent(DRAVON_EVENT_GETCHILD, &childGUID, false);
            const DravonPersonalInfo* child =
                childGUID.IsNull() ? nullptr : GetDravonDiary().FindCharacterRecordByGUID(childGUID);
            if (child == nullptr)
                return;
            relation = entry.IsAboutCharacter(child->m_name);
        }
        if (!relation)
            return;
    }

    DynarraySafe<NameString> texts;
    SetDiaryEntryText(*entity, entry, texts, nullptr);
    DynarraySafe<NameString> used;
    entity->SendGameEvent(DRAVON_EVENT_GETUSEDBIOLOGTEXTS, &used, false);
    for (i32 i = 0; i < texts.Size(); ++i)
    {
        if (!EmotionalHistory::ContainsText(used, texts[i]))
        {
            m_newInfoInBio = true;
            return;
        }
    }
}
