#include "game/shelter/DravonComfortConfig.h"

static const RTTIRegistration<DravonComfortConfig> s_comfortConfigRegistration;

namespace
{
DravonComfortConfig g_comfortConfig;
} // namespace

DravonComfortConfig& GetDravonComfortConfig()
{
    return g_comfortConfig;
}

void DravonComfortConfig::Reset()
{
    Remember(ConfigRequest::Reset);
    m_shelterDescriptionOne.Free();
    m_shelterDescriptionMany.Free();
    m_shelterDescriptionStory2.Free();
    m_shelterDescriptionStory3House.Free();
    m_shelterMuseumStory3.Free();
    m_comfortEntries.Free();
    m_comfortClasses.Free();
}
