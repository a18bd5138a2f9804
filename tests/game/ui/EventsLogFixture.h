/*
 * Gives the tests a log whose every input they write themselves, and reads back what it displays.
 * SetUp swaps the process-wide state (string manager, client size, diary, configurations, running
 * scene) for its own and TearDown undoes that. A case sets the moment first, since new entries are
 * dated by it, then records entries through Record, which also writes the configuration event
 * holding their texts, and then opens the panel with OpenLog. Lines, EventTitles, FirstLine, Shown
 * and KeyOf then read the element tree under the log's content.
 */
#pragma once
// The morning report on a real panel screen over the data build's
// "UI/LogUI" (the day log, both introductions, the four events logs and the
// major-event page, registered as the game registers them), the game's own
// diary with a story-event configuration the test writes, the sample's item
// definitions, a string service with the test's texts and a running scene
// of dwellers who answer the personal information question.
#include "../../ui/UIRenderSideHelpers.h"
#include "BoxPanelsFixture.h"
#include "app/game/Game.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonDiaryConfig.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonStoryEventConfig.h"
#include "game/story/DravonStoryEventConfigEntry.h"
#include "game/story/DravonStoryEventGroupConfigEntry.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/ui/panels/DravonUIPanelEventsLog.h"
#include "game/ui/panels/DravonUIPanelIntroduction.h"
#include "game/ui/panels/DravonUIPanelLog.h"
#include "game/ui/panels/DravonUIPanelMajorEvent.h"
#include "localization/StringManager.h"
#include "support/LogCapture.h"
#include "text/LanguageTable.h"
#include "ui/UIElement.h"
#include "ui/elements/UITextBase.h"

#include <memory>
#include <string>
#include <vector>

namespace eventslogtest
{
inline NameString N(const char* text)
{
    return NameString(text);
}

// A dweller's card: its name key and portrait.
class LogCard : public DravonComponent
{
public:
    // The name is a text key: a test that wants to see it on screen also calls SetText with the
    // same key.
    explicit LogCard(const char* name) : DravonComponent("LogCard"), m_name(name)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
    }
    // The event id goes unchecked because the constructor subscribes to a single event, so the
    // payload can be cast straight to the personal info. Subscribing to a second event would need
    // a check here first.
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        if (payload == nullptr)
            return;
        auto* info = static_cast<DravonPersonalInfo*>(payload);
        info->m_name = m_name;
        info->m_isMale = false;
        info->m_portraitTextureName = N("White_1x1");
    }

private:
    NameString m_name;
};

class EventsLogTest : public boxpanels::BoxPanelsTest
{
protected:
    // Runs parallel to kLogRoots: index i pairs a panel name with the root element it is
    // registered on, so both arrays must keep the same order and length.
    static constexpr const char* kLogPanels[] = {"EventsLog", "EventsLog_WIDE", "EventsLog_ZK",
                                                 "EventsLog_ZK_WIDE"};
    static constexpr const char* kLogRoots[] = {"LOG_ROOT", "LOG_ROOT_WIDE", "LOG_ROOT_ZK",
                                                "LOG_ROOT_ZK_WIDE"};

