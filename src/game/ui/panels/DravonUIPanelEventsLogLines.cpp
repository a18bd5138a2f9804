// The lines of the morning report: an entry's line with its items, the calm
// night, the dwellers' blocks and the second episode's dilemma block.
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonDiaryConfig.h"
#include "game/content/DravonGameSetup.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/story/entries/DravonDiaryEntryShelterAttacked.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "game/story/entries/DravonDiaryScavengeEntries.h"
#include "game/story/entries/DravonDiaryTraumaEntries.h"
#include "game/story/entries/DravonDiaryVisitEntries.h"
#include "game/ui/panels/DravonUIPanelEventsLog.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "ui/UIElement.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

#include <cstdio>

namespace DravonUIPanelEventsLogLinesLocal
{
UITextBase* FindText(UIElement& parent, const char* name)
{
    UIElement* found = parent.FindElementByName(name);
    return found != nullptr && found->IsUITextBase() ? static_cast<UITextBase*>(found) : nullptr;
}

void Relayout(UIElement& element)
{
    if (element.IsUILayout())
        static_cast<UILayout&>(element).Relayout();
}

// A written text with something before its zero unit.
bool HasUnits(const Dynarray<unichar>& text)
{
    // IsEmpty goes first, since an empty array has no unit 0 to read. An array holding just the
    // zero unit has size 1 and still counts as no text.
    return !text.IsEmpty() && text[0] != 0;
}

// The trauma effect's name of a kind-17 entry; empty for any other.
NameString TraumaEffectOf(const DravonDiaryEntry& entry)
{
    if (const auto* trauma = dynamic_cast<const DravonDiaryEntryTraumaEffect*>(&entry))
        return trauma->m_description;
    if (const auto* left = dynamic_cast<const DravonDiaryEntryTraumaDwellerLeftShelter*>(&entry))
        return NameString(left->GetEventID());
    return NameString();
}

// The entry's own item list, for the kinds that show one; null otherwise.
const DynarraySafe<DravonSimpleItemListEntry>* ItemsOf(const DravonDiaryEntry& entry)
{
    // The kind picks the class and the cast confirms it, so a mismatch gives null. The pointer
    // returned leads into the entry and is good only while the entry lives. A shelter attack falls
    // to the default because AddItems handles its two lists itself.
    switch (entry.GetEntryType())
    {
    case DravonUIPanelEventsLog::kKindReturnedFromScavenge:
        if (const auto* back = dynamic_cast<const DravonDiaryEntryReturnedFromScavenge*>(&entry))
            return &back->m_items;
        return nullptr;
    // More than one class shares this kind, and only the one for a dweller who left is asked for
    // items.
    case DravonUIPanelEventsLog::kKindTraumaEffect:
        if (const auto* left = dynamic_cast<const DravonDiaryEntryTraumaDwellerLeftShelter*>(&entry))
            return &left->m_items;
        return nullptr;
    case DravonUIPanelEventsLog::kKindPlainTextWithItems:
        if (const auto* text = dynamic_cast<const DravonDiaryEntryPlainTextWithItems*>(&entry))
            return &text->m_items;
        return nullptr;
    case DravonUIPanelEventsLog::kKindReturnedFromVisit:
        if (const auto* visit = dynamic_cast<const DravonDiaryEntryReturnFromVisit*>(&entry))
            return &visit->m_items;
        return nullptr;
    default:
        return nullptr;
    }
}

void ShowPortrait(UIElement& info, const DravonPersonalInfo& person)
{
    UIElement* found = info.FindElementByName(DravonUIPanelEventsLog::kPortraitName);
    if (found == nullptr || !found->IsUIPicture())
        return;
    auto* picture = static_cast<UIPicture*>(found);
    picture->SetTexture(person.m_portraitTextureName.c_str());
    picture->SetTextureTileVec(person.GetPortraitTextureTileData());
}
} // namespace DravonUIPanelEventsLogLinesLocal

// A flagged entry with text is judged by the rules inside and never reaches IsForcedInDayLog, so
// forcing cannot bring back one refused there. Forcing matters for entries that lack the flags or
// the text.
bool DravonUIPanelEventsLog::IsShown(const DravonDiaryEntry& entry) const
{
    using namespace DravonUIPanelEventsLogLinesLocal;
    const u32 kind = entry.GetEntryType();
    if ((entry.m_flags & (DRAVON_DIARYFLAG_TYPE_SHELTER | DRAVON_DIARYFLAG_TYPE_MAJOR)) != 0 &&
        entry.HasDayLogText())
    {
        const DravonScene* scene = GetRunningDravonScene();
        // An entry without a dweller name is never about the dead. With no running scene every
        // named dweller counts as absent.
        const bool aboutTheDead =
            !entry.m_dwellerName.IsEmpty() &&
            (scene == nullptr || scene->GetDwellerByName(entry.m_dwellerName) == nullptr);
        const bool deathKind =
            kind == kKindDwellerDied || kind == kKindDeathStamp ||
            (kind == kKindTraumaEffect && TraumaEffectOf(entry) == NameString(kSuicideEffect));
        // An attack entry naming a dweller who is no longer in the scene is refused here, while a
        // kind 4 entry naming the same dweller passes this test.
        if (aboutTheDead && !deathKind)
            return false;
        if (kind == kKindDwellerDied && IsTimeline(kStoryThreeTimeline) &&
            entry.m_dwellerName == NameString(kStrangerName))
            return false;
        return true;
    }
    return entry.IsForcedInDayLog();
}

