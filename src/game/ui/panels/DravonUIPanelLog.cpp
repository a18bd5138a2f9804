#include "game/ui/panels/DravonUIPanelLog.h"

#include "game/ui/panels/DravonUIPanelParams.h"

#include <cstring>

void DravonUIPanelLog::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    m_closePending = 0;
}

void DravonUIPanelLog::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    m_day = 0;
    m_hour = 0;
    m_minute = 0;
    m_lateScavenger = 0;
    if (params != nullptr && std::strcmp(params->GetClassName(), "DravonUIPanelLogParams") == 0)
    {
        const auto* log = static_cast<const DravonUIPanelLogParams*>(params);
        m_day = log->m_day;
        m_hour = log->m_hour;
        m_minute = log->m_minute;
        m_lateScavenger = log->m_lateScavenger;
    }
    m_closePending = 1;
}

void DravonUIPanelLog::Update()
{
    if (m_closePending != 0)
    {
        m_closePending = 0;
        Close(nullptr);
    }
    DravonUIPanelController::Update();
}
