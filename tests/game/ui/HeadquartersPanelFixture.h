#pragma once
// The headquarters board on a real panel screen over the data build's
// "UI/HeadquartersUI", with a timeline of the test's own in the scenarios
// configuration (the campaign plays it), the game's own diary for the
// events that make entries visible, and a string service with the month
// names.
#include "../../ui/UIRenderSideHelpers.h"
#include "BoxPanelsFixture.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonHeadquartersEntry.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/DravonTimelineDef.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/ui/panels/DravonHeadquartersUI.h"
#include "localization/StringManager.h"
#include "support/LogCapture.h"
#include "text/LanguageTable.h"
#include "ui/UIElement.h"
#include "ui/elements/UITextBase.h"

#include <memory>
#include <string>
#include <vector>

namespace hqpanel
{
inline NameString N(const char* text)
{
    return NameString(text);
}

constexpr const char* kTimeline = "HQ_Fixture";
constexpr const char* kEvents = "HQ";

// A visible-after entry of the event `eventId` of kEvents, or (null) a
// fixed-day entry.
inline DravonHeadquartersEntry Entry(const char* text, const char* eventId, i32 fixedDay = 0)
{
    DravonHeadquartersEntry entry;
    entry.m_text = N(text);
    entry.m_visibleAsFixedDay = fixedDay;
    if (eventId != nullptr)
        entry.m_visibleAfter = DravonEventDef::Of(N(kEvents), N(eventId));
    return entry;
}

// Appends to `timeline` the group `name` (null: no name) on the pin `pinId`
// (empty: none), whose text is "HQ/Note/" and the name.
inline void AddGroup(DravonTimelineDef& timeline, const char* name, const char* pinId,
                     std::vector<DravonHeadquartersEntry> entries, const char* hiddenAfter = nullptr)
{
    DynarraySafe<DravonHeadquartersEntryGroup>& groups = timeline.m_entryGroups;
    DravonHeadquartersEntryGroup& group = groups[groups.Grow(1, true)];
    group.m_name = N(name != nullptr ? name : "");
    group.m_text = N((std::string("HQ/Note/") + (name != nullptr ? name : "Unnamed")).c_str());
    group.m_pinId = N(pinId != nullptr ? pinId : "");
    if (hiddenAfter != nullptr)
        group.m_hiddenAfter = DravonEventDef::Of(N(kEvents), N(hiddenAfter));
    for (const DravonHeadquartersEntry& entry : entries)
        group.m_headquartersEntries.Add(entry);
}

class HeadquartersPanelTest : public boxpanels::BoxPanelsTest
{
protected:
    void SetUp() override
    {
        BoxPanelsTest::SetUp();
        DravonScene::DestroyRunning();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        GetDravonScenariosConfig().m_timelines.Free();
        GetDravonGlobalState().GetGameSetup().SetTimelineName(N(kTimeline));
        GetDravonGlobalState().SetCurrentDay(1);
        m_savedStrings = g_stringManager;
        m_strings = std::make_unique<StringManager>(false);
        g_stringManager = m_strings.get();
        for (const char* month : {"February", "March"})
            SetText((std::string("UI/Headquarters/Months/") + month).c_str(),
                    std::u16string(month, month + std::char_traits<char>::length(month)).c_str());
        DravonUIPanelController* panel = CreateDravonUIPanel<DravonHeadquartersUI>();
        ASSERT_NE(Screen().RegisterPanel(panel, "Headquarters", "UI/HeadquartersUI", "ROOT"), nullptr);
        // Silent: the sound entries are not loaded.
        panel->SetOpenSound("");
        panel->SetCloseSound("");
    }
    void TearDown() override
    {
        BoxPanelsTest::TearDown();
        GetDravonScenariosConfig().m_timelines.Free();
        GetDravonDiary().Clear();
        GetDravonGlobalState().Clear();
        g_stringManager = m_savedStrings;
        m_strings.reset();
    }

public:
    // The campaign's timeline: day 0 is the 27th of February 1943.
    static DravonTimelineDef& AddTimeline()
    {
        DynarraySafe<DravonTimelineDef>& timelines = GetDravonScenariosConfig().m_timelines;
        DravonTimelineDef& timeline = timelines[timelines.Grow(1, true)];
        timeline.m_name = N(kTimeline);
        timeline.m_dateOfDayZero = DravonDate(27, 2, 1943);
        return timeline;
    }
    // The event of kEvents happens today (the diary dates it).
    static void Happen(const char* eventId)
    {
        GetDravonDiary().LogQuestEvent(N(kEvents), N(eventId), false, 0);
    }
    // Happens on `day`, then the campaign's day is `today`.
    static void HappenOn(i32 day, const char* eventId, i32 today)
    {
        GetDravonGlobalState().SetCurrentDay(day);
        Happen(eventId);
        GetDravonGlobalState().SetCurrentDay(today);
    }
    void SetText(const char* key, const char16_t* text)
    {
        m_strings->SetString(key, LanguageTable::Get(LanguageTable::kEnglish).GUID, text);
    }

