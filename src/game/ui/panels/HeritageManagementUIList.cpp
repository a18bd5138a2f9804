// The heritage panel's list: which items a container shows, one button per
// item and each button's look, and selecting an item.
#include "core/log/GameConsole.h"
#include "game/config/DravonHeritageRecords.h"
#include "game/config/DravonHeritageState.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"
#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/ui/panels/HeritageManagementUI.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"

#include <cstdio>

namespace HeritageManagementUIList
{
// Gives null for a missing parent, a missing name or an element that is not text, so callers need
// just one test and the cast is valid.
UITextBase* TextIn(UIElement* parent, const char* name)
{
    UIElement* element = parent != nullptr ? parent->FindElementByName(name) : nullptr;
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}

void SetVisibleIn(UIElement* parent, const char* name, bool visible)
{
    if (UIElement* element = parent != nullptr ? parent->FindElementByName(name) : nullptr)
        element->SetVisible(visible);
}

// Only the values a preset lists change: the layout places the buttons.
void Preset(UIElement& element, const char* name)
{
    element.ApplyRecipePreset(name, true, 0.0f, UIACTIONFLAG_SYSTEMTIME, 0, true, false);
}
} // namespace HeritageManagementUIList

// Throws away all buttons and rows and builds them anew, one row in m_entries for each button.
// m_selected is read but not changed here: the row whose index equals it comes up selected.
void HeritageManagementUI::RebuildList()
{
    namespace L = HeritageManagementUIList;
    if (UIElement* layout = m_listLayout.Get())
        layout->DeleteChildren();
    m_entries.Clear();
    const DravonCollectionContainerComponent* container = GetContainer();
    if (container == nullptr)
        return;
    const DravonHeritageManager& manager = GetDravonHeritageManager();
    const u32 mode = container->GetContainerMode();
    // When securing, the container's own items are listed; in collection mode the manager supplies
    // them. In another mode the names stay empty and so does the list.
    DynarraySafe<NameString> names;
    if (mode == kContainerModeToSecure)
        names.Assign(container->GetHeritages());
    else if (mode == kContainerModeCollection)
        manager.GetManagementListHeritages(names);

    // The template itself is never shown. It serves to find its parent, from whose recipe the item
    // buttons are created.
    UIElement* itemTemplate = m_itemTemplate.Get();
    if (itemTemplate != nullptr)
        itemTemplate->Hide();
    UIElement* layout = m_listLayout.Get();
    UIElement* itemsList = itemTemplate != nullptr ? itemTemplate->GetParent() : nullptr;
    for (const NameString& name : names)
    {
        const u32 state = manager.GetHeritageState(name);
        // An item that has left the default state is no longer there to be secured. Collection
        // mode keeps every state, which is why burnt and stolen looks exist.
        if (mode == kContainerModeToSecure && state != kHeritageStateDefault)
            continue;
        const DravonHeritageEntry* entry = manager.GetHeritageEntry(name);
        if (entry == nullptr)
        {
            GameConsole::PrintErrorMessage(kChannelGeneral, "%s\"%s\"", kMissingEntryLine, name.c_str());
            continue;
        }
        // Tested after the record lookup, so missing records are still reported when the layout or
        // the template is absent.
        if (layout == nullptr || itemsList == nullptr)
            continue;
        UIElement* button = UIElement::CreateElementFromSubRecipe(itemsList, "BUTTON_ITEM");
        if (button == nullptr)
            continue;
        if (UITextBase* text = L::TextIn(button, "Name"))
            text->SetLocalizedText(entry->m_strName.c_str());
        const bool showSize = mode != kContainerModeCollection;
        L::SetVisibleIn(button, "InfoSizeText", showSize);
        L::SetVisibleIn(button, "InfoSize", showSize);
        if (UITextBase* size = showSize ? L::TextIn(button, "InfoSize") : nullptr)
        {
            char text[16];
            std::snprintf(text, sizeof(text), "%d", entry->m_slotsToTake);
            size->SetText(text);
        }
        for (const char* mark : {"Selected", "InTheBox", "Taken"})
            L::SetVisibleIn(button, mark, false);
        // Taken before the row is added, so it equals the new row's index: with 3 rows present the
        // callbacks get 3 and the row becomes m_entries[3]. Skipped names use up no index, so it
        // can differ from the position in names.
        const u64 index = static_cast<u64>(m_entries.Size());
        button->AddEventCallback(this, &OnListSelect, UIEVENT_ONSELECT, index);
        button->AddEventCallback(this, &OnListUnselect, UIEVENT_ONUNSELECT, index);
        button->AddEventCallback(this, &OnListUnhighlight, UIEVENT_ONUNHIGHLIGHT, index);
        button->Show();
        layout->AddChild(button);
        HeritageManagementListEntry& row = m_entries[m_entries.Grow(1, true)];
        row.Entry = entry;
        row.State = state;
        row.InTheBox = false;
        row.Button = button;
        // Comes last because it reads the row's state, box flag and button, all of which must be
        // filled in by then.
        RefreshButton(static_cast<i32>(index));
    }
    // The layout runs first, so that the scroll pane is updated with the new buttons already in
    // place.
    if (layout != nullptr)
        static_cast<UILayout*>(layout)->Relayout();
    if (UIElement* list = m_list.Get())
    {
        auto* pane = static_cast<UIScrollPane*>(list);
        pane->RefreshScrollPosition();
        pane->UpdateTotalSize();
    }
}

