#include "game/story/DravonDilemmasConfig.h"

#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"

static const RTTIRegistration<DravonDilemmasConfig> s_dilemmasConfigRegistration;

namespace
{
DravonDilemmasConfig g_dilemmasConfig;
} // namespace

DravonDilemmasConfig& GetDravonDilemmasConfig()
{
    return g_dilemmasConfig;
}

void DravonDilemmasConfig::PrepareForScene()
{
    RecordGameSystemCall("DravonDilemmasConfig::PrepareForScene");
}

void DravonDilemmasConfig::SelectTimeline()
{
    RecordGameSystemCall("DravonDilemmasConfig::SelectTimeline");
}

void DravonDilemmasConfig::StartDilemma(bool endOfDay)
{
    (void)endOfDay;
    RecordGameSystemCall("DravonDilemmasConfig::StartDilemma");
}

bool DravonDilemmasConfig::IsRequiredEvent(const NameString& group, const NameString& id) const
{
    if (group.IsEmpty() || id.IsEmpty())
        return false;
    for (const DravoDilemmEntry& dilemma : GetDravonGlobalState().m_dilemmas)
    {
        if (dilemma.m_reqEventGroupName == group && dilemma.m_reqEventName == id)
            return true;
    }
    return false;
}

bool DravonDilemmasConfig::IsContinueAnswerEvent(const NameString& group, const NameString& id) const
{
    if (group.IsEmpty() || id.IsEmpty())
        return false;
    for (const DravoDilemmEntry& dilemma : GetDravonGlobalState().m_dilemmas)
    {
        const DravoDilemmAnswer& answer = dilemma.m_continueAnswer;
        if (answer.m_eventGroupName == group && answer.m_eventName == id)
            return true;
    }
    return false;
}
