#include "core/log/GameConsole.h"
#include "game/characters/DravonAreWeFriendsQuery.h"
#include "game/characters/DravonEmotionalComponent.h"
#include "game/characters/DravonEmotionalEventData.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonRelationQueries.h"
#include "game/characters/DravonStoryEventSpeech.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/story/entries/DravonDiaryEntryShelterAttacked.h"
#include "localization/StringManager.h"

#include <algorithm>

namespace EmotionalSpeeches
{
const char* const kMoraleParameter = "Morale";
constexpr u32 kShelterAttackedKind = 9;

// The shown name of `record` and its zero, onto the comment's name list:
// the custom name when set, else the text of its localised name key (the
// personality's "<directory>/<Name>"), else what the record's own display
// name gives (the text of the Name key).
void AppendShownName(const DravonPersonalInfo& record, DynarraySafe<unichar>& names)
{
    if (record.m_customName.IsEmpty() && !record.m_localizedName.IsEmpty() && g_stringManager != nullptr)
    {
        if (const unichar* text = g_stringManager->GetString(record.m_localizedName.c_str(), LanguageID(), true, true))
        {
            for (const unichar* unit = text; *unit != 0; ++unit)
                names.Add(*unit);
            names.Add(0);
            return;
        }
    }
    Dynarray<unichar> shown;
    record.AppendDisplayName(shown);
    for (i32 i = 0; i < shown.Size(); ++i)
        names.Add(shown[i]);
}

// The dweller of the running scene whose entity GUID is `guid`, or null.
DravonGameEntity* FindSceneDweller(const SimpleGUID& guid)
{
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr || guid.IsNull())
        return nullptr;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        DravonGameEntity* dweller = scene->GetDweller(i);
        if (dweller != nullptr && dweller->GetGUID() == guid)
            return dweller;
    }
    return nullptr;
}
} // namespace EmotionalSpeeches

bool DravonEmotionalComponent::SharesGroupTagWith(const DravonPersonalInfo& other) const
{
    DravonPersonalInfo own;
    if (DravonComponentHost* host = GetHost())
        host->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO, &own, false);
    for (i32 i = 0; i < own.m_groupTags.Size(); ++i)
    {
        for (i32 j = 0; j < other.m_groupTags.Size(); ++j)
        {
            if (own.m_groupTags[i].EqualsNoCase(other.m_groupTags[j]))
                return true;
        }
    }
    return false;
}

NameString DravonEmotionalComponent::PickStoryEventText(bool subject, const DravonDiaryEntry& entry) const
{
    const DravonItemEntity* item = GetItemEntity();
    const i32 level = item != nullptr ? item->GetParameterLevelOfName(NameString(EmotionalSpeeches::kMoraleParameter)) : 0;
    // A character without a morale level has no text of any level.
    if (level < 0)
        return NameString();
    const u32 moraleLevel = static_cast<u32>(level);
    const DravonGameEntity* dweller = GetEntity();
    const DravonEmotionalInfluenceConfig& influence = GetDravonEmotionalInfluenceConfig();
    if (entry.GetEntryType() == EmotionalSpeeches::kShelterAttackedKind)
    {
        // A stamp of the kind carries no loss: it weighs as a loss of 0.
        const auto* raid = dynamic_cast<const DravonDiaryEntryShelterAttacked*>(&entry);
        const float loss = raid != nullptr ? raid->m_loss : 0.0f;
        Dynarray<const DravonEmotionalEventData*> group;
        influence.CollectEventsOfGroup(NameString(entry.GetEventGroup()), group);
        for (i32 i = 0; i < group.Size(); ++i)
        {
            const auto* attack = dynamic_cast<const DravonEmotionalEventShelterAttackData*>(group[i]);
            if (attack == nullptr || !attack->HoldsLoss(loss))
                continue;
            const NameString text = attack->PickText(subject, moraleLevel, dweller);
            if (!text.IsEmpty())
                return text;
        }
        return NameString();
    }
    const DravonEmotionalEventData* definition =
        influence.FindEventData(NameString(entry.GetEventGroup()), NameString(entry.GetEventID()));
    return definition != nullptr ? definition->PickText(subject, moraleLevel, dweller) : NameString();
}