// Brings one button in line with its row and m_selected. An index out of range is ignored, which
// lets callers pass the -1 of "nothing selected" as the old selection.
void HeritageManagementUI::RefreshButton(i32 index)
{
    namespace L = HeritageManagementUIList;
    if (index < 0 || index >= m_entries.Size())
        return;
    const HeritageManagementListEntry& entry = m_entries[index];
    UIElement* button = entry.Button.Get();
    if (button == nullptr)
        return;
    // SetSelect could otherwise set off the select and unselect callbacks registered in
    // RebuildList in the middle of this refresh. The former setting is put back at the end rather
    // than false, so a caller's own suppression survives.
    const bool suppressed = button->GetSuppressCallbacks();
    button->SetSuppressCallbacks(true);
    if (index != m_selected)
        button->SetSelect(false);
    // Presets build on each other, so their order counts: the status is cleared, the normal look
    // applied, then the burnt or stolen one. SELECTED goes on last, over whichever came before.
    if (!entry.InTheBox)
    {
        L::Preset(*button, "CLEAR_STATUS");
        L::Preset(*button, "ENABLED");
        if (entry.State == kHeritageStateBurnt)
            L::Preset(*button, "BURNT");
        else if (entry.State == kHeritageStateStolen)
            L::Preset(*button, "TAKEN");
    }
    else
    {
        L::Preset(*button, "INTHEBOX");
    }
    if (index == m_selected)
    {
        button->SetSelect(true);
        L::Preset(*button, "SELECTED");
    }
    button->SetSuppressCallbacks(suppressed);
}

void HeritageManagementUI::SelectEntry(i32 index)
{
    if (index < 0 || index >= m_entries.Size())
        return;
    const i32 old = m_selected;
    // Set before the two refreshes because RefreshButton compares against it. Going from row 2 to
    // row 5, row 2 is then no longer the selection and is deselected, and row 5 is marked.
    m_selected = index;
    RefreshButton(old);
    RefreshButton(index);
    RefreshCard();
    RefreshActions();
    UIElement* list = m_list.Get();
    UIElement* button = m_entries[index].Button.Get();
    if (IsGamepadMode() && list != nullptr && button != nullptr)
        static_cast<UIScrollPane*>(list)->ScrollToShowElement(button);
}

void HeritageManagementUI::UnselectEntry(i32 index)
{
    // A button that lost its selection to another one leaves the new
    // selection alone.
    if (IsGamepadMode() || index != m_selected)
    {
        // In gamepad mode the row may still be m_selected; the refresh then marks its button as
        // selected again, so losing the button's selection does not empty the card.
        RefreshButton(index);
        return;
    }
    const i32 old = m_selected;
    // No row has index -1, so the refresh of the old row deselects it. The card and the actions
    // must be redrawn after this, not before.
    m_selected = -1;
    RefreshButton(old);
    RefreshCard();
    RefreshActions();
}
