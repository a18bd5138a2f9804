// The modding centre's list: one content button per mod, the highest
// priority at the top, and the chosen mod's details.
#include "game/ui/editors/DravonUIPanelModsManager.h"

#include "app/game/Game.h"
#include "core/containers/Dynarray.h"
#include "core/text/CodePage.h"
#include "game/content/DravonModEntry.h"
#include "game/content/DravonModsManager.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/editors/DravonUIEditorContentList.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"

#include <cstring>
#include <string>

namespace ModsManagerList
{
// Null and elements of other kinds both give null, so the result of a name search can be passed in
// without a check of its own.
UITextBase* TextOf(UIElement* element)
{
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}

// Reads back the pointer that FillModList packed into the button's user value. The button does not
// own the mod, which may be gone by now, so check the pointer with IsListed before reading through
// it, as OnModSelected does.
DravonModEntry* ModOf(const UIElement* button)
{
    return reinterpret_cast<DravonModEntry*>(static_cast<uintptr_t>(button->GetUserValue()));
}

// `text` (UTF-8) as plain text of the element, when it is a text.
void ShowPlain(UIElement* element, const char* text)
{
    UITextBase* shown = TextOf(element);
    if (shown == nullptr)
        return;
    const i32 bytes = static_cast<i32>(std::strlen(text));
    // The extra unit is room for the closing zero: "abc" gets a buffer of four units, filled with
    // zeros beforehand.
    std::u16string wide(static_cast<size_t>(WideLength(text, bytes)) + 1, u'\0');
    // When the conversion fails the buffer shrinks to a lone zero, so the element shows an empty
    // text and not half of a converted one.
    if (!ToWide(wide.data(), static_cast<i32>(wide.size()), text, kCodePageUtf8))
        wide.assign(1, u'\0');
    shown->SetTextUnicharPtr(wide.c_str());
}

// The two marks get opposite flags, so a button shows either the enabled or the disabled one.
void PresetChildrenOf(UIElement* button, bool enabled)
{
    menupanels::SetVisible(menupanels::Find(button, DravonUIPanelModsManager::kEnabledMarkName), enabled);
    menupanels::SetVisible(menupanels::Find(button, DravonUIPanelModsManager::kDisabledMarkName), !enabled);
}

// The buttons let go of the selection: their own running actions stop and
// they take the "ENABLED" look, which must not reach their "ENABLED" and
// "DISABLED" marks.
constexpr ListButtonRelease kOtherButtonsRelease{.removeActions = true, .enabledPreset = true};

bool IsGamepadMode()
{
    return GetDravonGameDelegate().GetDelegateInput().GetInputMode() == static_cast<u32>(kInputModeGamepad);
}
} // namespace ModsManagerList

// Rebuilds the list from the manager's mods and selects the one at selectIndex. An index that
// matches no mod, such as -1, leaves nothing selected. Buttons from before the call are deleted,
// so a caller must not go on using one.
void DravonUIPanelModsManager::FillModList(i32 selectIndex)
{
    using namespace ModsManagerList;
    UIElement* list = m_contentList.Get();
    if (list == nullptr)
        return;
    list->DeleteChildren();
    // Cleared before ShowListState runs, because that call reaches RefreshUploadEntry, which reads
    // m_selectedMod.
    m_selectedMod = nullptr;
    m_selectedButton = nullptr;
    const Dynarray<DravonModEntry*>& mods = GetDravonModsManager().GetMods();
    ShowListState(mods.Size() > 0);
    UIElement* toSelect = nullptr;
    // Walks from the last mod to the first, since a higher index means a higher priority: with
    // three mods the buttons are made in the order 2, 1, 0. With no mods the loop starts at -1 and
    // does nothing.
    for (i32 i = mods.Size() - 1; i >= 0; --i)
    {
        DravonModEntry* mod = mods[i];
        UIElement* button = CreateContentListButton(list);
        if (button == nullptr)
            continue;
        button->AddEventCallbackToSelf(this, &OnContentButtonSelected, UIEVENT_ONSELECT, static_cast<u64>(i),
                                       false);
        std::string title = mod->m_title.c_str();
        if (mod->m_fromWorkshop)
            title += kWorkshopSuffix;
        ShowPlain(button->FindElementByName(kTitleName), title.c_str());
        PresetChildrenOf(button, mod->m_enabled);
        // The mod's address travels in the button, and ModOf turns it back into a pointer when the
        // button is selected.
        button->SetUserValue(static_cast<u64>(reinterpret_cast<uintptr_t>(mod)));
        list->AddChild(button);
        if (i == selectIndex)
            toSelect = button;
    }
    // Selection waits until the buttons are laid out, because OnModSelected scrolls the pane to
    // the chosen button.
    RelayoutContentList(m_contentList.Get());
    if (toSelect == nullptr)
        return;
    OnModSelected(toSelect);
    if (IsGamepadMode())
        GetGame().GetUIScreenStack().SetFocusedElement(toSelect);
}

