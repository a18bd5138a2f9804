#include "core/log/GameConsole.h"
#include "game/characters/DravonEmotionalComponent.h"
#include "game/characters/DravonEmotionalComponentConfig.h"
#include "game/characters/DravonEmotionalEventData.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/story/entries/DravonDiaryEntryShelterAttacked.h"

#include <algorithm>
#include <cmath>

namespace
{
const char* const kEmotionDepressedParameter = "Depressed";
const char* const kEmotionMoraleParameter = "Morale";
const char* const kEmotionKidTag = "Kid";
const char* const kEmotionShelterAttackedGroup = "ShelterAttacked";
// Diary kinds the emotions tell apart.
constexpr u32 kEmotionDwellerDiedKind = 4;
constexpr u32 kEmotionShelterAttackedKind = 9;
constexpr u32 kEmotionDwellerHistoryKind = 18;
constexpr u32 kEmotionForceCheerUpKind = 23;
constexpr u32 kEmotionZoneDwellerDiedKind = 46;
// What a kid whose protector died starts from.
constexpr float kEmotionOrphanedKidDepression = 45.0f;
// Where a force cheer-up puts depression without a fourth morale row.
constexpr float kEmotionCheerUpFallback = 100.0f;
// Flag value of the anger diary entry.
constexpr u32 kEmotionAngryEntryFlags = 4;
} // namespace

void DravonEmotionalComponent::UpdateMorale(float change, bool report)
{
    DravonItemEntity* item = GetItemEntity();
    if (item == nullptr)
        return;
    const NameString depressed(kEmotionDepressedParameter);
    const NameString morale(kEmotionMoraleParameter);
    const float value = item->GetParameterValue(depressed) + change;
    item->SetParameterValue(depressed, value);
    item->SolveParameterDependency(false);

    i32 level = item->GetParameterLevelOfName(morale);
    const DynarraySafe<DravonMoraleConfig>& rows = Settings().m_moraleConfig;
    for (i32 i = rows.Size() - 1; i >= 0; --i)
    {
        if (!(value > rows[i].m_depressedValue))
            level = static_cast<i32>(rows[i].m_moraleLevel);
    }
    item->SetParameterLevel(morale, level);
    item->SolveParameterDependency(false);
    const i32 reached = item->GetParameterLevelOfName(morale);
    if (report && reached > m_pastMoraleLevel)
    {
        m_pastMoraleLevel = reached;
        GetDravonDiary().LogDwellerMorale(GetEntity(), static_cast<u32>(reached));
    }
}

float DravonEmotionalComponent::ComputeDepressionChange(const DravonDiaryEntry& entry) const
{
    DravonPersonalInfo info;
    GetPersonalInfo(info);
    // A character nobody gave personal information answers the unfilled
    // name, which every such character shares: it is nobody's identity, so
    // an entry about it is nobody's own event.
    const bool owner = !entry.m_dwellerName.IsEmpty() && entry.m_dwellerName == info.m_name &&
                       entry.m_dwellerName != NameString(DravonPersonalInfo::kUnfilledName);

    const DravonEmotionalInfluenceConfig& influence = GetDravonEmotionalInfluenceConfig();
    const DravonEmotionalEventData* definition = nullptr;
    if (entry.GetEntryType() == kEmotionShelterAttackedKind)
    {
        // A stamp of the kind carries no loss: it weighs as a loss of 0.
        const auto* raid = dynamic_cast<const DravonDiaryEntryShelterAttacked*>(&entry);
        const float loss = raid != nullptr ? raid->m_loss : 0.0f;
        Dynarray<const DravonEmotionalEventData*> group;
        influence.CollectEventsOfGroup(NameString(kEmotionShelterAttackedGroup), group);
        for (i32 i = 0; i < group.Size() && definition == nullptr; ++i)
        {
            const auto* attack = dynamic_cast<const DravonEmotionalEventShelterAttackData*>(group[i]);
            if (attack != nullptr && attack->HoldsLoss(loss))
                definition = attack;
        }
    }
    else
    {
        definition = influence.FindEventData(NameString(entry.GetEventGroup()), NameString(entry.GetEventID()));
    }
    if (definition == nullptr)
        return 0.0f;

    const float base =
        owner ? definition->m_defaultOwnerDepressionModifier : definition->m_defaultOthersDepressionModifier;
    const DynarraySafe<DravonPsycheValue>& list =
        owner ? definition->m_ownerDepressionModifier : definition->m_othersDepressionModifier;
    const DravonEmotionalComponentConfig& settings = Settings();
    const bool kid = IsKid();
    const NameString modifier = m_traumatised && !kid ? settings.m_psycheTagModifier : NameString();
    float factor = 1.0f;
    if (!owner && kid && entry.IsAboutProtector())
        factor = influence.m_childSpectatorProtectorHeroEmoInfluenceMultiplier;

    const DravonPsycheValue* row = nullptr;
    for (i32 i = 0; i < list.Size() && row == nullptr; ++i)
    {
        if (list[i].m_psycheTag == settings.m_psycheTag && list[i].m_psycheTagModifier == modifier)
            row = &list[i];
    }
    for (i32 i = 0; i < list.Size() && row == nullptr; ++i)
    {
        if (list[i].m_psycheTag == settings.m_psycheTag && list[i].m_psycheTagModifier.IsEmpty())
            row = &list[i];
    }
    if (row == nullptr)
        return base;
    return std::floor(factor * row->m_depressionModifier + 0.5f);
}

