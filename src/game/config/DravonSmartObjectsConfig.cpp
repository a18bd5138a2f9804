/*
 * Ties the three stored smart-object keys to their members and holds the single instance that
 * readers reach by reference. Reset drops the template list alone, so the chance and period last
 * read stay in force afterwards.
 */
#include "game/config/DravonSmartObjectsConfig.h"

static const RTTIRegistration<DravonSmartObjectsConfig> s_smartObjectsConfigRegistration;

namespace
{
DravonSmartObjectsConfig g_smartObjectsConfig;
} // namespace

void DravonSmartObjectsConfig::RegisterRTTI(RTTIClassBuilder<DravonSmartObjectsConfig>& builder)
{
    builder.Add("SmartObjectTemplates", &DravonSmartObjectsConfig::m_smartObjectTemplates);
    builder.Add("Probability", &DravonSmartObjectsConfig::m_probability);
    builder.Add("TimePeriod", &DravonSmartObjectsConfig::m_timePeriod);
}

void DravonSmartObjectsConfig::Reset()
{
    m_smartObjectTemplates.Free();
}

DravonSmartObjectsConfig& GetDravonSmartObjectsConfig()
{
    return g_smartObjectsConfig;
}
