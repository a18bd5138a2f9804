#pragma once
#include "core/containers/Dynarray.h"
#include "game/config/DravonKeyValueNameString.h"
#include "game/content/DravonCustomContentBase.h"

// A custom scenario the player made: the war's length, its winter (start,
// length and power as indexes into the custom content configuration's
// winter tables), its difficulty, its characters (built-in ones by index,
// custom ones by identity) and its scavenge locations (pairs of location
// name and version in the configuration's location pack). The scenario
// generator turns it into a run's set-up.
//
// The five numbers are left as constructed (0) until an editor or a file
// sets them.
class DravonCustomContentScenario : public RTTIReflected<DravonCustomContentScenario, DravonCustomContentBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomContentScenario";
    // The base is abstract; each kind is made by name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomContentScenario>& builder);

    static constexpr u32 kFileTag = 0xBEEFDEE1u;

    DravonCustomContentScenario() = default;
    DravonCustomContentScenario(const DravonCustomContentScenario& other) : RTTIReflected(other)
    {
        *this = other;
    }
    DravonCustomContentScenario& operator=(const DravonCustomContentScenario& other);

    u32 GetFileTag() const override { return kFileTag; }
    const char* GetFileExtension() const override { return "scn"; }

    u32 m_warDurationInDays = 0;
    // An index into the winter settings' PowerSettings.
    u32 m_winterPowerEnum = 0;
    // An index into that power setting's Duration and
    // DaysToMinTemperatureByLength.
    u32 m_winterLengthEnum = 0;
    // 0: no winter; n >= 1: entry n - 1 of StartDayPercentageRange.
    u32 m_winterStartEnum = 0;
    // An index into DifficultySettings.
    u32 m_difficulty = 0;
    // Indexes into AvailableDwellerTemplates.
    Dynarray<i32> m_dwellerIndexes;
    DynarraySafe<SimpleGUID> m_customDwellerGuids;
    // Key: the location's name; Value: its version.
    DynarraySafe<DravonKeyValueNameString> m_locationList;
};
