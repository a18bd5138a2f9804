// The end log's character summary: one module per character ending, with
// the dweller's portrait and its one sentence.
#include "game/ui/menus/DravonUIPanelEndLog.h"

#include "core/random/RandomMWC.h"
#include "game/characters/DravonBioLogRecords.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryTraumaEntries.h"
#include "text/StringReplacementContainer.h"
#include "ui/UIElement.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

#include <cstring>

namespace DravonUIPanelEndLogSummaryFile
{
// How far each module's content is pushed sideways: a draw modulo the
// range, plus the least value, left for even modules and right for odd.
constexpr u32 kShiftRange = 50;
// A remainder of 0 to 49 plus this gives a shift of 10 to 59 units.
constexpr u32 kShiftLeast = 10;

constexpr const char* kSuicide = "Suicide";
constexpr const char* kLeftShelter = "LeftShelter";
constexpr const char* kLeftAndRobbedShelter = "LeftAndRobbedShelter";
constexpr const char* kChildLeft = "ChildLeft";
constexpr const char* kProtectorLeft = "ProtectorLeft";

// A null name matches nothing, so callers can pass the result of TraumaName on without testing it
// first.
bool Is(const char* name, const char* expected)
{
    return name != nullptr && std::strcmp(name, expected) == 0;
}

// The trauma effect's name of a trauma entry (either kind), or null for
// other entries.
const char* TraumaName(const DravonDiaryEntry& entry)
{
    if (dynamic_cast<const DravonDiaryEntryTraumaEffect*>(&entry) != nullptr ||
        dynamic_cast<const DravonDiaryEntryTraumaDwellerLeftShelter*>(&entry) != nullptr)
    {
        // A trauma entry without an event name yields an empty string, because null is kept for
        // entries that are no trauma. ShowsDeadPortrait relies on the difference: the empty name
        // is no departure and so counts as dead.
        const char* name = entry.GetEventID();
        return name != nullptr ? name : "";
    }
    return nullptr;
}

bool IsDeparture(const char* traumaName)
{
    return Is(traumaName, kLeftShelter) || Is(traumaName, kLeftAndRobbedShelter) ||
           Is(traumaName, kChildLeft) || Is(traumaName, kProtectorLeft);
}

// The diary's record of the dweller the entry is about: by GUID, else by
// name.
const DravonPersonalInfo* RecordOf(const DravonDiaryEntry& entry)
{
    const DravonDiary& diary = GetDravonDiary();
    if (const DravonPersonalInfo* record = diary.FindCharacterRecordByGUID(entry.m_dwellerGuid))
        return record;
    // An entry without a name is not looked up by name, so it cannot match a record whose name is
    // empty too.
    return entry.m_dwellerName.IsEmpty() ? nullptr : diary.FindCharacterRecordByName(entry.m_dwellerName);
}

// The record of the trauma entry's second dweller, or null.
const DravonPersonalInfo* OtherRecordOf(const DravonDiaryEntry& entry)
{
    const auto* trauma = dynamic_cast<const DravonDiaryEntryTraumaEffect*>(&entry);
    // Null covers an entry of another class as well as a trauma with no second dweller;
    // FillSummaryModule then shows an empty name.
    if (trauma == nullptr || trauma->m_otherDwellerName.IsEmpty())
        return nullptr;
    return GetDravonDiary().FindCharacterRecordByName(trauma->m_otherDwellerName);
}

void ShowPortrait(UIElement* element, const DravonPersonalInfo* record, bool dead)
{
    // Without a picture element, a record or a texture name the portrait stays as the recipe made
    // it.
    if (element == nullptr || !element->IsUIPicture() || record == nullptr)
        return;
    auto* portrait = static_cast<UIPicture*>(element);
    const NameString& texture =
        dead ? record->GetPortraitEyesClosedTextureName() : record->m_portraitTextureName;
    if (texture.IsEmpty())
        return;
    portrait->SetTexture(texture.c_str());
    // The same tile data goes with either texture, so the living and the dead portrait have to
    // share one tile layout.
    portrait->SetTextureTileVec(record->GetPortraitTextureTileData());
}
} // namespace DravonUIPanelEndLogSummaryFile

