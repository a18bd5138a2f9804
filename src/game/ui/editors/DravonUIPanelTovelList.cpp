// The translations' list and the chosen one's details.
#include "game/content/DravonTovelManager.h"
#include "game/ui/editors/DravonUIEditorContentList.h"
#include "game/ui/editors/DravonUIPanelTovel.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"

namespace TovelPanelList
{
constexpr ListButtonRelease kOtherButtonsRelease{
    .removeActions = true, .enabledPreset = true, .descendants = true};

// Gives null for a missing element as well as for one that is not text, so callers can pass a
// lookup result unchecked.
UITextBase* TextOf(UIElement* element)
{
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}

// Sets the text literally, for names that come from the translation itself; the status line takes
// a localization key instead.
void ShowPlain(UIElement* element, const NameString& text)
{
    if (UITextBase* shown = TextOf(element))
        shown->SetText(text.c_str());
}
} // namespace TovelPanelList

const char* DravonUIPanelTovel::StatusKeyOf(const DravonTovelEntry& entry)
{
    // The newer-version flag counts only once the entry is downloaded; before that the answer is
    // "not downloaded" whatever the flag says.
    if (!entry.m_downloaded)
        return kNotDownloadedKey;
    return entry.m_isNewsetVersionAvailable ? kNewVersionKey : kCurrentKey;
}

bool DravonUIPanelTovel::CanDownload(const DravonTovelEntry& entry)
{
    // Not downloaded gives true with either flag; downloaded gives true with a newer version out
    // and false without one.
    return !entry.m_downloaded || entry.m_isNewsetVersionAvailable;
}

const DravonTovelEntry* DravonUIPanelTovel::GetSelectedEntry() const
{
    if (m_selectedEntry < 0 || m_selectedEntry >= m_entries.Size())
        return nullptr;
    // The pointer reaches into m_entries, so it must not be kept across RefreshList, which refills
    // that array.
    return &m_entries[m_selectedEntry];
}

void DravonUIPanelTovel::RefreshList()
{
    using namespace TovelPanelList;
    UIElement* list = m_contentList.Get();
    if (list == nullptr)
        return;
    list->DeleteChildren();
    // The details shown belong to a selection the new list does not keep.
    m_selectedEntry = -1;
    m_selectedButton = nullptr;
    ClearDetails();
    // The copy is taken before the buttons are made because each button stores an index into it.
    GetDravonTovelManager().CopyEntries(m_entries);
    if (UIElement* download = m_downloadButton.Get())
        download->SetEnable(false);
    if (UIElement* none = m_noLanguages.Get())
        none->SetVisible(m_entries.Size() == 0);
    for (i32 i = 0; i < m_entries.Size(); ++i)
    {
        UIElement* button = CreateContentListButton(list);
        if (button == nullptr)
            continue;
        // The index is that of the entry, not the button's place in the list: if the second of
        // three buttons cannot be created, the other two still carry 0 and 2.
        button->AddEventCallbackToSelf(this, &OnEntryButtonSelected, UIEVENT_ONSELECT, static_cast<u64>(i),
                                       false);
        ShowPlain(button->FindElementByName(kContentTitleName), m_entries[i].m_translationName);
        button->SetUserValue(static_cast<u64>(i));
        list->AddChild(button);
    }
    RelayoutContentList(list);
}

void DravonUIPanelTovel::OnEntrySelected(UIElement* button)
{
    using namespace TovelPanelList;
    UIElement* list = m_contentList.Get();
    // Only direct children of the list hold an entry index in their user value, so other elements
    // are turned away.
    if (button == nullptr || list == nullptr || button->GetParent() != list)
        return;
    UnselectOtherListButtons(list, button, kOtherButtonsRelease);
    button->SetSelect(true);
    const u64 index = button->GetUserValue();
    // Compared as unsigned 64-bit before narrowing, so an oversized value cannot wrap into a valid
    // index: with three entries, 2 stays 2 and 3 becomes -1.
    m_selectedEntry = index < static_cast<u64>(m_entries.Size()) ? static_cast<i32>(index) : -1;
    m_selectedButton = button;
    if (const DravonTovelEntry* entry = GetSelectedEntry())
        ShowDetails(*entry);
    if (UIElement* scroll = m_scroll.Get())
        static_cast<UIScrollPane*>(scroll)->ScrollToShowElement(button);
    // Only a request; the details pane is refreshed by a later Update.
    m_scrollRefreshPending = true;
    if (UIElement* data = m_itemData.Get())
        data->ApplyRecipePreset(kItemSelectedPreset, true);
}

void DravonUIPanelTovel::ShowDetails(const DravonTovelEntry& entry)
{
    using namespace TovelPanelList;
    if (UIElement* pane = m_detailsPane.Get())
        pane->SetVisible(true);
    ShowPlain(m_itemTitle.Get(), entry.m_translationName);
    ShowPlain(m_author.Get(), entry.m_author);
    ShowPlain(m_version.Get(), entry.m_versionNumber);
    if (UITextBase* status = TextOf(m_status.Get()))
        status->SetLocalizedText(StatusKeyOf(entry));
    // Overrides the disabled state RefreshList left, but an entry that is already current keeps
    // the button off.
    if (UIElement* download = m_downloadButton.Get())
        download->SetEnable(CanDownload(entry));
}

void DravonUIPanelTovel::ClearDetails()
{
    using namespace TovelPanelList;
    if (UIElement* pane = m_detailsPane.Get())
        pane->SetVisible(false);
    // The texts are emptied as well as the pane hidden, so nothing of the old entry remains when
    // the pane is shown again.
    for (UIElement* element : {m_itemTitle.Get(), m_status.Get(), m_author.Get(), m_version.Get()})
    {
        if (UITextBase* text = TextOf(element))
            text->SetText("");
    }
}

void DravonUIPanelTovel::OnEntryButtonSelected(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIPanelTovel*>(target);
    if (panel != nullptr && info != nullptr)
        panel->OnEntrySelected(info->element);
}
