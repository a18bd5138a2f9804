#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

class DravonGameEntity;
struct DravonDiaryEntry;
class DravonSimpleItemListEntry;
struct UIEventInfo;

// The morning report ("EventsLog", "EventsLog_WIDE", "EventsLog_ZK" and
// "EventsLog_ZK_WIDE" of "UI/LogUI", roots "LOG_ROOT", "LOG_ROOT_WIDE",
// "LOG_ROOT_ZK" and "LOG_ROOT_ZK_WIDE"), opened by the day log with a
// DravonUIPanelLogParams. It lists, in "CONTENT" (a layout inside
// "SCROLL_PANE"), what the diary recorded since the last report: a day
// title ("DAY_TITLE"), one "EVENT_SHELTER" per shown entry (its "TIME",
// "TITLE", a "LINE" with the body in "LOG_LINE", the stolen and lost lines
// "STEAL_LINE" and the "ITEMS" blocks of "ITEM_SLOT"s), a "SEPARATOR" and a
// "CHARACTER_EVENTS" block per dweller with something to say ("INFO" with
// "PORTRAIT" and "NAME", an "EVENT" with "LOG_LINE"). Each line element is
// made from the sub-recipe of the element it is added to.
//
// Entries that are major events (a picture) are shown afterwards one at a
// time by "MajorEvent" over the darkened log ("DARKEN"), latest last.
// "OkButton" (and the pad's A) closes the report; with no dwellers left the
// report hides itself and closes at its next update.
//
// The last reported moment and the entries carried over to the next report
// (the second episode's dilemmas whose dweller is not in the scene) live as
// long as the panel, so each report covers only what is new. The carried
// entries are kept by their event GUID and found again in the diary at the
// next report, so a diary cleared or replaced in between (a loaded game)
// leaves nothing dangling.
//
// Main thread only.
class DravonUIPanelEventsLog : public DravonUIPanelController
{
public:
    static constexpr const char* kOpenSoundName = "UI_LogDay";
    static constexpr const char* kMajorEventPanel = "MajorEvent";
    static constexpr const char* kOkButtonName = "OkButton";
    static constexpr const char* kContentName = "CONTENT";
    static constexpr const char* kScrollPaneName = "SCROLL_PANE";
    static constexpr const char* kScrollHintName = "WhoShould";
    static constexpr const char* kDayTitleName = "DAY_TITLE";
    static constexpr const char* kEventName = "EVENT_SHELTER";
    static constexpr const char* kTimeName = "TIME";
    static constexpr const char* kTitleName = "TITLE";
    static constexpr const char* kLineName = "LINE";
    static constexpr const char* kLogLineName = "LOG_LINE";
    static constexpr const char* kStealLineName = "STEAL_LINE";
    static constexpr const char* kItemsName = "ITEMS";
    static constexpr const char* kItemSlotName = "ITEM_SLOT";
    static constexpr const char* kItemIconName = "ICON";
    static constexpr const char* kItemCountName = "COUNT";
    static constexpr const char* kSeparatorName = "SEPARATOR";
    static constexpr const char* kCharacterEventsName = "CHARACTER_EVENTS";
    static constexpr const char* kInfoName = "INFO";
    static constexpr const char* kPortraitName = "PORTRAIT";
    static constexpr const char* kNameName = "NAME";
    static constexpr const char* kCharacterEventName = "EVENT";
    static constexpr const char* kDarkenPreset = "DARKEN";
    static constexpr const char* kPointerScrollHint = "UI/DragForMore";
    static constexpr const char* kGamepadScrollHint = "UI/LStickForMore";
    static constexpr const char* kMemoryHoleDescription = "DailyLog/ZK_Strory1_memory_hole_description";
    static constexpr const char* kCaredForItemTag = "DeadChildCare";
    static constexpr const char* kStoryOneTimeline = "ZK_Story1";
    static constexpr const char* kStoryTwoTimeline = "ZK_Story2";
    static constexpr const char* kStoryThreeTimeline = "ZK_Story3";
    static constexpr const char* kStoryTwoClimaxGroup = "ZK_Story2_Climax";
    static constexpr const char* kStoryTwoCaptiveDied = "ZK2_CaptiveDied";
    static constexpr const char* kStoryTwoCaptiveTaken = "ZK2_CaptiveTaken";
    static constexpr const char* kStrangerName = "Stranger";
    static constexpr const char* kSuicideEffect = "Suicide";
    // The gamepad stick scrolls this many pixels a second at full tilt.
    static constexpr float kStickScrollSpeed = 100.0f;