    DravonHeadquartersUI* Board() { return Panel<DravonHeadquartersUI>("Headquarters"); }
    DravonHeadquartersUI* Open()
    {
        Screen().OpenPanel("Headquarters", nullptr);
        return Board();
    }
    void CloseWithExit() { Click(Element("Headquarters", DravonHeadquartersUI::kExitButtonName)); }

    // The note of the group named `name`; null when it has none.
    const DravonHeadquartersUI::Note* NoteOf(const char* name)
    {
        DravonHeadquartersUI* board = Board();
        for (i32 i = 0; board != nullptr && i < board->GetNoteCount(); ++i)
            if (board->GetNote(i).group.m_group.m_name == N(name))
                return &board->GetNote(i);
        return nullptr;
    }
    // The name of the pin the group's note hangs on.
    std::string PinOf(const char* name)
    {
        const DravonHeadquartersUI::Note* note = NoteOf(name);
        const UIElement* element = note != nullptr ? note->element.Get() : nullptr;
        return element != nullptr && element->GetParent() != nullptr ? element->GetParent()->GetName().c_str()
                                                                     : "<none>";
    }
    // "new", "updated" or "" as the note's marks show.
    std::string MarksOf(const char* name)
    {
        const DravonHeadquartersUI::Note* note = NoteOf(name);
        UIElement* element = note != nullptr ? note->element.Get() : nullptr;
        if (element == nullptr)
            return "<no note>";
        std::string marks;
        if (element->FindElementByName(DravonHeadquartersUI::kNoteNewName)->IsVisibleFlag())
            marks += "new";
        if (element->FindElementByName(DravonHeadquartersUI::kNoteUpdateName)->IsVisibleFlag())
            marks += "updated";
        return marks;
    }
    // The groups' names in the order of the notes.
    std::vector<std::string> NoteNames()
    {
        std::vector<std::string> names;
        DravonHeadquartersUI* board = Board();
        for (i32 i = 0; board != nullptr && i < board->GetNoteCount(); ++i)
            names.emplace_back(board->GetNote(i).group.m_group.m_name.c_str());
        return names;
    }
    void ClickNote(const char* name)
    {
        const DravonHeadquartersUI::Note* note = NoteOf(name);
        ASSERT_NE(note, nullptr) << name;
        Click(note->element.Get());
    }

    // One log row as shown: the date, "new" when its mark shows, and the
    // entry's text key with "NEW" when it is marked.
    struct Row
    {
        std::u16string date;
        bool dateNew = false;
        std::string text;
        bool operator==(const Row&) const = default;
    };
    static std::u16string Shown(UIElement* element)
    {
        if (element == nullptr || !element->IsUIText())
            return u"<no text>";
        std::u16string shown;
        RenderTaskStream::FlushTasks(true);
        uitest::RunOnRenderThread([&] { shown = static_cast<UIText*>(element)->_GetRenderText(); });
        return shown;
    }
    std::vector<Row> LogRows()
    {
        std::vector<Row> rows;
        DravonHeadquartersUI* board = Board();
        UIElement* layout = board != nullptr ? board->GetLogLayout() : nullptr;
        for (UIElement* child = layout != nullptr ? layout->GetFirstChild() : nullptr; child != nullptr;
             child = child->GetNextSibling())
        {
            if (child->GetName() == N(DravonHeadquartersUI::kLogHeaderName))
            {
                Row row;
                row.date = Shown(child->FindElementByName(DravonHeadquartersUI::kLogDateName));
                row.dateNew = child->FindElementByName(DravonHeadquartersUI::kLogNewName)->IsVisibleFlag();
                rows.push_back(row);
            }
            else if (child->GetName() == N(DravonHeadquartersUI::kLogEntryName) && !rows.empty())
            {
                rows.back().text = static_cast<UITextBase*>(child)->GetTextKey().c_str();
            }
        }
        return rows;
    }
    // The campaign's seen list, as "group/event" texts in order.
    static std::vector<std::string> SeenList()
    {
        std::vector<std::string> seen;
        for (const DravonEventDef& event : GetDravonGlobalState().m_headquartersSeenEntries)
            seen.push_back(std::string(event.m_eventGroupId.c_str()) + "/" + event.m_eventId.c_str());
        return seen;
    }

    std::unique_ptr<StringManager> m_strings;
    StringManager* m_savedStrings = nullptr;
};
} // namespace hqpanel
