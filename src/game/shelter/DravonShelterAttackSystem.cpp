#include "game/shelter/DravonShelterAttackSystem.h"

#include "game/content/DravonShelterAttackConfig.h"
#include "game/flow/GameSystemCallLog.h"

namespace
{
DravonShelterAttackSystem g_shelterAttackSystem;
} // namespace

DravonShelterAttackSystem& GetDravonShelterAttackSystem()
{
    return g_shelterAttackSystem;
}

void DravonShelterAttackSystem::Init(const DravonShelterAttackConfig& config, bool newGame)
{
    (void)newGame;
    RecordGameSystemCall("DravonShelterAttackSystem::Init");
    if (!config.m_enabled)
        return;
    m_config = &config;
}

// ---- Morning ----

void DravonShelterAttackSystem::OnDayBegin()
{
    RecordGameSystemCall("DravonShelterAttackSystem::OnDayBegin");
}
