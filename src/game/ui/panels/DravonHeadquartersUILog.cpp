/*
 * Shows the entries of the chosen note and records them as read. SelectNote moves the selection,
 * empties the log and calls AddLogRows, which gathers the visible entries, sorts them and adds a
 * header and a text line for each. Whether a row is marked new is decided against m_seen before
 * the note's events are inserted there, so the marks appear once and the entries count as read
 * from then on.
 */
#include "game/ui/panels/DravonHeadquartersUI.h"

#include "app/config/LUAConfigHelper.h"
#include "game/content/DravonTimelineDef.h"
#include "game/flow/DravonDate.h"
#include "game/ui/hud/DravonUIHud.h"
#include "localization/StringManager.h"
#include "text/FormTags.h"
#include "text/HashMapKeys.h"
#include "text/LanguageID.h"
#include "ui/UIElement.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextConversion.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace DravonHeadquartersUILogLocal
{
// One visible entry of the chosen note and its day of the war.
struct Row
{
    // Points into the note's own copy of the group, so a row is good only while that note stays
    // unchanged.
    const DravonHeadquartersEntry* entry = nullptr;
    i32 day = 0;
};

// Oldest first; equal days by the handles of the events' own names, then of
// the texts.
bool IsBefore(const Row& a, const Row& b)
{
    // Two entries of day 3 are ordered by their events' handles, and only if those are equal by
    // their texts; an entry of day 2 comes before both.
    if (a.day != b.day)
        return a.day < b.day;
    const int event =
        NameStringKeys::Compare(a.entry->m_visibleAfter.m_eventId, b.entry->m_visibleAfter.m_eventId);
    if (event != 0)
        return event < 0;
    return NameStringKeys::Compare(a.entry->m_text, b.entry->m_text) < 0;
}

// The entry's text key; the second heater's task in Fahrenheit while the
// temperatures show in Fahrenheit.
const char* TextKeyOf(const DravonHeadquartersEntry& entry)
{
    // Read anew for each entry, so a changed unit takes effect the next time the log is filled.
    const bool fahrenheit =
        LUAConfigHelper::GetInstance().GetIntSetting(DravonUIHud::kTemperatureUnitSetting) == 1;
    if (fahrenheit && entry.m_text == NameString(DravonHeadquartersUI::kSecondHeaterTaskKey))
        return DravonHeadquartersUI::kSecondHeaterFahrenheitKey;
    return entry.m_text.c_str();
}

// Null when the element is missing or is not a text, so callers need a single test.
UITextBase* FindText(UIElement& parent, const char* name)
{
    UIElement* found = parent.FindElementByName(name);
    return found != nullptr && found->IsUITextBase() ? static_cast<UITextBase*>(found) : nullptr;
}
} // namespace DravonHeadquartersUILogLocal

// An index outside m_notes is ignored. The chosen index, the selected states and the log rows
// change together here, which keeps the highlighted note and the listed entries in step.
void DravonHeadquartersUI::SelectNote(i32 index)
{
    if (index < 0 || index >= m_notes.Size())
        return;
    if (index == m_selectedNote)
    {
        // Choosing the same note again only restores its selected state. The log is not rebuilt,
        // because its events are in m_seen by now and the rows would lose their new marks.
        if (UIElement* element = m_notes[index].element.Get())
            element->SetSelect(true, false);
        return;
    }
    // Remembered first: in the gamepad mode selecting the element calls
    // back here, which must find the note already chosen.
    m_selectedNote = index;
    for (i32 i = 0; i < m_notes.Size(); ++i)
        if (i != index)
            if (UIElement* element = m_notes[i].element.Get())
                element->SetSelect(false, false);
    if (UIElement* element = m_notes[index].element.Get())
        element->SetSelect(true, false);
    // The old note's rows go first, as AddLogRows only appends.
    if (UIElement* layout = m_logLayout.Get())
        layout->DeleteChildren();
    AddLogRows(m_notes[index]);
}