void DravonUIPanelEventsLog::AddEntryLines(const DynarraySafe<const DravonDiaryEntry*>& entries)
{
    DynarraySafe<const DravonDiaryEntry*> major;
    bool anyShown = false;
    for (const DravonDiaryEntry* entry : entries)
    {
        if (entry == nullptr || !IsShown(*entry))
            continue;
        anyShown = true;
        AddEventLine(*entry);
        if (entry->HasBigPicture())
            major.Add(entry);
    }
    // The page opens once the entries' lines are in place, over a darkened log that
    // OnMajorEventsShown later restores. The list and the params are locals passed by pointer, so
    // the panel has to take what it needs from them before this method returns.
    if (!major.IsEmpty())
    {
        if (UIElement* root = GetRootElement())
            root->ApplyRecipePreset(kDarkenPreset);
        DravonUIPanelMajorEventInfoParams params;
        params.m_entries = &major;
        params.CompletionCallback = &DravonUIPanelEventsLog::OnMajorEventsShown;
        params.CompletionTarget = this;
        OpenPanel(kMajorEventPanel, &params);
    }
    // An empty report gets the calm-night line from day 2 on, but not on the first day after the
    // memory hole. Nothing shown also means that the major list is empty, so this line and the
    // major event page never come together.
    if (!anyShown && GetDravonGlobalState().GetCurrentDay() > 1 &&
        !GetDravonGlobalState().m_firstDayAfterMemoryHole)
        AddCalmNightLine();
}

void DravonUIPanelEventsLog::AddEventLine(const DravonDiaryEntry& entry)
{
    using namespace DravonUIPanelEventsLogLinesLocal;
    UIElement* content = m_content.Get();
    UIElement* event =
        content != nullptr ? UIElement::CreateElementFromSubRecipe(content, kEventName) : nullptr;
    if (event == nullptr)
        return;
    // The recipe's sample lines go; the entry's own are made below.
    UITextBase* time = FindText(*event, kTimeName);
    UITextBase* title = FindText(*event, kTitleName);
    // The loop below spares time and title only as direct children of the event. One nested in
    // another child may go when that child is released, so the weak pointers tell afterwards
    // whether the raw pointers can still be used.
    SafePointer<UIElement> keptTime(time);
    SafePointer<UIElement> keptTitle(title);
    for (UIElement* child = event->GetFirstChild(); child != nullptr;)
    {
        // The sibling is read before Release, as the child may be gone after it.
        UIElement* next = child->GetNextSibling();
        if (child != time && child != title)
            child->Release();
        child = next;
    }
    if (keptTime.Get() != nullptr)
    {
        Dynarray<unichar> text;
        entry.AppendTimeText(text);
        // Set even when the entry gives no text, so that the recipe's sample text does not stay.
        time->SetTextUnicharPtr(text.IsEmpty() ? u"" : text.Data);
    }
    if (keptTitle.Get() != nullptr)
    {
        Dynarray<unichar> text;
        entry.WriteDayLogTitle(text);
        title->SetTextUnicharPtr(text.IsEmpty() ? u"" : text.Data);
    }
    Dynarray<unichar> body;
    // For an attack, WriteDayLogText gives the text that AddItems puts above the stolen items, so
    // the body comes from WriteAttackDescription instead.
    if (entry.GetEntryType() == kKindShelterAttacked)
    {
        if (const auto* attack = dynamic_cast<const DravonDiaryEntryShelterAttacked*>(&entry))
            attack->WriteAttackDescription(body);
    }
    else
    {
        entry.WriteDayLogText(body);
    }
    if (HasUnits(body))
    {
        if (UIElement* line = UIElement::CreateElementFromSubRecipe(event, kLineName))
        {
            if (UITextBase* text = FindText(*line, kLogLineName))
                text->SetTextUnicharPtr(body.Data);
            Relayout(*line);
            event->AddChild(line);
        }
    }
    AddItems(*event, entry);
    Relayout(*event);
    content->AddChild(event);
}