    void SetUp() override
    {
        BoxPanelsTest::SetUp();
        DravonScene::DestroyRunning();
        ASSERT_TRUE(GetDravonItemConfig().Load());
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        GetDravonStoryEventConfig().Reset();
        // Kept for TearDown, as the client size belongs to the game object and outlasts the test.
        m_width = GetGame().GetClientWidth();
        m_height = GetGame().GetClientHeight();
        GetGame().SetClientSize(1280, 720);
        // The global pointer is only borrowed: m_strings owns the replacement, and the earlier
        // manager is remembered so that TearDown can put it back.
        m_savedStrings = g_stringManager;
        m_strings = std::make_unique<StringManager>(false);
        g_stringManager = m_strings.get();

        DravonDiaryConfig& config = GetDravonDiaryConfig();
        config.Reset();
        config.m_dayLogFirstDayTitle = N("Log/FirstDay");
        config.m_dayLogCalmNightDescription = N("Log/Calm");
        config.m_dayLogLateScavengerTitle = N("Log/Late");
        config.m_dayLogMemoryHoleTitle = N("Log/MemoryHole");
        config.m_dayLogNewInformationTitle = N("Log/NewInformation");
        // The position in this list is the day's severity: 0 quiet, 1 hard, 2 raid, 3 mourning. A
        // raid is grade 2 and so reads "Log/Raid". Reordering the keys changes what the title
        // tests expect.
        for (const char* key : {"Log/Quiet", "Log/Hard", "Log/Raid", "Log/Mourning"})
            config.m_dayLogTitles.Add(N(key));

        m_scene = &DravonScene::StartNew();
        Register<DravonUIPanelLog>("DayLog", "ROOT");
        Register<DravonUIPanelIntroduction>("Intro", "INTRO_ROOT");
        Register<DravonUIPanelIntroduction>("IntroMuseum", "MUSEUM_ROOT");
        for (int i = 0; i < 4; ++i)
            Register<DravonUIPanelEventsLog>(kLogPanels[i], kLogRoots[i]);
        Register<DravonUIPanelMajorEvent>("MajorEvent", "MAJOR_EVENT_ROOT");
        // Day 3 at 9:00 is the moment the tests start from. It is past the first day, which has a
        // title of its own and no calm night line.
        SetMoment(3, 9, 0);
    }
    void TearDown() override
    {
        // Closes the entities before the scene, diary and configurations they were used with are
        // replaced or cleared. m_scene is not updated afterwards, so nothing below may use it.
        Manager.Close();
        DravonScene::StartNew();
        GetDravonDiary().Clear();
        GetDravonStoryEventConfig().Reset();
        GetDravonDiaryConfig().Reset();
        GetDravonGlobalState().Clear();
        GetDravonCurrentDateTime().m_time = DravonTime();
        GetDravonItemConfig().Reset();
        GetGame().SetClientSize(m_width, m_height);
        BoxPanelsTest::TearDown();
        // The global goes back before the test's manager is destroyed. In the other order
        // g_stringManager would for a moment point at a deleted object.
        g_stringManager = m_savedStrings;
        m_strings.reset();
    }

public:
    template <class Kind> void Register(const char* name, const char* root)
    {
        DravonUIPanelController* panel = CreateDravonUIPanel<Kind>();
        // A failed assertion leaves this function alone, not SetUp, so the remaining panels are
        // still registered. The name in the message tells which one failed.
        ASSERT_NE(Screen().RegisterPanel(panel, name, "UI/LogUI", root), nullptr) << name;
        // Silent: the sound entries are not loaded.
        panel->SetOpenSound("");
        panel->SetCloseSound("");
    }

    // The campaign's day and the clock's time of day, which new entries
    // take and the report remembers.
    static void SetMoment(i32 day, u32 hour, u32 minute)
    {
        GetDravonGlobalState().SetCurrentDay(day);
        GetDravonCurrentDateTime().m_time = DravonTime(hour, minute);
    }
    void SetText(const char* key, const char16_t* text)
    {
        // Sets the English text and no other language.
        m_strings->SetString(key, LanguageTable::Get(LanguageTable::kEnglish).GUID, text);
    }

    DravonItemEntity* AddDweller(const char* name)
    {
        auto* dweller = new DravonItemEntity();
        dweller->SetName(name);
        dweller->SetParent(Manager.GetRootEntity());
        dweller->AddComponent(new LogCard(name));
        // Diary entries refer to a dweller by GUID, so each one made here gets its own, set before
        // the scene receives the entity.
        SimpleGUID guid;
        guid.Generate();
        dweller->SetGUID(guid);
        dweller->SetGroup(DRAVON_GROUP_DWELLER);
        m_scene->AddEntity(dweller);
        m_scene->AddDweller(dweller);
        return dweller;
    }

    // Gives `entry` a configuration event with these keys (its own group
    // and id, made when missing), then records it in the diary (which takes
    // it over). Answers the entry, alive as long as the diary holds it.
    template <class Entry>
    Entry* Record(Entry* entry, const char* titleKey, const char* textKey, const char* picture = nullptr,
                  bool forced = false)
    {
        // Entries with the same group and id share one configuration event. The keys given last
        // then hold for all of them, so entries that must show different texts need different
        // groups or ids.
        DravonStoryEventConfigEntry& event = EventOf(*entry);
        event.m_dayLogLocalizedTitle = N(titleKey != nullptr ? titleKey : "");
        event.m_dayLogLocalizedText = N(textKey != nullptr ? textKey : "");
        event.m_dayLogBigPictureTextureName = N(picture != nullptr ? picture : "");
        event.m_forceInDayLog = forced;
        // Copied before the diary takes the entry over, so that the lookup below does not read it
        // through the old pointer. The cast relies on this GUID leading back to the same entry,
        // and so to the same type.
        const SimpleGUID guid = entry->m_eventGUID;
        GetDravonDiary().AddEntry(entry, true);
        return static_cast<Entry*>(GetDravonDiary().FindEntryByEventGUID(guid));
    }
    static DravonStoryEventConfigEntry& EventOf(const DravonDiaryEntry& entry)
    {
        auto& groups = GetDravonStoryEventConfig().m_eventGroups;
        const NameString group(entry.GetEventGroup());
        // No id, or an empty one, is looked up as "default".
        const char* given = entry.GetEventID();
        const NameString id(given != nullptr && given[0] != 0 ? given : "default");
        DravonStoryEventGroupConfigEntry* found = nullptr;
        for (DravonStoryEventGroupConfigEntry& candidate : groups)
            if (candidate.m_groupId == group)
                found = &candidate;
        if (found == nullptr)
        {
            // Groups are stored by value, so the pointer is taken after growing, from the index
            // Grow returns. Events are allocated one by one and listed by pointer, so a returned
            // event does not move when another group is added.
            found = &groups[groups.Grow(1, true)];
            found->m_groupId = group;
        }
        for (DravonStoryEventConfigEntry* event : found->m_events)
            if (event->m_eventId == id)
                return *event;
        auto* event = new DravonStoryEventConfigEntry();
        event->m_eventId = id;
        found->m_events.Add(event);
        return *event;
    }