bool DravonUIPanelEndLog::ShowsDeadPortrait(const DravonDiaryEntry& entry)
{
    using namespace DravonUIPanelEndLogSummaryFile;
    if (dynamic_cast<const DravonDiaryEntryDwellerDied*>(&entry) != nullptr)
        return true;
    // "Suicide" gives the dead portrait and "ChildLeft" the living one. An entry that is neither a
    // death nor a trauma has a null name here and also gets the living one.
    const char* trauma = TraumaName(entry);
    return trauma != nullptr && !IsDeparture(trauma);
}

NameString DravonUIPanelEndLog::GetSummaryTextKey(const DravonDiaryEntry& entry,
                                                  const DravonBioLogSettingsEntry& settings)
{
    using namespace DravonUIPanelEndLogSummaryFile;
    if (dynamic_cast<const DravonDiaryEntryDwellerDied*>(&entry) != nullptr)
        return settings.m_endLogDeathLocalizedText;
    if (const char* trauma = TraumaName(entry))
    {
        if (Is(trauma, kSuicide))
            return settings.m_endLogSuicideLocalizedText;
        if (Is(trauma, kLeftShelter) || Is(trauma, kLeftAndRobbedShelter))
            return settings.m_endLogLeftLocalizedText;
        if (Is(trauma, kChildLeft) || Is(trauma, kProtectorLeft))
            return settings.m_endLogChildLeftLocalizedText;
        // A trauma outside the five known names has no sentence, though ShowsDeadPortrait still
        // gives it the dead portrait. A new departure name has to be added both here and in
        // IsDeparture.
        return NameString();
    }
    // Anger has a sentence only when the dweller ran away; otherwise the key is empty and the
    // description is blanked.
    if (const auto* angry = dynamic_cast<const DravonDiaryEntryDwellerAngry*>(&entry))
        return angry->m_runAway ? settings.m_endLogLeftLocalizedText : NameString();
    // This kind and the special ending below carry their own key and take nothing from the
    // settings. FillSummaryModule still asks for a key only when the dweller has settings.
    if (const auto* warEnded = dynamic_cast<const DravonDiaryEntryWarEnded*>(&entry))
        return warEnded->m_ending;
    if (const auto* special = dynamic_cast<const DravonDiarySpecialDwellerEnding*>(&entry))
        return special->m_ending;
    return NameString();
}

const DravonBioLogSettingsEntry* DravonUIPanelEndLog::FindBioLogSettings(const NameString& dwellerId)
{
    // An empty id is turned away first, or it would match a settings entry whose own id is empty.
    if (dwellerId.IsEmpty())
        return nullptr;
    for (const DravonBioLogSettingsEntry& settings : GetDravonEmotionalInfluenceConfig().m_bioLogSettings)
    {
        // The first match wins when an id occurs twice. The result points into the configuration's
        // list, so the caller does not own it.
        if (settings.m_dwellerId == dwellerId)
            return &settings;
    }
    return nullptr;
}

void DravonUIPanelEndLog::LayoutCharacterSummary(const DynarraySafe<DravonDiaryEntry*>& entries)
{
    UIElement* summary = m_summary.Get();
    UIElement* layout = summary != nullptr ? summary->FindElementByName(kLayoutElement) : nullptr;
    // The type check is what permits the cast to UILayout at the end.
    if (layout == nullptr || !layout->IsUILayout())
        return;
    layout->DeleteChildren();
    i32 index = 0;
    for (const DravonDiaryEntry* entry : entries)
    {
        if (entry == nullptr)
            continue;
        UIElement* module = UIElement::CreateElementFromSubRecipe(layout, kModuleSubRecipe);
        if (module == nullptr)
            continue;
        // The row is centred once, with the first module, because its size is not known earlier.
        // For a summary 1600 wide and 4 entries of 300 each, x becomes 800 - 600 = 200. The base
        // position comes from the recipe, so opening the panel again does not add to an earlier
        // offset.
        if (index == 0)
        {
            Vector moduleSize(0.0f, 0.0f, 0.0f, 0.0f);
            module->LoadRecipeVectorProperty(moduleSize, "Size", nullptr);
            Vector summarySize(0.0f, 0.0f, 0.0f, 0.0f);
            summary->LoadRecipeVectorProperty(summarySize, "Size", nullptr);
            Vector position(0.0f, 0.0f, 0.0f, 1.0f);
            layout->LoadRecipeVectorProperty(position, "Position", nullptr);
            position.x = summarySize.x * 0.5f - static_cast<float>(entries.Size()) * moduleSize.x * 0.5f;
            layout->SetPosition(position);
        }
        FillSummaryModule(*entry, index, module);
        layout->AddChild(module);
        // Counts modules really added, so a skipped entry does not disturb the left and right
        // alternation in FillSummaryModule.
        ++index;
    }
    // Called after the loop, when all modules are children of the layout and can be arranged
    // together.
    static_cast<UILayout*>(layout)->Relayout();
}