    // The entry kinds the report treats apart.
    static constexpr u32 kKindQuest = 1;
    static constexpr u32 kKindDwellerDied = 4;
    static constexpr u32 kKindShelterAttacked = 9;
    static constexpr u32 kKindReturnedFromScavenge = 11;
    static constexpr u32 kKindTraumaEffect = 17;
    static constexpr u32 kKindPlainTextWithItems = 21;
    static constexpr u32 kKindReturnedFromVisit = 24;
    static constexpr u32 kKindDeathStamp = 46;
    static constexpr u32 kKindDilemma = 47;

    DravonUIPanelEventsLog();

    // The last reported moment reset; the base Bind; "OkButton" closes the
    // report on a click and is the pad's A; "CONTENT" kept when it is a
    // layout and "SCROLL_PANE" when it is a scroll pane (a scroll target).
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The base Open, then the report (nothing more without a
    // DravonUIPanelLogParams).
    void Open(DravonUIPanelParams* params) override;
    // Closes at once when the scene has no dwellers; then the base Update.
    void Update() override;
    // The base input, then the stick scrolls the report.
    void ProcessInput() override;
    // The major events were shown: the log's own look again.
    void OnChildPanelClosed(DravonUIPanelResult* result) override;
    void OnInputModeChanged(u32 mode) override;

    // The title the report gives a day of `entries` (latest first): the key
    // of DravonDiaryConfig, or a quest entry's title in `questTitle` (then
    // the answer is empty), or empty when none applies.
    NameString ChooseDayTitleKey(const DynarraySafe<const DravonDiaryEntry*>& entries, bool lateScavenger,
                                 Dynarray<unichar>& questTitle) const;
    // Whether the report gives `entry` a line (flagged for the shelter or
    // as major with a text, with the exceptions about the dead and the
    // story characters, or forced by its configuration).
    bool IsShown(const DravonDiaryEntry& entry) const;

    u32 GetLastReportedDay() const { return m_lastDay; }
    u32 GetLastReportedHour() const { return m_lastHour; }
    u32 GetLastReportedMinute() const { return m_lastMinute; }
    u32 GetCarriedOverCount() const { return static_cast<u32>(m_carriedOver.Size()); }
    UIElement* GetContent() const { return m_content.Get(); }

private:
    static void OnOkClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnMajorEventsShown(SafePointerRoot* target, DravonUIPanelResult* result);
    // Whether the run plays the timeline of that name.
    static bool IsTimeline(const char* name);

    // ---- The report (DravonUIPanelEventsLog.cpp) ----
    void Report(i32 day, i32 hour, i32 minute, bool lateScavenger);
    void AddDayTitle(const DynarraySafe<const DravonDiaryEntry*>& entries, bool lateScavenger);
    void UpdateScrollHint();
    bool HasDwellers() const;

    // ---- The lines (DravonUIPanelEventsLogLines.cpp) ----
    // Every shown entry's line; the major events are opened afterwards.
    void AddEntryLines(const DynarraySafe<const DravonDiaryEntry*>& entries);
    void AddEventLine(const DravonDiaryEntry& entry);
    // The calm night's line: title and text the calm-night key.
    void AddCalmNightLine();
    void AddItems(UIElement& event, const DravonDiaryEntry& entry);
    void AddItemsBlock(UIElement& event, const DynarraySafe<DravonSimpleItemListEntry>& items);
    void AddStealLine(UIElement& event, const Dynarray<unichar>& text);
    void AddSeparator();
    void AddDwellerLines();
    // A "CHARACTER_EVENTS" block for `entity` named by `name` (or the
    // entity's display name when `nameKey` is null) with `line` as its
    // event (no event for an empty line). False when the block could not
    // be made.
    bool AddCharacterBlock(DravonGameEntity& entity, const char* nameKey, const Dynarray<unichar>& line);
    // The second episode's dilemmas; true when it showed something.
    bool AddDilemmaBlock(const DynarraySafe<const DravonDiaryEntry*>& entries, bool recent);

    SafePointer<UIElement> m_content;
    SafePointer<UIElement> m_scrollPane;
    // The event GUIDs of the entries carried over to the next report.
    DynarraySafe<SimpleGUID> m_carriedOver;
    u32 m_lastDay = 0;
    u32 m_lastHour = 0;
    u32 m_lastMinute = 0;
};
