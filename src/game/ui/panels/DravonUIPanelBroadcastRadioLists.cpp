// The transmitter's two lists: the paper notes of the announcements offered
// today and the log of everything sent and received.
#include "core/random/RandomMWC.h"
#include "game/story/DravoBroadcastRadioEntry.h"
#include "game/story/DravonBroadcastRadioConfig.h"
#include "game/ui/panels/DravonUIPanelBroadcastRadio.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"

#include <cstdio>

namespace DravonUIPanelBroadcastRadioListsLocal
{
// How many paper looks a note picks from.
constexpr u32 kPaperLooks = 3;
// An opaque mid grey: 0.49803922 is 127 / 255, the same in all three colour channels.
constexpr float kStoryEntryColour[4] = {DravonUIPanelBroadcastRadio::kStoryEntryGrey,
                                        DravonUIPanelBroadcastRadio::kStoryEntryGrey,
                                        DravonUIPanelBroadcastRadio::kStoryEntryGrey, 1.0f};

// Null both when the child is missing and when it is another kind of element; the kind check is
// what makes the static cast valid.
UITextBase* FindText(UIElement& parent, const char* name)
{
    UIElement* found = parent.FindElementByName(name);
    return found != nullptr && found->IsUITextBase() ? static_cast<UITextBase*>(found) : nullptr;
}

// A recipe may lack the child: nothing happens then, so the callers need not check.
void ShowChild(UIElement& parent, const char* name, bool visible)
{
    if (UIElement* child = parent.FindElementByName(name))
        child->SetVisible(visible, true, true);
}

// The key's text, or an empty text without a key.
void SetKeyText(UITextBase* text, const NameString& key)
{
    // Null is accepted so that the result of FindText can be passed straight in.
    if (text == nullptr)
        return;
    if (key.IsEmpty())
        text->SetText("");
    else
        text->SetLocalizedText(key.c_str());
}
} // namespace DravonUIPanelBroadcastRadioListsLocal

void DravonUIPanelBroadcastRadio::RebuildNews()
{
    using namespace DravonUIPanelBroadcastRadioListsLocal;
    // The old notes go before the array is cleared, since these weak pointers are the panel's only
    // record of them. One already destroyed reads null and is skipped.
    for (const SafePointer<UIElement>& old : m_newsButtons)
    {
        if (UIElement* button = old.Get())
            button->Release();
    }
    m_newsButtons.Clear();
    UIElement* root = GetRootElement();
    if (root == nullptr)
        return;
    // The panel's own element of this name is hidden and not released, because it is not one of
    // the notes in m_newsButtons.
    if (UIElement* model = root->FindElementByName(kNewsButtonRecipe))
        model->Hide();
    UIElement* pane = m_newsPanel.Get();
    UIElement* layout = m_newsLayout.Get();
    // Returning here leaves m_newsButtons empty, which the gamepad code takes as nothing to
    // select.
    if (pane == nullptr || layout == nullptr)
        return;
    // Holds indices into the current announcements, not places in the list. With {2, 5} offered,
    // the notes get positions 0 and 1 and the user values 2 and 5.
    Dynarray<i32> offered;
    GetDravonBroadcastRadioConfig().CollectOfferedAnnouncements(offered);
    DynarraySafe<DravoBroadcastRadioEntry>& announcements =
        DravonBroadcastRadioConfig::GetCurrentAnnouncements();
    for (const i32 index : offered)
    {
        UIElement* button = UIElement::CreateElementFromSubRecipe(pane, kNewsButtonRecipe);
        if (button == nullptr)
            continue;
        const DravoBroadcastRadioEntry& entry = announcements[index];
        // Read before the note is added, so it equals the note's index in m_newsButtons. A note
        // that could not be created uses up no position, and the numbering stays without gaps.
        const u64 position = static_cast<u64>(m_newsButtons.Size());
        button->AddEventCallback(this, &OnNewsSelected, UIEVENT_ONSELECT, position);
        button->AddEventCallback(this, &OnNewsUnselected, UIEVENT_ONUNSELECT, position);
        button->SetUserValue(static_cast<u64>(index));
        // A note is picked and stays picked until another is.
        button->SetTriState(true);
        // The plain first look is hidden before one is drawn, or it would show together with the
        // drawn one. A draw of 7 gives 1 + 7 % 3 = 2, so "paper2", or "paper2MQ" for a story
        // entry. The look is drawn again at every rebuild.
        ShowChild(*button, "paper1", false);
        const u32 look = 1 + RandomMWC() % kPaperLooks;
        char paper[16];
        std::snprintf(paper, sizeof(paper), entry.m_isStoryEntry ? "paper%uMQ" : "paper%u", look);
        ShowChild(*button, paper, true);
        ShowChild(*button, kStoryNoteName, entry.m_isStoryEntry);
        SetKeyText(FindText(*button, kNoteTitleName), entry.m_title);
        SetKeyText(FindText(*button, kNoteTextName), entry.m_text);
        ShowChild(*button, kNoteExpirationName, false);
        button->Show();
        layout->AddChild(button);
        m_newsButtons[m_newsButtons.Grow(1, true)] = button;
    }
    // The notes are arranged first, so that the pane takes its total size from their final places.
    static_cast<UILayout*>(layout)->Relayout();
    static_cast<UIScrollPane*>(pane)->UpdateTotalSize();
}