void DravonUIPanelEventsLog::AddCalmNightLine()
{
    const NameString& key = GetDravonDiaryConfig().m_dayLogCalmNightDescription;
    // This entry lives only for the call and is not put into the diary; AddEventLine reads it and
    // keeps no pointer to it. It is passed on directly, without the IsShown test.
    DravonDiaryEntryPlainText calm;
    calm.m_title = key;
    calm.m_description = key;
    calm.m_showInDayLog = true;
    AddEventLine(calm);
}

void DravonUIPanelEventsLog::AddItems(UIElement& event, const DravonDiaryEntry& entry)
{
    using namespace DravonUIPanelEventsLogLinesLocal;
    if (entry.GetEntryType() == kKindShelterAttacked)
    {
        const auto* attack = dynamic_cast<const DravonDiaryEntryShelterAttacked*>(&entry);
        if (attack == nullptr)
            return;
        // Stolen items and used ammunition are separate lists, each shown only when it has
        // something and each under its own text line. Three stolen entries and no ammunition make
        // one steal line and one block of three slots.
        if (!attack->m_items.IsEmpty())
        {
            Dynarray<unichar> stolen;
            attack->WriteDayLogText(stolen);
            AddStealLine(event, stolen);
            AddItemsBlock(event, attack->m_items);
        }
        if (!attack->m_usedAmmo.IsEmpty())
        {
            Dynarray<unichar> lost;
            attack->WriteUsedAmmoText(lost);
            AddStealLine(event, lost);
            AddItemsBlock(event, attack->m_usedAmmo);
        }
        return;
    }
    if (const DynarraySafe<DravonSimpleItemListEntry>* items = ItemsOf(entry))
        if (!items->IsEmpty())
            AddItemsBlock(event, *items);
}

void DravonUIPanelEventsLog::AddStealLine(UIElement& event, const Dynarray<unichar>& text)
{
    using namespace DravonUIPanelEventsLogLinesLocal;
    UIElement* line = UIElement::CreateElementFromSubRecipe(&event, kStealLineName);
    if (line == nullptr)
        return;
    // Unlike the body in AddEventLine, this line is added even when there is no text; it then
    // shows an empty one instead of the recipe's.
    if (UITextBase* shown = FindText(*line, kLogLineName))
        shown->SetTextUnicharPtr(HasUnits(text) ? text.Data : u"");
    Relayout(*line);
    event.AddChild(line);
}

void DravonUIPanelEventsLog::AddItemsBlock(UIElement& event,
                                           const DynarraySafe<DravonSimpleItemListEntry>& items)
{
    using namespace DravonUIPanelEventsLogLinesLocal;
    UIElement* block = UIElement::CreateElementFromSubRecipe(&event, kItemsName);
    if (block == nullptr)
        return;
    if (!block->IsUILayout())
    {
        // The block has not been added to a parent yet, so it is released by hand.
        block->Release();
        return;
    }
    block->DeleteChildren();
    DravonItemConfig& config = GetDravonItemConfig();
    for (const DravonSimpleItemListEntry& item : items)
    {
        UIElement* slot = UIElement::CreateElementFromSubRecipe(block, kItemSlotName);
        // The next slot would come from the same recipe, so the loop stops at the first failure;
        // the slots made so far are still shown.
        if (slot == nullptr)
            break;
        // An item the config does not know still gets a slot with its count; its icon stays as the
        // recipe made it.
        const DravonItemElementConfig* definition = config.FindEntryQuietly(item.m_name);
        UIElement* icon = slot->FindElementByName(kItemIconName);
        if (icon != nullptr && icon->IsUIPicture() && definition != nullptr)
            VCDravonItemAction::ShowIconTile(*icon, definition->m_iconTextureName, definition->m_iconIndex);
        if (UITextBase* count = FindText(*slot, kItemCountName))
        {
            // A single item shows no number: a count of 1 gives an empty text, a count of 3 gives
            // "3". The largest 32-bit int has 10 digits, so 16 bytes hold it with its terminating
            // zero.
            char text[16] = "";
            if (item.m_count >= 2)
                std::snprintf(text, sizeof(text), "%d", static_cast<int>(item.m_count));
            count->SetText(text);
        }
        block->AddChild(slot);
    }
    Relayout(*block);
    event.AddChild(block);
}

void DravonUIPanelEventsLog::AddSeparator()
{
    UIElement* content = m_content.Get();
    if (content == nullptr)
        return;
    if (UIElement* separator = UIElement::CreateElementFromSubRecipe(content, kSeparatorName))
        content->AddChild(separator);
}

