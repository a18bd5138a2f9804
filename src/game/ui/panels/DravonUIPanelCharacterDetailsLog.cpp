// The biography card's personal log: which of the character's remembered
// diary entries it shows, in which order, and the sentence and read mark of
// each line.
#include "core/random/RandomMWC.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonEmotionalMemoryData.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonRelationQueries.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonDiaryEntryTextVariants.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/story/entries/DravonDiaryTraumaEntries.h"
#include "game/ui/panels/DravonUIPanelCharacterDetails.h"
#include "localization/StringManager.h"
#include "text/StringReplacementContainer.h"
#include "ui/UIElement.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UITextBase.h"
#include "ui/recipes/UIElementPreset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace DravonUIPanelCharacterDetailsLogLocal
{
constexpr const char* kCharacterNameReplacement = "CharacterName";
constexpr const char* kOtherCharacterNameReplacement = "OtherCharacterName";

UITextBase* FindText(UIElement& entry, const char* name)
{
    UIElement* found = entry.FindElementByName(name);
    return found != nullptr && found->IsUITextBase() ? static_cast<UITextBase*>(found) : nullptr;
}

void HideElement(UIElement& entry, const char* name)
{
    if (UIElement* found = entry.FindElementByName(name))
        found->Hide();
}

bool IsKid(const DravonGameEntity& character)
{
    static const NameString s_kidTag(DravonUIPanelCharacterDetails::kKidTag);
    return character.HasTagName(s_kidTag);
}

// The diary's record of the character's child, or null.
const DravonPersonalInfo* ChildRecordOf(DravonGameEntity& character)
{
    SimpleGUID childGUID;
    character.SendGameEvent(DRAVON_EVENT_GETCHILD, &childGUID, false);
    return childGUID.IsNull() ? nullptr : GetDravonDiary().FindCharacterRecordByGUID(childGUID);
}

// The record of the character `entry` is about, as `character` sees it: by
// the entry's GUID for the viewer, else by its character name.
const DravonPersonalInfo* NamedRecordOf(const DravonDiaryEntry& entry, const DravonGameEntity& character)
{
    const DravonDiary& diary = GetDravonDiary();
    if (const DravonPersonalInfo* record =
            diary.FindCharacterRecordByGUID(entry.GetDwellerGuid(character.GetGUID())))
        return record;
    return entry.m_dwellerName.IsEmpty() ? nullptr : diary.FindCharacterRecordByName(entry.m_dwellerName);
}

// The character a log line speaks of, for its second form and its
// "CharacterName"; the story form knows only the entry's own.
const DravonPersonalInfo* RelatedRecordOf(const DravonDiaryEntry& entry, DravonGameEntity& character,
                                          bool storyForm)
{
    if (const DravonPersonalInfo* named = NamedRecordOf(entry, character))
        return named;
    if (storyForm)
        return nullptr;
    if (IsKid(character))
    {
        DravonChildProtectorQuery query;
        character.SendGameEvent(DRAVON_EVENT_GETCHILDPROTECTOR, &query, false);
        const DravonPersonalInfo* protector = GetDravonDiary().FindCharacterRecordByGUID(query.protectorGuid);
        return protector != nullptr && entry.IsAboutCharacter(protector->m_name) ? protector : nullptr;
    }
    return entry.IsAboutKid() ? ChildRecordOf(character) : nullptr;
}

void ToUnits(const unichar* text, Dynarray<unichar>& out)
{
    for (const unichar* unit = text; unit != nullptr && *unit != 0; ++unit)
        out.Add(*unit);
    out.Add(static_cast<unichar>(0));
}

// The related character's shown name, or how `character` calls the child
// it once protected (the record's localised protector name).
void AppendRelatedName(const DravonPersonalInfo& related, DravonGameEntity& character, Dynarray<unichar>& out)
{
    DravonWasEverProtectorQuery protector;
    protector.characterGUID = related.m_characterGUID;
    character.SendGameEvent(DRAVON_EVENT_WASEVERPROTECTOR, &protector, false);
    if (protector.wasProtector && !related.m_localizedProtectorName.IsEmpty() && g_stringManager != nullptr)
    {
        const unichar* relation = g_stringManager->GetGenderedString(
            related.m_localizedProtectorName.c_str(), related.m_isMale ? 0u : 1u, 2u,
            g_stringManager->GetCurrentLanguage(), nullptr, true, true);
        if (relation != nullptr)
        {
            ToUnits(relation, out);
            return;
        }
    }
    related.AppendDisplayName(out);
}

// The trauma effect's second character, shown; empty when unknown.
void AppendOtherName(const DravonDiaryEntry& entry, Dynarray<unichar>& out)
{
    const auto* trauma = dynamic_cast<const DravonDiaryEntryTraumaEffect*>(&entry);
    const DravonPersonalInfo* other =
        trauma != nullptr && !trauma->m_otherDwellerName.IsEmpty()
            ? GetDravonDiary().FindCharacterRecordByName(trauma->m_otherDwellerName)
            : nullptr;
    if (other != nullptr)
        other->AppendDisplayName(out);
    else
        out.Add(static_cast<unichar>(0));
}

struct LogRow
{
    DravonEmotionalMemoryData* record;
    // Its entry's position in the diary; -1 for an entry the diary lost.
    i32 position;
};
} // namespace DravonUIPanelCharacterDetailsLogLocal

