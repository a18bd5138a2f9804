// The radio's broadcast: the channel under a resting dial, the text it shows
// and the log of every broadcast heard.
#include "core/log/GameConsole.h"
#include "game/config/DravonRadioChannel.h"
#include "game/config/DravonRadioConfig.h"
#include "game/content/DravonGameSetup.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonGlobalStateRecords.h"
#include "game/ui/panels/DravonUIPanelRadio.h"
#include "localization/StringManager.h"
#include "ui/UIElement.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextConversion.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace DravonUIPanelRadioLog
{
// `text` must not be null, as its length is taken with strlen.
std::u16string Widen(const char* text)
{
    return WideFromNarrow(text, static_cast<u32>(std::strlen(text)));
}

// Null stands both for a missing element and for one that is not a text, so a caller needs one
// check before writing.
UITextBase* TextOf(UIElement* element)
{
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}

// A null `key` is passed on as an empty one; a missing or non-text element is skipped without a
// word.
void ShowKey(UIElement* element, const char* key)
{
    if (UITextBase* text = TextOf(element))
        text->SetLocalizedText(key != nullptr ? key : "");
}

// A null pane, or an element of another kind, is left alone: the cast below holds only after the
// kind check.
void RefreshPane(UIElement* pane)
{
    if (pane == nullptr || !pane->IsUIScrollPane())
        return;
    auto* scroll = static_cast<UIScrollPane*>(pane);
    scroll->RefreshScrollPosition();
    scroll->UpdateTotalSize();
}

// A new row from the layout's sub-recipe `name`, shown and added at the end.
UIElement* NewRow(UIElement* layout, const char* name)
{
    // When the sub-recipe gives no element the layout stays untouched and the caller's slot stays
    // null, so the next rebuild tries again.
    UIElement* row = UIElement::CreateElementFromSubRecipe(layout, name);
    if (row == nullptr)
        return nullptr;
    layout->AddChild(row);
    row->Show();
    return row;
}
} // namespace DravonUIPanelRadioLog

// For day 7, a label with the placeholder between two carets gets "7" in its place; the plain
// label "Day" becomes "Day 7 ".
void DravonUIPanelRadio::ShowDay(UIElement* element, i32 day)
{
    UITextBase* text = DravonUIPanelRadioLog::TextOf(element);
    if (text == nullptr)
        return;
    // Without a string manager or a label the text starts empty, and day 7 is shown as " 7 ".
    const unichar* label =
        g_stringManager != nullptr
            ? g_stringManager->GetGenderedString(kDayKey, 0, 0, LanguageID{}, nullptr, true, true)
            : nullptr;
    std::u16string shown = label != nullptr ? std::u16string(label) : std::u16string();
    char number[16];
    std::snprintf(number, sizeof(number), "%d", day);
    // The game's day label carries the day as a placeholder; a plain label
    // is followed by " %d ".
    const std::u16string placeholder = DravonUIPanelRadioLog::Widen("^") +
                                       DravonUIPanelRadioLog::Widen(kDayPlaceholder) +
                                       DravonUIPanelRadioLog::Widen("^");
    // Only the first placeholder is replaced; a second one in the same label would stay visible.
    const size_t at = shown.find(placeholder);
    if (at != std::u16string::npos)
        shown.replace(at, placeholder.size(), DravonUIPanelRadioLog::Widen(number));
    else
    {
        // Room for the longest i32, "-2147483648" with 11 characters, plus the two spaces and the
        // terminator: 14 in all.
        char spaced[20];
        std::snprintf(spaced, sizeof(spaced), " %d ", day);
        shown += DravonUIPanelRadioLog::Widen(spaced);
    }
    text->SetTextUnicharPtr(shown.c_str());
}

// Restarts the wait for a resting dial: it stamps the time of the change and marks a detection as
// due, which DetectChannel later takes back.
void DravonUIPanelRadio::ResetHighlight()
{
    using namespace DravonUIPanelRadioLog;
    m_lastDialChange = m_clock.Now();
    m_detectionPending = true;
    ShowKey(m_highlightEntry.Get(), kNoChannelKey);
    if (UITextBase* header = TextOf(m_highlightHeader.Get()))
        header->SetText("");
    ShowKey(m_highlightChannelName.Get(), "");
}