void DravonUIPanelModsManager::ShowListState(bool hasMods)
{
    for (UIElement* button : {m_selectButton.Get(), m_priorityUpButton.Get(), m_priorityDownButton.Get(),
                              m_enableDisableButton.Get(), m_deleteButton.Get()})
    {
        if (button != nullptr)
            button->SetEnable(hasMods);
    }
    RefreshUploadEntry();
    menupanels::SetVisible(m_noModsText.Get(), !hasMods);
    for (UIElement* part :
         {m_line.Get(), m_modStatusText.Get(), m_conflictedModsText.Get(), m_statusLabel.Get(),
          m_conflictLabel.Get(), m_itemTitleText.Get(), m_itemDescriptionText.Get(), m_itemAuthorText.Get()})
        menupanels::SetVisible(part, hasMods);
}

// The upload button's state depends on m_selectedMod, so this must run again whenever the
// selection changes; ShowListState and OnModSelected both do that.
void DravonUIPanelModsManager::RefreshUploadEntry()
{
    UIElement* upload = m_uploadButton.Get();
    if (upload == nullptr)
        return;
    // Without the workshop nothing may lead to the upload or its wait: the
    // wait would hear no answer.
    menupanels::SetVisible(upload, m_workshopAvailable);
    // Only a mod that did not come from the workshop can be uploaded, and with nothing selected
    // the button stays disabled.
    upload->SetEnable(m_workshopAvailable && m_selectedMod != nullptr && !m_selectedMod->m_fromWorkshop);
    RegisterNavigationButton(GAMEPAD_ACTION_Y, m_workshopAvailable ? upload : nullptr);
}

// Makes the button's mod the panel's selection and shows its details. It is reached from
// FillModList and from selecting the button itself, so it has to stand being entered a second time
// while it runs.
void DravonUIPanelModsManager::OnModSelected(UIElement* button)
{
    using namespace ModsManagerList;
    UIElement* list = m_contentList.Get();
    // A button that no longer hangs under the current list is ignored.
    if (button == nullptr || list == nullptr || button->GetParent() != list)
        return;
    UnselectOtherListButtons(list, button, kOtherButtonsRelease);
    if (!button->IsSelectedFlag())
    {
        // SetSelect may destroy the button through a callback. The weak pointer is tested first
        // below, so GetParent is not called on a dead element.
        SafePointer<UIElement> alive(button);
        button->SetSelect(true);
        // Selecting runs this again for the same button; a callback may
        // also have rebuilt the list.
        if (!alive || button->GetParent() != list)
            return;
    }
    // A mod the workshop took away while another panel was over this one
    // is no longer read: the list is made anew.
    if (!IsListed(ModOf(button)))
    {
        // Selects the highest index, which is the top entry. If no mods are left the index is -1
        // and nothing is selected. The return matters, because the rebuild has deleted `button`.
        FillModList(GetDravonModsManager().GetMods().Size() - 1);
        return;
    }
    m_selectedMod = ModOf(button);
    // The key is kept beside the pointer so that ListedSelection can tell this mod from another
    // one later found at the same address.
    m_selectedKey = m_selectedMod->m_key;
    m_selectedButton = button;
    if (m_selectedMod != nullptr)
        ShowModDetails(*m_selectedMod);
    // Runs after m_selectedMod has changed, since FillModList left the upload entry refreshed for
    // no selection.
    RefreshUploadEntry();
    if (UIElement* data = m_itemData.Get())
        data->ApplyRecipePreset("ITEM_SELECTED");
    RefreshScrollPane(m_listPanel.Get());
    RefreshScrollPane(m_detailsPanel.Get());
}