void DravonUIPanelCharacterDetails::FillLog(DravonGameEntity& character, const DravonPersonalInfo& info)
{
    using namespace DravonUIPanelCharacterDetailsLogLocal;
    static const NameString s_caredForTag(kCaredForTag);
    if (character.HasTagName(s_caredForTag))
    {
        AddCaredForEntry();
        return;
    }
    DynarraySafe<DravonEmotionalMemoryData>* memory = nullptr;
    character.SendGameEvent(DRAVON_EVENT_GETEVENTSMEMORY, &memory, true);
    if (memory == nullptr)
        return;

    // The records stay in the order the character remembers them; only
    // the card's view of them is sorted, latest diary entry first and lost
    // entries last.
    const DravonDiary& diary = GetDravonDiary();
    std::vector<LogRow> rows;
    rows.reserve(static_cast<size_t>(memory->Size()));
    for (i32 i = 0; i < memory->Size(); ++i)
        rows.push_back({&(*memory)[i], diary.FindEntryIndexByEventGUID((*memory)[i].m_eventGUID)});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const LogRow& a, const LogRow& b) { return a.position > b.position; });

    for (const LogRow& row : rows)
    {
        if (row.position < 0)
            continue;
        const DravonDiaryEntry* entry = diary.FindEntryByEventGUID(row.record->m_eventGUID);
        if (entry == nullptr)
            continue;
        const bool shown = IsShown(character, *entry, *row.record);
        if (entry->GetEntryType() == kHistoryEntryKind)
        {
            const SimpleGUID& own = character.GetGUID();
            const bool aboutSelf = (!own.IsNull() && entry->m_dwellerGuid == own) ||
                                   (!info.m_name.IsEmpty() && entry->IsAboutCharacter(info.m_name));
            if (shown || aboutSelf)
                AddStoryEntry(character, info, *entry, *row.record);
        }
        else if (shown)
        {
            AddLogEntry(character, info, *entry, *row.record);
        }
    }
}

bool DravonUIPanelCharacterDetails::IsShown(DravonGameEntity& character, const DravonDiaryEntry& entry,
                                            const DravonEmotionalMemoryData& record) const
{
    using namespace DravonUIPanelCharacterDetailsLogLocal;
    if (std::fabs(record.m_depressionModifier) >=
        GetDravonEmotionalInfluenceConfig().m_bioLogAbsDepressionValue)
        return true;
    if (record.m_forceInBioLog)
        return true;
    if (!record.m_forceInBioLogChildProtectorRelation)
        return false;
    if (IsKid(character))
        return entry.IsAboutProtector();
    const DravonPersonalInfo* child = ChildRecordOf(character);
    return child != nullptr && entry.IsAboutCharacter(child->m_name);
}

void DravonUIPanelCharacterDetails::AddCaredForEntry()
{
    using namespace DravonUIPanelCharacterDetailsLogLocal;
    UIElement* entry = CreateEntry();
    if (entry == nullptr)
        return;
    if (UITextBase* text = FindText(*entry, kEntryTextName))
        text->SetText("");
    HideElement(*entry, kStoryEntryName);
    HideElement(*entry, kEntryDateName);
    UIElement* layout = m_layout.Get();
    if (layout == nullptr)
    {
        entry->Release();
        return;
    }
    if (entry->IsUILayout())
        static_cast<UILayout*>(entry)->Relayout();
    layout->AddChild(entry);
    entry->ApplyRecipePreset(kReadPreset, true, 0.0f, kUIPresetFlagKeepPosition);
}