void DravonUIPanelBroadcastRadio::RebuildLog()
{
    // Cleared ahead of the checks, so that no rows of an earlier log remain when the pane or the
    // layout is gone.
    m_logRows.Clear();
    UIElement* pane = m_logPanel.Get();
    UIElement* layout = m_logLayout.Get();
    if (pane == nullptr || layout == nullptr)
        return;
    layout->DeleteChildren();
    DynarraySafe<DravoBroadcastRadioEntry>& log = DravonBroadcastRadioConfig::GetBroadcastLog();
    i32 y = 0;
    // The log is stored oldest first and walked from its end. Each record takes two places, the
    // header at y and the entry at y + 1: with three records, log[2] gets 0 and 1, log[1] gets 2
    // and 3, log[0] gets 4 and 5.
    for (i32 i = log.Size() - 1; i >= 0; --i, y += 2)
        AddLogRow(log[i], y);
    static_cast<UILayout*>(layout)->Relayout();
    static_cast<UIScrollPane*>(pane)->UpdateTotalSize();
}

// Needs the log pane and layout to exist, which RebuildLog has checked. It also changes the
// record, by clearing its new mark.
void DravonUIPanelBroadcastRadio::AddLogRow(DravoBroadcastRadioEntry& record, i32 y)
{
    using namespace DravonUIPanelBroadcastRadioListsLocal;
    UIElement* pane = m_logPanel.Get();
    UIElement* layout = m_logLayout.Get();
    // The row is added before its elements are made, so the rows keep matching the records, newest
    // first, even when a recipe yields nothing; the fields concerned then stay null.
    LogRow& row = m_logRows[m_logRows.Grow(1, true)];
    if (UIElement* header = UIElement::CreateElementFromSubRecipe(pane, kLogHeaderRecipe))
    {
        layout->AddChild(header);
        row.Header = header;
        // Each record is marked new the first time the log shows it.
        ShowChild(*header, kHeaderNewName, record.m_isNew);
        // Cleared in the log itself through the reference, so the next rebuild hides the mark. A
        // record whose header could not be made stays new.
        record.m_isNew = false;
        ShowChild(*header, kFeedbackMarkName, record.m_isFeedbackEntry);
        ShowChild(*header, kBroadcastMarkName, !record.m_isFeedbackEntry);
        header->SetPosition(0.0f, static_cast<float>(y), 0.0f);
        if (UITextBase* day = FindText(*header, kHeaderDayName))
        {
            char number[16];
            // Day 12 becomes " 12 ". The longest 32-bit number has 11 characters, so with two
            // spaces and the terminator it fits in 16. The number is appended after the localized
            // text is set, as setting the text replaces what was there.
            std::snprintf(number, sizeof(number), " %d ", record.m_day);
            day->SetLocalizedText(kDayKey);
            day->AppendText(number);
            row.Day = day;
        }
        if (UITextBase* channel = FindText(*header, kHeaderChannelName))
        {
            SetKeyText(channel, record.m_title);
            row.Channel = channel;
        }
    }
    if (UIElement* entry = UIElement::CreateElementFromSubRecipe(pane, kLogEntryRecipe))
    {
        layout->AddChild(entry);
        row.Entry = entry;
        if (record.m_isStoryEntry)
            entry->SetColor(kStoryEntryColour[0], kStoryEntryColour[1], kStoryEntryColour[2],
                            kStoryEntryColour[3]);
        else
            entry->SetColor(0.0f, 0.0f, 0.0f, 1.0f);
        entry->SetPosition(0.0f, static_cast<float>(y + 1), 0.0f);
        // The entry element is itself the text, not the parent of one; another kind is still
        // placed and coloured but gets no words.
        if (entry->IsUITextBase())
            SetKeyText(static_cast<UITextBase*>(entry), record.m_text);
    }
}