// A missing layout or row template costs the rows but not the reading: the events are still
// inserted into m_seen.
void DravonHeadquartersUI::AddLogRows(const Note& note)
{
    using namespace DravonHeadquartersUILogLocal;
    std::vector<Row> rows;
    for (const DravonHeadquartersEntry& entry : note.group.m_group.m_headquartersEntries)
        if (entry.IsVisible())
            rows.push_back(Row{&entry, entry.GetDay()});
    // Sorted oldest first and walked from the back below, so days 2, 5 and 9 are listed as 9, 5,
    // 2.
    std::stable_sort(rows.begin(), rows.end(), &IsBefore);

    UIElement* layout = m_logLayout.Get();
    UIElement* pane = m_logPanel.Get();
    // The row recipes belong to this element, which Bind hides; the rows made from it are
    // therefore shown one by one.
    UIElement* owner = pane != nullptr ? pane->FindElementByName(kLogEntryOwnerName) : nullptr;
    const DravonTimelineDef* timeline = FindHeadquartersTimeline();
    if (layout != nullptr && owner != nullptr)
    {
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        {
            // Asked while m_seen still lacks this note's unread events. Inserting inside this loop
            // would make the second of two entries with the same event look read.
            const bool fresh = IsNewHeadquartersEntry(*row->entry, m_seen);
            if (UIElement* header = UIElement::CreateElementFromSubRecipe(owner, kLogHeaderName))
            {
                header->Show();
                if (timeline != nullptr)
                    ShowDate(*header, *timeline, row->day);
                if (UIElement* mark = header->FindElementByName(kLogNewName))
                    mark->SetVisible(fresh);
                layout->AddChild(header);
            }
            if (UIElement* line = UIElement::CreateElementFromSubRecipe(owner, kLogEntryName))
            {
                if (line->IsUITextBase())
                    static_cast<UITextBase*>(line)->SetLocalizedText(TextKeyOf(*row->entry));
                line->Show();
                if (fresh)
                    line->ApplyRecipePreset(kLogNewPreset, false, 0.0f, 0);
                layout->AddChild(line);
            }
        }
    }
    // Every visible entry is inserted, with an event or not; IsNewHeadquartersEntry tests for an
    // event first, so a pair from an entry without one changes no mark.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        m_seen.Insert(row->entry->m_visibleAfter);

    // Runs once all rows are in, and before the pane is refreshed, so that the pane works with the
    // rows in their new places.
    if (layout != nullptr)
        static_cast<UILayout*>(layout)->Relayout();
    if (pane != nullptr)
    {
        auto* scroll = static_cast<UIScrollPane*>(pane);
        scroll->RefreshScrollPosition();
        scroll->UpdateTotalSize();
    }
}

// Leaves the header as it is when it has no date text.
void DravonHeadquartersUI::ShowDate(UIElement& header, const DravonTimelineDef& timeline, i32 day)
{
    using namespace DravonHeadquartersUILogLocal;
    UITextBase* shown = FindText(header, kLogDateName);
    if (shown == nullptr)
        return;
    DravonDate date = timeline.m_dateOfDayZero;
    // Works on a copy of the timeline's day zero: if that is the 10th of a month, day 5 of the war
    // shows as the 15th.
    date.Add(day, 0, 0);
    char number[16];
    // The space after the number separates it from the month. Sixteen characters hold any int with
    // the space and the terminator.
    const int length = std::snprintf(number, sizeof(number), "%d ", static_cast<int>(date.m_day));
    // A failed format returns a negative length, which gives an empty number here instead of a
    // huge unsigned one.
    std::u16string text = WideFromNarrow(number, length > 0 ? static_cast<u32>(length) : 0u);
    char key[50];
    // The fixed part of the key takes 23 characters, leaving 26 for the month's name; a longer one
    // would be cut and its text not found.
    std::snprintf(key, sizeof(key), kMonthKeyFormat, date.GetMonthName());
    // Without a string manager or a text for the month, the date is just the day's number.
    if (g_stringManager != nullptr)
        if (const unichar* month = g_stringManager->GetGenderedString(key, kFormNone, kFormNone, LanguageID(),
                                                                      nullptr, true, true))
            text += month;
    shown->SetTextUnicharPtr(text.c_str());
}
