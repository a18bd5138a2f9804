/*
 * Registers the weather channel's rule and settings records with the reflection system and gives
 * both a hand-written member-wise copy. The copy constructors in the header start from default
 * members and then run these assignments, so one function per class decides what a copy contains.
 * A new field therefore has to be added to its class's key registration and to its assignment.
 */
#include "game/config/DravonCustomWeatherRadioSettings.h"

#include "game/config/DravonCustomNewsRadioEntry.h"

static const RTTIRegistration<DravonCustomWeatherRadioEntry> s_customWeatherRadioEntryRegistration;
static const RTTIRegistration<DravonCustomWeatherRadioSettings> s_customWeatherRadioSettingsRegistration;

void DravonCustomWeatherRadioEntry::RegisterRTTI(RTTIClassBuilder<DravonCustomWeatherRadioEntry>& builder)
{
    using E = DravonCustomWeatherRadioEntry;
    // The list and range keys share the news radio entry's editor hint, so changing that constant
    // changes the weather records' registration too.
    constexpr u32 kHint = DravonCustomNewsRadioEntry::kEditorHintFlags;
    builder.Add("TemperatureChange", &E::m_temperatureChange);
    builder.Add("TemperatureRange", &E::m_temperatureRange, kHint);
    builder.Add("LocalizedEntries", &E::m_localizedEntries, kHint);
}

DravonCustomWeatherRadioEntry&
DravonCustomWeatherRadioEntry::operator=(const DravonCustomWeatherRadioEntry& other)
{
    m_temperatureChange = other.m_temperatureChange;
    m_temperatureRange = other.m_temperatureRange;
    m_localizedEntries.Assign(other.m_localizedEntries);
    return *this;
}

void DravonCustomWeatherRadioSettings::RegisterRTTI(
    RTTIClassBuilder<DravonCustomWeatherRadioSettings>& builder)
{
    using S = DravonCustomWeatherRadioSettings;
    builder.Add("ChannelName", &S::m_channelName);
    builder.Add("SoundTableEntryName", &S::m_soundTableEntryName);
    builder.Add("LastingWinterEvent", &S::m_lastingWinterEvent);
    builder.Add("EventRules", &S::m_eventRules, DravonCustomNewsRadioEntry::kEditorHintFlags);
}

// A field left out here would keep its default in a copy-constructed object and its old value in
// an assigned one.
DravonCustomWeatherRadioSettings&
DravonCustomWeatherRadioSettings::operator=(const DravonCustomWeatherRadioSettings& other)
{
    m_channelName = other.m_channelName;
    m_soundTableEntryName = other.m_soundTableEntryName;
    m_lastingWinterEvent = other.m_lastingWinterEvent;
    m_eventRules.Assign(other.m_eventRules);
    return *this;
}

// Has to name every field of the record, since a field missed here would carry over from the
// previous contents.
void DravonCustomWeatherRadioSettings::Clear()
{
    m_channelName.Clear();
    m_soundTableEntryName.Clear();
    m_lastingWinterEvent.Clear();
    m_eventRules.Free();
}