void DravonUIPanelEventsLog::AddDwellerLines()
{
    using namespace DravonUIPanelEventsLogLinesLocal;
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    // The first item with the tag takes the dwellers' place in this report. The return applies
    // even when no such item is found, so the dwellers get no blocks either way.
    if (IsTimeline(kStoryOneTimeline) && GetDravonGlobalState().m_firstDayAfterMemoryHole)
    {
        DynarraySafe<DravonItemEntity*> caredFor;
        scene->GetItemsWithTag(NameString(kCaredForItemTag), caredFor);
        if (!caredFor.IsEmpty() && caredFor[0] != nullptr)
        {
            Dynarray<unichar> line;
            GetDravonDiary().AppendCharacterText(caredFor[0], NameString(kMemoryHoleDescription), line);
            AddCharacterBlock(*caredFor[0], nullptr, line);
        }
        return;
    }
    // The loop runs over a copy made of weak pointers, so changes to the scene's own list do not
    // disturb it, and a dweller gone by its turn is skipped.
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    scene->CopyDwellers(dwellers);
    for (const SafePointer<DravonGameEntity>& weak : dwellers)
    {
        DravonGameEntity* dweller = weak.Get();
        if (dweller == nullptr)
            continue;
        Dynarray<unichar> line;
        GetDravonDiary().WriteDwellerDayLogText(dweller, line);
        if (HasUnits(line))
            AddCharacterBlock(*dweller, nullptr, line);
    }
}

bool DravonUIPanelEventsLog::AddCharacterBlock(DravonGameEntity& entity, const char* nameKey,
                                               const Dynarray<unichar>& line)
{
    using namespace DravonUIPanelEventsLogLinesLocal;
    UIElement* content = m_content.Get();
    UIElement* block =
        content != nullptr ? UIElement::CreateElementFromSubRecipe(content, kCharacterEventsName) : nullptr;
    if (block == nullptr)
        return false;
    if (!block->IsUILayout())
    {
        block->Release();
        return false;
    }
    block->DeleteChildren();
    DravonPersonalInfo person;
    // The entity fills person by way of the event, and person is read right below, so the answer
    // has to come within this call. If nothing answers, person keeps its default values.
    entity.SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &person, false);
    if (UIElement* info = UIElement::CreateElementFromSubRecipe(block, kInfoName))
    {
        ShowPortrait(*info, person);
        if (UITextBase* name = FindText(*info, kNameName))
        {
            // AddDilemmaBlock passes a title key here, so its block carries that heading where a
            // dweller's block has the name.
            if (nameKey != nullptr)
            {
                name->SetLocalizedText(nameKey);
            }
            else
            {
                Dynarray<unichar> shown;
                person.AppendDisplayName(shown);
                name->SetTextUnicharPtr(HasUnits(shown) ? shown.Data : u"");
            }
        }
        Relayout(*info);
        block->AddChild(info);
    }
    if (HasUnits(line))
    {
        if (UIElement* event = UIElement::CreateElementFromSubRecipe(block, kCharacterEventName))
        {
            if (UITextBase* text = FindText(*event, kLogLineName))
                text->SetTextUnicharPtr(line.Data);
            Relayout(*event);
            block->AddChild(event);
        }
    }
    Relayout(*block);
    content->AddChild(block);
    // True means that the block was added to the content, even if its info or event part could not
    // be made.
    return true;
}

// Walks the dilemmas until one gets its block. If the first one's dweller is absent and the second
// one's is in the scene, the first GUID is carried over, the second is shown and the loop ends
// there.
bool DravonUIPanelEventsLog::AddDilemmaBlock(const DynarraySafe<const DravonDiaryEntry*>& entries,
                                             bool recent)
{
    DravonScene* scene = GetRunningDravonScene();
    const DravonDiaryConfig& config = GetDravonDiaryConfig();
    const NameString& nameKey = recent ? config.m_dayLogMemoryHoleTitle : config.m_dayLogNewInformationTitle;
    bool shown = false;
    for (const DravonDiaryEntry* entry : entries)
    {
        if (entry == nullptr || entry->GetEntryType() != kKindDilemma)
            continue;
        DravonGameEntity* subject = nullptr;
        DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
        // Without a scene the list stays empty, so every dilemma found is carried over and the
        // result is false.
        if (scene != nullptr)
            scene->CopyDwellers(dwellers);
        for (const SafePointer<DravonGameEntity>& weak : dwellers)
        {
            if (weak.Get() != nullptr && weak.Get()->GetGUID() == entry->m_dwellerGuid)
            {
                subject = weak.Get();
                break;
            }
        }
        if (subject == nullptr)
        {
            // The next Report looks this GUID up again when it is for a late scavenger and clears
            // it otherwise.
            m_carriedOver.Add(entry->m_eventGUID);
            continue;
        }
        Dynarray<unichar> line;
        entry->WriteDayLogText(line);
        // A block that cannot be made still counts: the search goes on.
        shown = true;
        if (AddCharacterBlock(*subject, nameKey.c_str(), line))
            break;
    }
    return shown;
}
