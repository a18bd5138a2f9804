#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// A music channel of a custom scenario's radio: one broadcast that plays the
// whole war long.
class DravonCustomMusicRadioSettings
    : public RTTIReflected<DravonCustomMusicRadioSettings, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomMusicRadioSettings";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomMusicRadioSettings>& builder);

    bool operator==(const DravonCustomMusicRadioSettings& other) const
    {
        return m_channelName == other.m_channelName && m_localizedEventName == other.m_localizedEventName;
    }

    NameString m_channelName;
    NameString m_localizedEventName;
};
