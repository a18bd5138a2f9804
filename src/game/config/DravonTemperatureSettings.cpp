#include "game/config/DravonTemperatureSettings.h"

static const RTTIRegistration<DravonTemperatureSettings> s_temperatureSettingsRegistration;

void DravonTemperatureSettings::RegisterRTTI(RTTIClassBuilder<DravonTemperatureSettings>& builder)
{
    // The file holds the day first, unlike the members.
    builder.Add("Day", &DravonTemperatureSettings::m_day);
    builder.Add("Temperature", &DravonTemperatureSettings::m_temperature);
}