    // Opens the events log `panel` (as the day log does) from `day` at
    // `hour`:`minute`.
    DravonUIPanelEventsLog* OpenLog(i32 day, i32 hour, i32 minute, bool late = false,
                                    const char* panel = "EventsLog")
    {
        // The values say where the report starts; its end is the current moment set with
        // SetMoment. Opening for day 2, 7:00 at day 3, 9:00 covers the 26 hours between.
        DravonUIPanelLogParams params;
        params.m_day = day;
        params.m_hour = hour;
        params.m_minute = minute;
        params.m_lateScavenger = late ? 1 : 0;
        Screen().OpenPanel(panel, &params);
        return Panel<DravonUIPanelEventsLog>(panel);
    }

    // What a text element (a line or a wrapped box) shows, as the render
    // side holds it.
    static std::u16string Shown(UIElement* element)
    {
        // A marker instead of an empty string, so that a missing element is not mistaken for one
        // that shows nothing.
        if (element == nullptr || (!element->IsUIText() && !element->IsUITextBox()))
            return u"<no text>";
        std::u16string shown;
        // Text changes reach the render side as queued tasks. Without the flush the read below
        // could still see the earlier text.
        RenderTaskStream::FlushTasks(true);
        // The lambda writes the local string by reference, so the call has to be finished before
        // the string is returned.
        uitest::RunOnRenderThread(
            [&]
            {
                shown = element->IsUIText() ? static_cast<UIText*>(element)->_GetRenderText()
                                            : static_cast<UITextBox*>(element)->_GetRenderText();
            });
        return shown;
    }
    static std::string KeyOf(UIElement* element)
    {
        return element != nullptr && element->IsUITextBase()
                   ? static_cast<UITextBase*>(element)->GetTextKey().c_str()
                   : "<no text>";
    }
    // The names of CONTENT's lines, in order.
    static std::vector<std::string> Lines(const DravonUIPanelEventsLog* log)
    {
        // Lists direct children and leaves out what is nested in them. A null log or a log without
        // content gives an empty list, which a comparison then reports instead of a crash.
        std::vector<std::string> names;
        UIElement* content = log != nullptr ? log->GetContent() : nullptr;
        for (UIElement* child = content != nullptr ? content->GetFirstChild() : nullptr; child != nullptr;
             child = child->GetNextSibling())
            names.emplace_back(child->GetName().c_str());
        return names;
    }
    // The shown titles of the entry lines, in order.
    static std::vector<std::u16string> EventTitles(const DravonUIPanelEventsLog* log)
    {
        std::vector<std::u16string> titles;
        UIElement* content = log != nullptr ? log->GetContent() : nullptr;
        for (UIElement* child = content != nullptr ? content->GetFirstChild() : nullptr; child != nullptr;
             child = child->GetNextSibling())
            if (child->GetName() == N(DravonUIPanelEventsLog::kEventName))
                titles.push_back(Shown(child->FindElementByName(DravonUIPanelEventsLog::kTitleName)));
        return titles;
    }
    // Gives the first child of that name, or null. Several lines may share a name, as the
    // dwellers' blocks and the dilemma block do, so the order of the lines matters to callers.
    static UIElement* FirstLine(const DravonUIPanelEventsLog* log, const char* name)
    {
        UIElement* content = log != nullptr ? log->GetContent() : nullptr;
        for (UIElement* child = content != nullptr ? content->GetFirstChild() : nullptr; child != nullptr;
             child = child->GetNextSibling())
            if (child->GetName() == N(name))
                return child;
        return nullptr;
    }

    DravonScene* m_scene = nullptr;
    std::unique_ptr<StringManager> m_strings;
    StringManager* m_savedStrings = nullptr;
    u32 m_width = 0;
    u32 m_height = 0;
};
} // namespace eventslogtest
