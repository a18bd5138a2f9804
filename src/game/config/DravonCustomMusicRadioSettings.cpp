/*
 * Registers the two keys of a radio music channel; equality compares the members by hand, so a new
 * field belongs there too.
 */
#include "game/config/DravonCustomMusicRadioSettings.h"

static const RTTIRegistration<DravonCustomMusicRadioSettings> s_customMusicRadioSettingsRegistration;

void DravonCustomMusicRadioSettings::RegisterRTTI(RTTIClassBuilder<DravonCustomMusicRadioSettings>& builder)
{
    builder.Add("ChannelName", &DravonCustomMusicRadioSettings::m_channelName);
    builder.Add("LocalizedEventName", &DravonCustomMusicRadioSettings::m_localizedEventName);
}
