/*
 * Holds the single visits configuration, registers its class, and frees the owned visits on both
 * Reset and destruction.
 */
#include "game/story/DravonVisitsSystemConfig.h"
#include "reflection/RTTIPolyBaseClass.h"

static const RTTIRegistration<DravonVisitsSystemConfig> s_visitsSystemConfigRegistration;

namespace
{
DravonVisitsSystemConfig g_visitsSystemConfig;
} // namespace

DravonVisitsSystemConfig& GetDravonVisitsSystemConfig()
{
    return g_visitsSystemConfig;
}

DravonVisitsSystemConfig::~DravonVisitsSystemConfig()
{
    DeleteVisits();
}

void DravonVisitsSystemConfig::Reset()
{
    Remember(ConfigRequest::Reset);
    m_joiningDwellersInitialStates.Free();
    m_spawnPointEntityName.Clear();
    DeleteVisits();
    m_visitGroups.Free();
    m_visitTypes.Free();
}

void DravonVisitsSystemConfig::DeleteVisits()
{
    for (RTTIPolyBaseClass* visit : m_visits)
    {
        delete visit;
    }
    // Freeing the list right after the deletes leaves no dangling pointers, so the destructor
    // running after a Reset deletes nothing twice.
    m_visits.Free();
}
