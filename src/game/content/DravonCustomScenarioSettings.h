#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonFloatRangeDef.h"
#include "game/story/visits/DravonVisitTypeInfo.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The tables of the custom content configuration from which the scenario
// generator draws a custom war: location group shares, temperatures,
// winter, shelter attacks, location blocking and the difficulties. Plain
// reflected records held by value (the stored keys keep their spelling:
// "Teperature", "Limists", "Treshold", "Occurance").

// Editor hints of the tables' ranges and lists.
inline constexpr u32 kCustomScenarioRangeFlags = 0x400000;
inline constexpr u32 kCustomScenarioListFlags = 0x500000;

// For wars whose length lies in WarDurationRange (inclusive): the share of
// the scenario's locations that goes into each location group, in group
// order.
class DravonCustomScenarioLocationGroupDistribution
    : public RTTIReflected<DravonCustomScenarioLocationGroupDistribution, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomScenarioLocationGroupDistribution";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomScenarioLocationGroupDistribution>& builder);

    DravonFloatRangeDef m_warDurationRange;
    Dynarray<float> m_groupAmounts;
};

// The temperature outside winter: how many days the cooling before winter
// takes, the walk's daily change and its range.
class DravonCustomScenarioTemperatureSettings
    : public RTTIReflected<DravonCustomScenarioTemperatureSettings, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomScenarioTemperatureSettings";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomScenarioTemperatureSettings>& builder);

    u32 m_daysBeforeWinter = 0;
    DravonFloatRangeDef m_dailyTemperatureChange;
    DravonFloatRangeDef m_temperatureRange;
};

// One winter power: its lowest temperature, its lengths and, for each
// length, the days the cold takes to reach that temperature. A scenario's
// WinterLengthEnum indexes both lists.
class DravonCustomScenarioWinterPowerSettings
    : public RTTIReflected<DravonCustomScenarioWinterPowerSettings, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomScenarioWinterPowerSettings";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomScenarioWinterPowerSettings>& builder);

    DravonFloatRangeDef m_minTemperatureRange;
    DynarraySafe<DravonFloatRangeDef> m_duration;
    Dynarray<i32> m_daysToMinTemperatureByLength;
};

// The winter: its warmest temperature, its start (a scenario's
// WinterStartEnum n >= 1 picks entry n - 1, a share of the war's length) and
// its powers (picked by WinterPowerEnum).
class DravonCustomScenarioWinterSettings
    : public RTTIReflected<DravonCustomScenarioWinterSettings, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomScenarioWinterSettings";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomScenarioWinterSettings>& builder);

    i32 m_maxTemperature = 0;
    DynarraySafe<DravonFloatRangeDef> m_startDayPercentageRange;
    DynarraySafe<DravonCustomScenarioWinterPowerSettings> m_powerSettings;
};

// Attack-free days of a custom war and its crime outbreak.
class DravonCustomScenarioShelterAttacksSettings
    : public RTTIReflected<DravonCustomScenarioShelterAttacksSettings, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomScenarioShelterAttacksSettings";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomScenarioShelterAttacksSettings>& builder);

    u32 m_calmDaysOnWarBegin = 3;
    u32 m_calmDaysAfterCrimeOutbreak = 2;
    u32 m_calmDaysBeforeCrimeOutbreak = 2;
    float m_crimeOutbreakPowerMultiplier = 1.4f;
    DravonFloatRangeDef m_crimeOutbreakDaysPercentage{0.15f, 0.25f};
    DravonFloatRangeDef m_crimeOutbreakDayLimits{4.0f, 7.0f};
};

// Which location groups get blocked, and when. The two group values are
// enumerations "A" to "Z" (0 to 25).
class DravonCustomScenarioLocationBlockingSettings
    : public RTTIReflected<DravonCustomScenarioLocationBlockingSettings, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomScenarioLocationBlockingSettings";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomScenarioLocationBlockingSettings>& builder);

    u8 m_blockStartingFromGroup = 1;
    u32 m_twoLocationsBlockedThreshold = 4;
    u8 m_winterBlockStartingFromGroup = 1;
    u32 m_winterBlockLocationsCountInGroup = 1;
    DravonFloatRangeDef m_calmDaysOnWarBeginPercentage;
    DravonFloatRangeDef m_daysPercentage;
};

// A group of items whose prices change together.
class DravonCustomScenarioPriceChangeBucketDef
    : public RTTIReflected<DravonCustomScenarioPriceChangeBucketDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomScenarioPriceChangeBucketDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomScenarioPriceChangeBucketDef>& builder);

    NameString m_name;
    float m_occurrenceProbability = 1.0f;
    bool m_winterOnly = false;
    DynarraySafe<NameString> m_itemNames;
};

// Items (by tag) that vanish from the shelter's surroundings, and the share
// of their value that goes. Its class record's summary (editor lists) is its
// first kSummaryTagCount tags, each followed by "; ".
class DravonCustomScenarioItemVanishingSettings
    : public RTTIReflected<DravonCustomScenarioItemVanishingSettings, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomScenarioItemVanishingSettings";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomScenarioItemVanishingSettings>& builder);
    static constexpr i32 kSummaryTagCount = 20;
    // The summary, cut to `size` bytes with its terminator.
    static void PrintSummary(const DravonCustomScenarioItemVanishingSettings& settings, char* buffer,
                             u32 size);

    DynarraySafe<NameString> m_itemTags;
    DravonFloatRangeDef m_valuePercentageRange;
};

// One difficulty of custom wars: its description, the shelter set-ups one is
// drawn from, the visit types of its games (owned, of any subclass),
// attacks, price events and vanishing events. Copies are deep.
class DravonCustomScenarioDifficultySettings
    : public RTTIReflected<DravonCustomScenarioDifficultySettings, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomScenarioDifficultySettings";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomScenarioDifficultySettings>& builder);
    // Editor hint of the visit types' list.
    static constexpr u32 kVisitTypesFlags = 0x100000;

    DravonCustomScenarioDifficultySettings() = default;
    DravonCustomScenarioDifficultySettings(const DravonCustomScenarioDifficultySettings& other)
        : RTTIReflected(other)
    {
        *this = other;
    }
    DravonCustomScenarioDifficultySettings& operator=(const DravonCustomScenarioDifficultySettings& other);
    ~DravonCustomScenarioDifficultySettings();

    NameString m_localizedDescription;
    DynarraySafe<NameString> m_availableShelterSetups;
    // Owned, of any subclass; an element the class factory could not make
    // reads back as null. Deleted with the record or when the list is read
    // again.
    DynarrayOfPointers<DravonVisitTypeInfo> m_visitTypesSettings;
    // "Shelter Attacks"
    bool m_enabledInWinter = false;
    bool m_crimeSeasonEnabled = false;
    DravonFloatRangeDef m_attackDaysPercentage;
    DravonFloatRangeDef m_attackPower;
    // "Item Price Changes"
    u32 m_priceEventsCount = 0;
    u32 m_minDaysBetweenPriceEvents = 1;
    DravonFloatRangeDef m_priceEventDaysPercentage;
    DravonFloatRangeDef m_priceMultiplier;
    DravonFloatRangeDef m_priceMultiplierWinter;
    DynarraySafe<DravonCustomScenarioPriceChangeBucketDef> m_priceChangeBuckets;
    // "Item Vanishing"
    DravonFloatRangeDef m_vanishingEventsCount;
    DravonFloatRangeDef m_vanishingEventDaysPercentage;
    DynarraySafe<DravonCustomScenarioItemVanishingSettings> m_vanishingItemTypes;
};