bool DravonEmotionalComponent::RemembersEvent(const SimpleGUID& guid) const
{
    for (i32 i = 0; i < m_eventsMemory.Size(); ++i)
    {
        if (m_eventsMemory[i].m_eventGUID == guid)
            return true;
    }
    return false;
}

void DravonEmotionalComponent::ProcessEmotionalEvent(const DravonDiaryEntry& entry)
{
    if ((entry.m_flags & DRAVON_DIARYFLAG_DISABLED) != 0 || RemembersEvent(entry.m_eventGUID))
        return;
    DravonPersonalInfo info;
    GetPersonalInfo(info);
    GameConsole::PrintMessage(0, 0, "Processing Emotions Event: Dweller: %s GroupID: %s EventID: %s",
                              info.m_name.c_str(), entry.GetEventGroup(),
                              entry.GetEventID() != nullptr ? entry.GetEventID() : "");
    const float change = ComputeDepressionChange(entry);
    if ((entry.m_flags & DRAVON_DIARYFLAG_COMMENTDISABLED) == 0)
    {
        DravonEmotionalMemoryData memory;
        memory.m_eventGUID = entry.m_eventGUID;
        memory.m_depressionModifier = change;
        memory.m_textId = entry.GetEntryType() == kEmotionDwellerHistoryKind ? m_historyTier : -1;
        memory.m_forceInBioLog = entry.IsForcedInBioLog();
        memory.m_forceInBioLogChildProtectorRelation = entry.IsForcedInBioLogForChildProtectorRelation();
        m_eventsMemory.Add(memory);
        UpdateBioIndicator(entry.GetEntryType() == kEmotionDwellerHistoryKind, entry);
    }
    if (change != 0.0f)
    {
        if (GetDravonEmotionalInfluenceConfig().GetImpactLevel(change) > 0)
        {
            m_traumaValue += change;
            if (m_traumaValue > Settings().m_traumaThreshold)
                m_traumatised = true;
        }
        if (m_cheerUpOverride && change > 0.0f)
            return;
        const bool protectorDied =
            entry.GetEntryType() == kEmotionDwellerDiedKind || entry.GetEntryType() == kEmotionZoneDwellerDiedKind;
        if (protectorDied && IsKid() && entry.IsAboutProtector())
        {
            if (DravonItemEntity* item = GetItemEntity())
                item->SetParameterValue(NameString(kEmotionDepressedParameter), kEmotionOrphanedKidDepression);
        }
        UpdateMorale(change, false);
    }
    else if (m_eventsMemory.Size() == 1)
    {
        UpdateMorale(0.0f, false);
    }
}

void DravonEmotionalComponent::ProcessDiaryEvents(bool scavenge)
{
    DravonPersonalInfo info;
    GetPersonalInfo(info);
    GameConsole::PrintWarningMessage(2, "[DIARY] Emotional component %sevents FOR %s", scavenge ? "SCAVENGE " : "",
                                     info.m_name.c_str());
    const u32 today = GetDravonCurrentDay();
    const u32 endHour = std::min(GetDravonMainParams().m_dayEndHour, 24u);
    DynarraySafe<const DravonDiaryEntry*> entries;
    const u32 mask = scavenge ? 0u : DRAVON_DIARYFLAG_SCAVENGE;
    // Before the first day everything the diary holds from day 0 on is
    // the night's.
    GetDravonDiary().GetEntriesSince(today > 0 ? today - 1 : 0, DravonTime(endHour, 0), entries, mask, false,
                                     false);

    for (i32 i = 0; i < entries.Size(); ++i)
    {
        const DravonDiaryEntry& entry = *entries[i];
        if (entry.GetEntryType() == kEmotionForceCheerUpKind && !info.m_characterGUID.IsNull() &&
            entry.m_dwellerGuid == info.m_characterGUID)
        {
            m_cheerUpOverride = true;
            const DynarraySafe<DravonMoraleConfig>& rows = Settings().m_moraleConfig;
            const float value = rows.Size() >= 4 ? rows[3].m_depressedValue - 5.0f : kEmotionCheerUpFallback;
            if (DravonItemEntity* item = GetItemEntity())
                item->SetParameterValue(NameString(kEmotionDepressedParameter), value);
            break;
        }
    }
    for (i32 i = 0; i < entries.Size(); ++i)
    {
        const bool fromScavenge = (entries[i]->m_flags & DRAVON_DIARYFLAG_SCAVENGE) != 0;
        if (fromScavenge == scavenge)
            ProcessEmotionalEvent(*entries[i]);
    }
    m_cheerUpOverride = false;
}

void DravonEmotionalComponent::AddAngryPoints(u32 points)
{
    const DravonEmotionalInfluenceConfig& influence = GetDravonEmotionalInfluenceConfig();
    m_angryPoints += points;
    AngerFade fade;
    fade.daysLeft = static_cast<i32>(influence.m_fadeAngryPointAfter);
    fade.points = points;
    m_angerFadeList.Add(fade);
    if (m_angryPoints >= influence.m_angryPointLimit)
        GetDravonDiary().LogDwellerAngry(GetEntity(), DynarraySafe<DravonSimpleItemListEntry>(), false,
                                          kEmotionAngryEntryFlags);
}

void DravonEmotionalComponent::FadeAngryPoints()
{
    for (i32 i = 0; i < m_angerFadeList.Size(); ++i)
    {
        AngerFade& fade = m_angerFadeList[i];
        fade.daysLeft -= 1;
        if (fade.daysLeft == 0)
        {
            // Points faded never take the anger below zero.
            m_angryPoints = fade.points > m_angryPoints ? 0u : m_angryPoints - fade.points;
            m_angerFadeList.RemoveAt(i);
            return;
        }
    }
}
