#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonFloatRangeDef.h"
#include "reflection/RTTIRegistration.h"

// One rule of a custom scenario's weather channel: when the day's
// temperature moves in the given direction (1 rising, -1 falling, 0 either,
// no change included) and lies in [Min, Max) degrees, one of the texts is
// broadcast. A rule without texts never fires.
class DravonCustomWeatherRadioEntry : public RTTIReflected<DravonCustomWeatherRadioEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomWeatherRadioEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomWeatherRadioEntry>& builder);

    DravonCustomWeatherRadioEntry() = default;
    DravonCustomWeatherRadioEntry(const DravonCustomWeatherRadioEntry& other) : RTTIReflected(other)
    {
        *this = other;
    }
    DravonCustomWeatherRadioEntry& operator=(const DravonCustomWeatherRadioEntry& other);
    bool operator==(const DravonCustomWeatherRadioEntry& other) const { return ObjectsEqual(this, &other); }

    i32 m_temperatureChange = 0;
    DravonFloatRangeDef m_temperatureRange;
    DynarraySafe<NameString> m_localizedEntries;
};

// The weather channel of a custom scenario's radio: its channel and sound,
// the lasting-cold broadcast and the rules in priority order.
class DravonCustomWeatherRadioSettings
    : public RTTIReflected<DravonCustomWeatherRadioSettings, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomWeatherRadioSettings";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomWeatherRadioSettings>& builder);

    DravonCustomWeatherRadioSettings() = default;
    DravonCustomWeatherRadioSettings(const DravonCustomWeatherRadioSettings& other) : RTTIReflected(other)
    {
        *this = other;
    }
    DravonCustomWeatherRadioSettings& operator=(const DravonCustomWeatherRadioSettings& other);
    bool operator==(const DravonCustomWeatherRadioSettings& other) const
    {
        return ObjectsEqual(this, &other);
    }

    // Back to a new record's contents: empty names and no rules.
    void Clear();

    NameString m_channelName;
    NameString m_soundTableEntryName;
    NameString m_lastingWinterEvent;
    DynarraySafe<DravonCustomWeatherRadioEntry> m_eventRules;
};
