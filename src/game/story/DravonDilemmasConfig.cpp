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

// ---- Dilemma panel ----
void DravonDilemmasConfig::OpenCurrentDilemma()
{
    RecordGameSystemCall("DravonDilemmasConfig::OpenCurrentDilemma");
}
// ---- End of dilemma panel ----

void DravonDilemmasConfig::StartEndOfScavengingDilemma(const NameString& sceneName)
{
    (void)sceneName;
    RecordGameSystemCall("DravonDilemmasConfig::StartEndOfScavengingDilemma");
}

// ---- Morning ----

void DravonDilemmasConfig::StartTimeline()
{
    RecordGameSystemCall("DravonDilemmasConfig::StartTimeline");
}
