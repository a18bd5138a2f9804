#include "game/story/DravonDilemmasConfig.h"

#include "game/flow/GameSystemCallLog.h"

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
    (void)group;
    (void)id;
    return false;
}

bool DravonDilemmasConfig::IsContinueAnswerEvent(const NameString& group, const NameString& id) const
{
    (void)group;
    (void)id;
    return false;
}