void DravonEmotionalComponent::CollectStoryEventSpeeches(DynarraySafe<DravonStoryEventSpeech>& speeches)
{
    GameConsole::PrintWarningMessage(2, "[DIARY] Speeches");
    DravonGameEntity* self = GetEntity();
    if (self == nullptr)
        return;
    // Entries name their character by its entity's GUID.
    const SimpleGUID& own = self->GetGUID();
    const u32 today = GetDravonGlobalState().GetCurrentDay();
    DynarraySafe<const DravonDiaryEntry*> entries;
    // Before the first day everything the diary holds from day 0 on counts.
    GetDravonDiary().GetEntriesSince(today > 0 ? today - 1 : 0, GetDravonCurrentDateTime().m_time, entries,
                                     DRAVON_DIARYFLAG_COMMENTDISABLED, false, false);
    const DravonDiary& diary = GetDravonDiary();
    for (i32 i = 0; i < entries.Size(); ++i)
    {
        const DravonDiaryEntry& entry = *entries[i];
        const bool subject = !own.IsNull() && entry.m_dwellerGuid == own;
        const NameString text = PickStoryEventText(subject, entry);
        if (text.IsEmpty())
            continue;
        const i32 slot = speeches.Grow(1, true);
        if (slot < 0)
            return;
        DravonStoryEventSpeech& speech = speeches[slot];
        speech.TextId = text;
        const DravonPersonalInfo* named = diary.FindCharacterRecordByName(entry.m_dwellerName);
        const DravonPersonalInfo* character = diary.FindCharacterRecordByGUID(entry.m_dwellerGuid);

        if (DravonGameEntity* dweller = EmotionalSpeeches::FindSceneDweller(entry.m_dwellerGuid))
        {
            DravonAreWeFriendsQuery friends;
            friends.m_other = dweller;
            friends.m_otherIsMale = speech.IsMale;
            self->SendGameEvent(DRAVON_EVENT_AREWEFRIENDS, &friends, false);
            speech.AreFriends = friends.m_friends;
            speech.IsMale = friends.m_otherIsMale;
            if (named != nullptr)
                EmotionalSpeeches::AppendShownName(*named, speech.CharacterName);
            for (i32 m = 0; m < m_eventsMemory.Size(); ++m)
            {
                if (m_eventsMemory[m].m_eventGUID == entry.m_eventGUID && m_eventsMemory[m].m_depressionModifier != 0.0f)
                    speech.Priority = m_eventsMemory[m].m_depressionModifier;
            }
        }
        else
        {
            if (named != nullptr)
                EmotionalSpeeches::AppendShownName(*named, speech.CharacterName);
            if (character != nullptr)
            {
                speech.IsMale = character->m_isMale;
                if (SharesGroupTagWith(*character))
                    speech.AreFriends = true;
            }
        }

        DravonWasEverProtectorQuery protector;
        protector.characterGUID = entry.m_dwellerGuid;
        self->SendGameEvent(DRAVON_EVENT_WASEVERPROTECTOR, &protector, false);
        const DravonPersonalInfo* relative = character != nullptr ? character : named;
        if (protector.wasProtector && relative != nullptr && !relative->m_localizedProtectorName.IsEmpty() &&
            g_stringManager != nullptr)
        {
            const unichar* relation = g_stringManager->GetGenderedString(
                relative->m_localizedProtectorName.c_str(), relative->m_isMale ? 0u : 1u, 2u,
                g_stringManager->GetCurrentLanguage(), nullptr, true, true);
            if (relation != nullptr)
            {
                for (const unichar* unit = relation; *unit != 0; ++unit)
                    speech.CharacterName.Add(*unit);
                speech.CharacterName.Add(0);
            }
        }
    }
}

void DravonEmotionalComponent::KeepBestStoryEventSpeeches(DynarraySafe<DravonStoryEventSpeech>& speeches,
                                                          i32 maximum)
{
    const i32 keep = std::max(maximum, 0);
    if (speeches.Size() <= keep)
        return;
    std::sort(speeches.begin(), speeches.end(),
              [](const DravonStoryEventSpeech& a, const DravonStoryEventSpeech& b) { return a.Priority > b.Priority; });
    speeches.SetSize(keep);
}
