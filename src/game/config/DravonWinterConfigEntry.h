#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonTemperatureSettings.h"
#include "reflection/RTTIRegistration.h"

// A named temperature set of the winter configuration: the points, in day
// order, that a timeline inserts when it asks for the set by name.
class DravonWinterConfigEntry : public RTTIReflected<DravonWinterConfigEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonWinterConfigEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonWinterConfigEntry>& builder);

    NameString m_name;
    DynarraySafe<DravonTemperatureSettings> m_temperatureSet;
};
