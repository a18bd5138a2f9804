// The item select's list: the workshop items of the requested kinds, the
// selected item's details, whether it can be picked, and the workshop's
// notifications that change the list.
#include "game/ui/editors/DravonUIPanelWorkshopItemSelect.h"

#include "core/log/GameConsole.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonCustomContentWorkshopScenario.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIEditorContentList.h"
#include "game/ui/editors/DravonUIPanelWorkshopUpload.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace WorkshopItemSelectList
{
// The workshop's list-changing notifications: queried, an item installed,
// the list updated.
constexpr u64 kLastListEvent = 2;
// The menus' look: only the values the "ENABLED" preset lists are set.
constexpr ListButtonRelease kOtherButtonsRelease{
    .removeActions = true, .enabledPreset = true, .descendants = true, .allProperties = false};

UITextBase* TextOf(UIElement* element)
{
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}

// `text` (UTF-8 from the workshop, at most `capacity` bytes read: the
// item's fixed fields need not end in a zero) shown as it reads.
void ShowUtf8(UIElement* element, const char* text, u32 capacity)
{
    if (UITextBase* shown = TextOf(element))
    {
        const Dynarray<u16> wide = WorkshopTextFromUtf8(text, capacity);
        shown->SetTextUnicharPtr(reinterpret_cast<const unichar*>(wide.Data));
    }
}
} // namespace WorkshopItemSelectList

void DravonUIPanelWorkshopItemSelect::RefreshList()
{
    using namespace WorkshopItemSelectList;
    UIElement* list = m_contentList.Get();
    if (list == nullptr)
        return;
    list->DeleteChildren();
    m_selectedItem = kNoItem;
    SetSelectEnabled(false);
    Dynarray<WorkshopItemEntry> entries;
    if (DravonCustomContentManager* manager = GetCurrentCustomContentManager())
        manager->ListWorkshopItems(m_contentKinds, entries);
    UIElement* root = GetRootElement();
    menupanels::ApplyPreset(root, entries.IsEmpty() ? kNoInfoPreset : kInfoPreset,
                            menupanels::kPlainPresetFlags);

    UIElement* first = nullptr;
    for (i32 i = 0; i < entries.Size(); ++i)
    {
        const WorkshopItemEntry& entry = entries[i];
        UIElement* button = CreateContentListButton(list);
        if (button == nullptr)
            continue;
        button->AddEventCallbackToSelf(this, &OnItemButtonSelected, UIEVENT_ONSELECT, static_cast<u64>(i),
                                       false);
        const std::string title =
            entry.Title != nullptr
                ? std::string(entry.Title, strnlen(entry.Title, WorkshopItem::kTitleCapacity))
                : std::string();
        char shown[kListTitleCapacity];
        if (entry.Installed)
            std::snprintf(shown, sizeof(shown), "%s", title.c_str());
        else
            std::snprintf(shown, sizeof(shown), kDownloadingFormat, title.c_str(), kDownloadingText);
        ShowUtf8(button->FindElementByName(kContentTitleName), shown, kListTitleCapacity);
        button->SetUserValue(static_cast<u64>(static_cast<u32>(entry.ItemIndex)));
        list->AddChild(button);
        if (first == nullptr)
            first = button;
    }
    if (first != nullptr)
        OnItemSelected(first);
    RelayoutContentList(m_contentList.Get());
    menupanels::SetVisible(root, true);
}

void DravonUIPanelWorkshopItemSelect::OnItemSelected(UIElement* button)
{
    // Selecting the button runs this again through its select callback:
    // the inner run is skipped, this one does the work once.
    if (m_selectingItem)
        return;
    UIElement* list = m_contentList.Get();
    if (button == nullptr || list == nullptr || button->GetParent() != list)
        return;
    UnselectOtherListButtons(list, button, WorkshopItemSelectList::kOtherButtonsRelease);
    SafePointer<UIElement> alive(button);
    m_selectedItem = static_cast<i32>(static_cast<u32>(button->GetUserValue()));
    m_selectingItem = true;
    button->SetSelect(true);
    m_selectingItem = false;
    if (alive.IsNull())
        return;
    ShowItemDetails();
    if (UIElement* scroll = m_scroll.Get())
        static_cast<UIScrollPane*>(scroll)->ScrollToShowElement(button);
    // Only an item whose files hold a workshop scenario can be picked.
    bool readable = false;
    if (DravonCustomContentManager* manager = GetCurrentCustomContentManager())
    {
        DravonCustomContentWorkshopScenario scenario;
        readable = manager->GetCustomWorkshopScenario(m_selectedItem, scenario);
    }
    SetSelectEnabled(readable);
    menupanels::ApplyPreset(m_itemData.Get(), kItemSelectedPreset, menupanels::kPlainPresetFlags);
}

void DravonUIPanelWorkshopItemSelect::ShowItemDetails()
{
    using namespace WorkshopItemSelectList;
    DravonCustomContentManager* manager = GetCurrentCustomContentManager();
    const WorkshopItem* item = manager != nullptr && m_selectedItem >= 0
                                   ? manager->GetWorkshopHelper().GetItem(m_selectedItem)
                                   : nullptr;
    if (item == nullptr)
        return;
    ShowUtf8(m_itemTitle.Get(), item->Title, WorkshopItem::kTitleCapacity);
    ShowUtf8(m_itemDescription.Get(), item->Description, WorkshopItem::kDescriptionCapacity);
    // The workshop's records carry no author: the line stays empty.
    ShowUtf8(m_itemAuthor.Get(), "", 1);
}

void DravonUIPanelWorkshopItemSelect::OnWorkshopEvent(const WorkshopEvent& event)
{
    GameConsole::PrintMessage(0, kChannelGeneral,
                              "DravonUIPanelWorkshopItemSelect::OnWorkshopEvent(Event: %d)",
                              static_cast<int>(event.Type));
    DravonUIScreenWithPanels* screen = GetPanelScreen();
    if (screen == nullptr || screen->GetActiveController() != this ||
        event.Type > WorkshopItemSelectList::kLastListEvent)
        return;
    // The list as it is now, its first item selected: an index kept from
    // before the change may name another item by now.
    RefreshList();
}

void DravonUIPanelWorkshopItemSelect::OnItemButtonSelected(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIPanelWorkshopItemSelect*>(target);
    if (panel != nullptr && info != nullptr)
        panel->OnItemSelected(info->element);
}