void DravonUIPanelEndLog::FillSummaryModule(const DravonDiaryEntry& entry, i32 index, UIElement* module)
{
    using namespace DravonUIPanelEndLogSummaryFile;
    if (UIElement* content = module->FindElementByName(kContentElement))
    {
        Vector position(0.0f, 0.0f, 0.0f, 1.0f);
        content->LoadRecipeVectorProperty(position, "Position", nullptr);
        const i32 shift = static_cast<i32>(RandomMWC() % kShiftRange + kShiftLeast);
        // With a shift of 30, module 0 moves 30 units left and module 1 moves 30 right. The
        // largest shift is 59, so the narrowing to i16 below loses nothing.
        const i32 signedShift = (index % 2 == 1) ? shift : -shift;
        position.x += static_cast<float>(static_cast<i16>(signedShift));
        content->SetPosition(position);
    }

    const DravonPersonalInfo* record = RecordOf(entry);
    // Done before the description, whose early returns would otherwise leave the portrait unset.
    ShowPortrait(module->FindElementByName(kPortraitElement), record, ShowsDeadPortrait(entry));

    UIElement* found = module->FindElementByName(kDescriptionElement);
    if (found == nullptr || !found->IsUITextBase())
        return;
    auto* description = static_cast<UITextBase*>(found);
    const DravonBioLogSettingsEntry* settings =
        record != nullptr ? FindBioLogSettings(record->m_bioLogID) : nullptr;
    // Empty in three cases: no record, no settings for its m_bioLogID, or no sentence for this
    // kind of entry.
    const NameString key = settings != nullptr ? GetSummaryTextKey(entry, *settings) : NameString();
    // A key needs the dweller's settings, so the record is known from here.
    if (key.IsEmpty())
    {
        // Cleared outright, so no text from the recipe shows under the portrait.
        description->SetText("");
        return;
    }
    const u32 gender = DravonDiaryEntry::GenderKeyOf(record);
    // Both text forms follow the dweller unless the sentence also names a second person, whose
    // gender then takes over the second form.
    u32 secondForm = gender;
    StringReplacementContainer replacements;
    Dynarray<unichar> name;
    record->AppendDisplayName(name);
    replacements.AddUnicharPtr("CharacterName", name.Data);
    const char* trauma = TraumaName(entry);
    if (Is(trauma, kChildLeft) || Is(trauma, kProtectorLeft))
    {
        const DravonPersonalInfo* other = OtherRecordOf(entry);
        Dynarray<unichar> otherName;
        // Without a second record the array gets a lone terminator, so the replacement receives an
        // empty string and not the data of an empty array.
        if (other != nullptr)
            other->AppendDisplayName(otherName);
        else
            otherName.Add(0);
        replacements.AddUnicharPtr("OtherCharacterName", otherName.Data);
        secondForm = DravonDiaryEntry::GenderKeyOf(other);
    }
    // Names and text forms are set before the key, so they are in place when the localized
    // sentence is chosen.
    description->SetReplacementContainer(&replacements);
    description->SetTextFormPrimary(gender);
    description->SetTextFormSecondary(secondForm);
    description->SetLocalizedText(key.c_str());
}