void DravonUIPanelCharacterDetails::AddLogEntry(DravonGameEntity& character, const DravonPersonalInfo& info,
                                                const DravonDiaryEntry& entry,
                                                DravonEmotionalMemoryData& record)
{
    if (record.m_usedTextId.IsEmpty())
    {
        DynarraySafe<NameString> candidates;
        SetDiaryEntryText(character, entry, candidates, &record);
        const i32 index = PickUnusedBioLogText(&character, candidates);
        if (index < 0 || index >= candidates.Size())
            return;
        record.m_textId = index;
        record.m_usedTextId = candidates[index];
    }
    UIElement* element = CreateEntry();
    if (element == nullptr)
        return;
    if (!PlaceEntry(*element, character, info, entry, record.m_usedTextId, false))
        return;
    element->ApplyRecipePreset(record.m_readInBioLog ? kReadPreset : kNotReadPreset, true, 0.0f,
                               kUIPresetFlagKeepPosition);
    record.m_readInBioLog = true;
}

void DravonUIPanelCharacterDetails::AddStoryEntry(DravonGameEntity& character, const DravonPersonalInfo& info,
                                                  const DravonDiaryEntry& entry,
                                                  DravonEmotionalMemoryData& record)
{
    // A step of the character's own story: drawn among every text of its
    // stage, and new until the opening that drew it is over. Its TextID
    // stays the stage.
    bool pickedNow = false;
    if (record.m_usedTextId.IsEmpty())
    {
        DynarraySafe<NameString> candidates;
        SetDiaryEntryText(character, entry, candidates, &record);
        if (candidates.IsEmpty())
            return;
        record.m_usedTextId = candidates[static_cast<i32>(RandomMWC() % static_cast<u32>(candidates.Size()))];
        pickedNow = true;
    }
    UIElement* element = CreateEntry();
    if (element == nullptr)
        return;
    if (!PlaceEntry(*element, character, info, entry, record.m_usedTextId, true))
        return;
    element->ApplyRecipePreset(pickedNow ? kNotReadPreset : kReadPreset, true, 0.0f,
                               kUIPresetFlagKeepPosition);
}

UIElement* DravonUIPanelCharacterDetails::CreateEntry() const
{
    return UIElement::CreateElementFromSubRecipe(GetRootElement(), kEntryRecipeName);
}

bool DravonUIPanelCharacterDetails::PlaceEntry(UIElement& element, DravonGameEntity& character,
                                               const DravonPersonalInfo& info, const DravonDiaryEntry& entry,
                                               const NameString& key, bool storyForm)
{
    using namespace DravonUIPanelCharacterDetailsLogLocal;
    UIElement* layout = m_layout.Get();
    if (layout == nullptr)
    {
        element.Release();
        return false;
    }
    if (UITextBase* text = FindText(element, kEntryTextName))
    {
        StringReplacementContainer replacements;
        Dynarray<unichar> name;
        const DravonPersonalInfo* related = RelatedRecordOf(entry, character, storyForm);
        if (related != nullptr)
        {
            text->SetTextFormSecondary(related->m_isMale ? 0u : 1u);
            AppendRelatedName(*related, character, name);
        }
        else
        {
            name.Add(static_cast<unichar>(0));
        }
        replacements.AddUnicharPtr(kCharacterNameReplacement, name.Data);
        if (!storyForm && entry.GetEntryType() == kTraumaEntryKind)
        {
            Dynarray<unichar> other;
            AppendOtherName(entry, other);
            replacements.AddUnicharPtr(kOtherCharacterNameReplacement, other.Data);
        }
        text->SetReplacementContainer(&replacements);
        text->SetTextFormPrimary(info.m_isMale ? 0u : 1u);
        text->SetLocalizedText(key.c_str());
    }
    if (UITextBase* date = FindText(element, kEntryDateName))
    {
        char day[16];
        std::snprintf(day, sizeof(day), " %d", static_cast<int>(entry.m_day));
        date->AppendText(day);
    }
    if (!storyForm)
        HideElement(element, kStoryEntryName);
    if (element.IsUILayout())
        static_cast<UILayout&>(element).Relayout();
    layout->AddChild(&element);
    return true;
}