void DravonUIPanelRadio::DetectChannel()
{
    using namespace DravonUIPanelRadioLog;
    // Cleared before the early returns, so a dial that rests between channels also uses up its
    // detection and is not searched again until ResetHighlight.
    m_detectionPending = false;
    const DravonRadioChannel* channel = GetDravonRadioConfig().FindChannelAtFrequency(m_dial);
    if (channel == nullptr)
        return;
    DravonGlobalState& campaign = GetDravonGlobalState();
    // The query leaves the heard event's comment pending (a repeat leaves
    // none), in place of whatever an earlier query left.
    DravonGameSetup& setup = campaign.GetGameSetup();
    setup.ClearLastRadioSpeechComment();
    // A false answer leaves the highlight texts, m_heardComment and the log as they were.
    if (!campaign.MarkRadioEventHeard(channel->m_name))
        return;
    m_heardComment = setup.GetLastRadioSpeechComment();
    GameConsole::PrintMessage(0, 0, "RadioUI: tuned in %s at dial %.3f on day %u", channel->m_name.c_str(),
                              m_dial, campaign.GetCurrentDay());
    ShowDay(m_highlightHeader.Get(), static_cast<i32>(campaign.GetCurrentDay()));
    ShowKey(m_highlightChannelName.Get(), channel->m_nameLocalized.c_str());
    const NameString* text = campaign.GetTodaysRadioText(channel->m_name);
    ShowKey(m_highlightEntry.Get(), text != nullptr ? text->c_str() : "");
    // Comes after the marking because the log lines are drawn from the campaign, which has by then
    // been told of this broadcast.
    RebuildLog();
}

// Empties each slot before releasing its element, and releases direct children of the log layout
// only. The day and channel name slots point inside a header, whose release takes them along.
void DravonUIPanelRadio::ReleaseLogRows()
{
    for (SafePointer<UIElement>& row : m_logRows)
    {
        // The texts go with their headers.
        UIElement* element = row.Get();
        row = nullptr;
        if (element != nullptr && !element->IsReleased() && element->GetParent() == m_logLayout.Get())
            element->Release();
    }
    m_logRows.Clear();
}

// Keeps existing rows and rewrites their contents. Going from 3 lines to 5 adds rows for the last
// two; going from 5 to 3 releases all of them and makes three lines afresh.
void DravonUIPanelRadio::RebuildLog()
{
    using namespace DravonUIPanelRadioLog;
    // 1.
    DynarraySafe<DravonRadioLogLine> lines;
    DravonGlobalState& campaign = GetDravonGlobalState();
    campaign.BuildRadioLog(lines);
    // 2.
    const i32 needed = kRowsPerLine * lines.Size();
    if (needed < m_logRows.Size())
    {
        ReleaseLogRows();
        RefreshPane(m_logPanel.Get());
    }
    // After a release the size is 0, so this grows the array to the full need. A failed growth
    // ends the rebuild, since the loop below indexes a slot group for every line.
    if (needed > m_logRows.Size() && m_logRows.Grow(needed - m_logRows.Size(), true) < 0)
        return;
    UIElement* layout = m_logLayout.Get();
    if (layout == nullptr)
        return;
    // 3.
    const i32 today = static_cast<i32>(campaign.GetCurrentDay());
    for (i32 i = 0; i < lines.Size(); ++i)
    {
        const DravonRadioLogLine& line = lines[i];
        const i32 first = i * kRowsPerLine;
        const float y = 2.0f * static_cast<float>(i);
        SafePointer<UIElement>& header = m_logRows[first + kRowHeader];
        if (header.Get() == nullptr)
            header = NewRow(layout, kLogHeaderName);
        SafePointer<UIElement>& day = m_logRows[first + kRowHeaderDay];
        SafePointer<UIElement>& channel = m_logRows[first + kRowChannelName];
        if (UIElement* made = header.Get())
        {
            // Searched inside this line's own header, because every header carries elements of the
            // same names.
            if (day.Get() == nullptr)
                day = made->FindElementByName(kLogHeaderDayName);
            if (channel.Get() == nullptr)
                channel = made->FindElementByName(kLogChannelNameName);
        }
        SafePointer<UIElement>& entry = m_logRows[first + kRowEntry];
        if (entry.Get() == nullptr)
            entry = NewRow(layout, kLogEntryName);

        if (UIElement* headerRow = header.Get())
            headerRow->SetPosition(0.0f, y, 0.0f);
        ShowDay(day.Get(), line.m_day);
        ShowKey(channel.Get(), line.m_channelName.c_str());
        if (UIElement* entryRow = entry.Get())
        {
            // Set again at each rebuild, as a reused row may have shown today's broadcast in black
            // (0.0) and now belong to an earlier day.
            const float shade = line.m_day == today ? 0.0f : kEarlierDayGrey;
            entryRow->SetColor(shade, shade, shade, 1.0f);
            entryRow->SetPosition(0.0f, y + 1.0f, 0.0f);
            ShowKey(entryRow, line.m_text.c_str());
        }
    }
    // 4.
    static_cast<UILayout*>(layout)->Relayout();
    // Follows the relayout, so that the pane takes its total size from the rows in their new
    // places.
    RefreshPane(m_logPanel.Get());
    GameConsole::PrintMessage(0, 0, "RadioUI: the log lists %d broadcasts", lines.Size());
}
