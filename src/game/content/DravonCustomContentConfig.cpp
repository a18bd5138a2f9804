#include "game/content/DravonCustomContentConfig.h"

static const RTTIRegistration<DravonCustomContentConfig> s_customContentConfigRegistration;

void DravonCustomContentConfig::RegisterRTTI(RTTIClassBuilder<DravonCustomContentConfig>& builder)
{
    using C = DravonCustomContentConfig;
    builder.AddGroup("Custom Scenarios", 0);
    builder.Add("WarDuration", &C::m_warDuration, kEditorHintFlags);
    builder.AddGroup("Custom Radio", 0);
    // The stored key is spelled "Iportant"; files carry it so.
    builder.Add("CustomRadioWeatherChannel", &C::m_customRadioWeatherChannel, kEditorHintFlags);
    builder.Add("CustomRadioIportantNewsChannel", &C::m_customRadioImportantNewsChannel, kEditorHintFlags);
    builder.Add("CustomRadioTriviaNewsChannel", &C::m_customRadioTriviaNewsChannel, kEditorHintFlags);
    builder.Add("CustomRadioMusicChannels", &C::m_customRadioMusicChannels, kEditorHintFlags);
}

void DravonCustomContentConfig::Reset()
{
    DravonConfigStandIn::Reset();
    m_customRadioWeatherChannel.Clear();
    m_customRadioImportantNewsChannel.Clear();
    m_customRadioTriviaNewsChannel.Clear();
    m_customRadioMusicChannels.Free();
}

namespace
{
DravonCustomContentConfig g_customContentConfig;
} // namespace

DravonCustomContentConfig& GetDravonCustomContentConfig()
{
    return g_customContentConfig;
}
