#pragma once
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

// The day log ("DayLog" of "UI/LogUI", root "ROOT"): the router the day
// opens each morning and whenever a scavenger comes back during the day. It
// keeps the moment from which the report lists the diary and whether the
// report is for a scavenger back in the middle of the day.
//
// Least form until the pages it routes to (the introduction, the events
// logs) are built as its children: Open keeps the parameters and the first
// Update closes the panel, so that the log never holds the game paused.
//
// Main thread only.
class DravonUIPanelLog : public DravonUIPanelController
{
public:
    // The base Bind; nothing kept yet.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The base Open, then the day log's parameters (any other kind, or none,
    // leaves the moment at day 0, 00:00).
    void Open(DravonUIPanelParams* params) override;
    // Closes the panel once, then the base Update completes the close.
    void Update() override;

    i32 GetDay() const { return m_day; }
    i32 GetHour() const { return m_hour; }
    i32 GetMinute() const { return m_minute; }
    bool IsLateScavenger() const { return m_lateScavenger != 0; }

private:
    i32 m_day = 0;
    i32 m_hour = 0;
    i32 m_minute = 0;
    u8 m_lateScavenger = 0;
    u8 m_closePending = 0;
};
