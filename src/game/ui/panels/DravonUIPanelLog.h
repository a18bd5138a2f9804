#pragma once
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

// The day log ("DayLog" of "UI/LogUI", root "ROOT"): the router the day
// opens each morning and whenever a scavenger comes back during the day. It
// shows nothing itself: at its first update it opens the page the morning
// calls for, over itself, and closes once that page has completed:
// - on the run's first day the introduction ("Intro");
// - the day after the third episode's shelter change the museum's
//   introduction ("IntroMuseum");
// - otherwise the events log that fits the story and the window
//   (ChooseEventsLog), which lists the diary from the kept moment.
//
// Main thread only.
class DravonUIPanelLog : public DravonUIPanelController
{
public:
    static constexpr const char* kIntroPanel = "Intro";
    static constexpr const char* kMuseumIntroPanel = "IntroMuseum";
    static constexpr const char* kEventsLogPanel = "EventsLog";
    static constexpr const char* kEventsLogWidePanel = "EventsLog_WIDE";
    static constexpr const char* kStoryTwoEventsLogPanel = "EventsLog_ZK";
    static constexpr const char* kStoryTwoEventsLogWidePanel = "EventsLog_ZK_WIDE";
    // The episode whose own events logs show its dilemma block.
    static constexpr const char* kStoryTwoTimeline = "ZK_Story2";
    // The third episode's move to the museum, as the diary records it.
    static constexpr const char* kShelterChangeGroup = "ZK_Story3_Shelter";
    static constexpr const char* kShelterChangeEvent = "ZK_Story3_Shelter_Change";
    // Windows at least this much wider than high get the wide events log.
    static constexpr double kWideRatio = 2.322222222222222;

    // The events log for a window of `width` by `height` pixels (the width
    // over the height as a float; a window of no height is not wide), in the
    // second episode's form when `storyTwo`.
    static const char* ChooseEventsLog(bool storyTwo, u32 width, u32 height);

    // The base Bind; every flag cleared.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The base Open, then the day log's parameters (any other kind, or none,
    // leaves the moment at day 0, 00:00) and the page to open.
    void Open(DravonUIPanelParams* params) override;
    // Opens the pending page, or closes once the page completed (at once
    // when the page could not be opened); then the base Update.
    void Update() override;
    // The page opened completed: the log closes at its next update.
    void OnChildPanelClosed(DravonUIPanelResult* result) override;

    i32 GetDay() const { return m_day; }
    i32 GetHour() const { return m_hour; }
    i32 GetMinute() const { return m_minute; }
    bool IsLateScavenger() const { return m_lateScavenger != 0; }

private:
    // The completion callback of the page: its target's OnChildPanelClosed.
    static void OnPageCompleted(SafePointerRoot* target, DravonUIPanelResult* result);
    void OpenPage(const char* panelName, DravonUIPanelParams& params);
    // The log is its screen's active panel (or has no screen).
    bool IsTopPanel() const;

    i32 m_day = 0;
    i32 m_hour = 0;
    i32 m_minute = 0;
    u8 m_introPending = 0;
    u8 m_eventsLogPending = 0;
    u8 m_closePending = 0;
    u8 m_lateScavenger = 0;
    u8 m_museumIntroPending = 0;
    // Close has run since the last Open.
    u8 m_closeStarted = 0;
};
