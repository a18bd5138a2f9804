#include "game/ui/panels/DravonUIPanelLog.h"

#include "app/game/Game.h"
#include "game/content/DravonGameSetup.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelParams.h"

#include <cstring>

const char* DravonUIPanelLog::ChooseEventsLog(bool storyTwo, u32 width, u32 height)
{
    bool wide = false;
    if (height != 0)
        wide = static_cast<double>(static_cast<float>(width) / static_cast<float>(height)) >= kWideRatio;
    if (storyTwo)
        return wide ? kStoryTwoEventsLogWidePanel : kStoryTwoEventsLogPanel;
    return wide ? kEventsLogWidePanel : kEventsLogPanel;
}

void DravonUIPanelLog::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    m_introPending = 0;
    m_eventsLogPending = 0;
    m_closePending = 0;
    m_closeStarted = 0;
    m_lateScavenger = 0;
    m_museumIntroPending = 0;
}

void DravonUIPanelLog::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    m_day = 0;
    m_hour = 0;
    m_minute = 0;
    m_lateScavenger = 0;
    m_closePending = 0;
    m_closeStarted = 0;
    m_introPending = 0;
    m_museumIntroPending = 0;
    m_eventsLogPending = 0;
    if (params != nullptr && std::strcmp(params->GetClassName(), "DravonUIPanelLogParams") == 0)
    {
        const auto* log = static_cast<const DravonUIPanelLogParams*>(params);
        m_day = log->m_day;
        m_hour = log->m_hour;
        m_minute = log->m_minute;
        m_lateScavenger = log->m_lateScavenger;
    }
    static const NameString s_group(kShelterChangeGroup);
    static const NameString s_event(kShelterChangeEvent);
    if (GetDravonGlobalState().GetCurrentDay() == 1)
        m_introPending = 1;
    else if (GetDravonDiary().GetDaysFromEvent(s_group, s_event) == 1)
        m_museumIntroPending = 1;
    else
        m_eventsLogPending = 1;
}

void DravonUIPanelLog::Update()
{
    // Opening a page runs its scripts, which may take the screen away.
    SafePointer<DravonUIPanelLog> self(this);
    if (m_introPending != 0)
    {
        m_introPending = 0;
        DravonUIPanelParams params;
        OpenPage(kIntroPanel, params);
    }
    else if (m_museumIntroPending != 0)
    {
        m_museumIntroPending = 0;
        DravonUIPanelParams params;
        OpenPage(kMuseumIntroPanel, params);
    }
    else if (m_eventsLogPending != 0)
    {
        m_eventsLogPending = 0;
        DravonUIPanelLogParams params;
        params.m_day = m_day;
        params.m_hour = m_hour;
        params.m_minute = m_minute;
        params.m_lateScavenger = m_lateScavenger;
        static const NameString s_storyTwo(kStoryTwoTimeline);
        const bool storyTwo = GetDravonGlobalState().GetGameSetup().GetTimelineName() == s_storyTwo;
        const Game& game = GetGame();
        OpenPage(ChooseEventsLog(storyTwo, game.GetClientWidth(), game.GetClientHeight()), params);
    }
    if (!self)
        return;
    // Also right after a page that could not open. Only while the log is
    // the active panel again: a page covered by a page of its own (the
    // events log's major events) reports itself left too, and a Close then
    // would take the covering page away. Once: a second Close would
    // restart the delay and play the sound again.
    if (m_closePending != 0 && !m_closeStarted && IsTopPanel())
    {
        m_closeStarted = 1;
        Close(nullptr);
    }
    DravonUIPanelController::Update();
}

void DravonUIPanelLog::OnChildPanelClosed(DravonUIPanelResult* result)
{
    (void)result;
    m_closePending = 1;
}

void DravonUIPanelLog::OpenPage(const char* panelName, DravonUIPanelParams& params)
{
    params.CompletionCallback = &DravonUIPanelLog::OnPageCompleted;
    params.CompletionTarget = this;
    SafePointer<DravonUIPanelLog> self(this);
    if (OpenPanel(panelName, &params) != nullptr || !self)
        return;
    // A page the screen does not know leaves nothing to wait for, and no
    // panel active: the log is made active again, so that it can close.
    m_closePending = 1;
    DravonUIScreenWithPanels* screen = GetPanelScreen();
    if (screen != nullptr && screen->GetActiveController() == nullptr)
        screen->ClosePanel(true);
}

bool DravonUIPanelLog::IsTopPanel() const
{
    const DravonUIScreenWithPanels* screen = GetPanelScreen();
    return screen == nullptr || screen->GetActiveController() == this;
}

void DravonUIPanelLog::OnPageCompleted(SafePointerRoot* target, DravonUIPanelResult* result)
{
    if (auto* log = dynamic_cast<DravonUIPanelLog*>(target))
        log->OnChildPanelClosed(result);
}