void DravonUIPanelModsManager::ShowModDetails(const DravonModEntry& mod)
{
    using namespace ModsManagerList;
    ShowPlain(m_itemTitleText.Get(), mod.m_title.c_str());
    ShowPlain(m_itemDescriptionText.Get(), mod.m_description.c_str());
    // ShowListState makes the author text visible along with the other details, so it is hidden
    // again here for each mod shown.
    menupanels::SetVisible(m_itemAuthorText.Get(), false);
    // Null leaves the marks on the list button alone; only the label of the enable/disable button
    // is set.
    ShowEnabledState(nullptr, mod);
    // Relies on OnModSelected having stored m_selectedButton before it asks for the details.
    UIElement* scroll = m_listScroll.Get();
    if (scroll != nullptr && scroll->IsUIScrollPane() && m_selectedButton)
        static_cast<UIScrollPane*>(scroll)->ScrollToShowElement(m_selectedButton.Get());
    ShowPlain(m_modStatusText.Get(), mod.m_mounted ? kLoadedText : kNotLoadedText);
    ShowConflicts(mod);
}

void DravonUIPanelModsManager::ShowConflicts(const DravonModEntry& mod)
{
    DynarraySafe<NameString> names;
    GetDravonModsManager().GetOverridingMods(mod, names);
    std::string shown;
    for (const NameString& name : names)
    {
        // The line break goes in front of every name but the first, so two names A and B give
        // "A\nB" with no empty line at the end.
        if (!shown.empty())
            shown += '\n';
        shown += name.c_str();
    }
    ModsManagerList::ShowPlain(m_conflictedModsText.Get(),
                               names.Size() > 0 ? shown.c_str() : kNoConflictsText);
}

// Brings the list button's marks, when a button is given, and the toggle's label in line with the
// mod's enabled flag.
void DravonUIPanelModsManager::ShowEnabledState(UIElement* button, const DravonModEntry& mod)
{
    using namespace ModsManagerList;
    if (button != nullptr)
        PresetChildrenOf(button, mod.m_enabled);
    // The label names what a press will do, not the current state: an enabled mod shows the text
    // for disabling.
    if (UITextBase* text = TextOf(menupanels::Find(m_enableDisableButton.Get(), kButtonTextName)))
        text->SetLocalizedText(mod.m_enabled ? kDisableKey : kEnableKey);
}

// Compares addresses without reading the mod, so a pointer to a removed entry may be passed. Null
// and unlisted mods give -1.
i32 DravonUIPanelModsManager::IndexOf(const DravonModEntry* mod)
{
    const Dynarray<DravonModEntry*>& mods = GetDravonModsManager().GetMods();
    for (i32 i = 0; mod != nullptr && i < mods.Size(); ++i)
    {
        if (mods[i] == mod)
            return i;
    }
    return -1;
}

DravonModEntry* DravonUIPanelModsManager::ListedSelection() const
{
    // IsListed comes first so that m_key is read only through a pointer still in the list. The key
    // must match too, because a new entry can take the address of a removed one.
    return IsListed(m_selectedMod) && m_selectedMod->m_key == m_selectedKey ? m_selectedMod : nullptr;
}
