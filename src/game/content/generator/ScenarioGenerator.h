#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonKeyValueNameString.h"
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

class DravonCustomContentConfig;
class DravonCustomContentManager;
class DravonCustomContentScenario;
class DravonCustomScenarioDifficultySettings;
class DravonCustomScenarioLocationGroupDistribution;
class DravonGameSetup;

// Expands a custom scenario (a handful of choices) with the tables of the
// custom content configuration and random draws (ScenarioDraws.h) into a
// whole war plan in a fresh set-up: temperatures, winter and crime-season
// major events, shelter attacks, price changes, vanishing items, the
// regrouped location pack with its blocked and winter-closed locations, the
// characters and shelter, and the radio programme (CustomRadioProgramme.h).
// The set-up's Info names stay empty: a custom run has no built-in
// scenario.
//
// The working state of one expansion; the caller makes it empty and drops
// it afterwards. Each step reads what earlier ones wrote. Main thread only.
struct ScenarioGenerator
{
    // Where the generator reads its tables and custom characters; the
    // caller may point them elsewhere before generating (tests do). The
    // manager may be null: no custom character is then found.
    const DravonCustomContentConfig* m_config = nullptr;
    const DravonCustomContentManager* m_customContent = nullptr;

    // D, the war's length in days.
    u32 m_warDuration = 0;
    bool m_winterEnabled = false;
    float m_winterMinTemperature = 0.0f;
    float m_winterMaxTemperature = 0.0f;
    // L, M and S.
    u32 m_winterLength = 0;
    u32 m_daysToMinTemperature = 0;
    u32 m_winterStartDay = 0;
    // The first and last day not above 0 degrees (-1 and 0 when none).
    i32 m_firstFreezingDay = -1;
    i32 m_lastFreezingDay = 0;
    bool m_crimeSeasonEnabled = false;
    // Whether a crime season was placed; its start and length only then.
    bool m_crimeSeasonPlaced = false;
    i32 m_crimeSeasonStart = 0;
    i32 m_crimeSeasonLength = 0;
    // The location-blocking period (0, 0 when none).
    i32 m_blockingStart = 0;
    i32 m_blockingLength = 0;
    // The last ordinary price event (days 0 when none) and its bucket.
    NameString m_lastPriceBucketName;
    i32 m_lastPriceStart = 0;
    i32 m_lastPriceEnd = 0;
    // The last vanishing event (days 0 when none).
    i32 m_lastVanishingStart = 0;
    i32 m_lastVanishingEnd = 0;
    // Entry `Difficulty` of the configuration's difficulties, and the first
    // location group distribution whose war lengths hold D (or null).
    const DravonCustomScenarioDifficultySettings* m_difficulty = nullptr;
    const DravonCustomScenarioLocationGroupDistribution* m_groupDistribution = nullptr;
    // Copies of the scenario's lists.
    Dynarray<i32> m_dwellerIndexes;
    DynarraySafe<SimpleGUID> m_customDwellerGuids;
    DynarraySafe<DravonKeyValueNameString> m_locationList;
};

// Points the generator at the game's custom content configuration and the
// current custom content manager (the menu state's, or none).
void PrepareScenarioGenerator(ScenarioGenerator& generator);

// The longest war a custom scenario may ask for: every step walks the
// war's days, so a scenario file asking for billions of them is refused
// instead of hanging the game.
inline constexpr u32 kMaxCustomWarDays = 3650;

// Whether `scenario` can be expanded with `config`: its difficulty, its
// three winter indexes (when it has a winter) and every built-in character
// index name entries of the tables, and its war is at most
// kMaxCustomWarDays long. Otherwise logs the first fault and answers false.
bool CheckCustomScenario(const DravonCustomContentConfig& config,
                         const DravonCustomContentScenario& scenario);

// The whole expansion, in its eighteen steps, into `setup` (expected fresh).
// Refused (false, logged, `setup` untouched) when CheckCustomScenario
// refuses the scenario. Uses `generator`'s configuration (the game's when
// none is set).
bool GenerateCustomScenario(ScenarioGenerator& generator, const DravonCustomContentScenario& scenario,
                            DravonGameSetup& setup);

// ---- The steps, in their order (each on the state the earlier ones left) ----

// 1. The state from the scenario: D, the winter's start, length and
// temperatures (draws: LCG, MWC, LCG), the difficulty, the distribution.
void InitGenerator(ScenarioGenerator& generator, const DravonCustomContentScenario& scenario);
// 2. The temperature points of days 0 to D + 1.
void GenerateTemperatures(ScenarioGenerator& generator, DravonGameSetup& setup);
// The change of one day of the temperature walk from `x`, inside [lo, hi].
float DailyTemperatureChange(float x, float lo, float hi, float changeMin, float changeMax);
// 3. The freezing days and the "Winter Start" / "Winter End" events.
void AddWinterMajorEvents(ScenarioGenerator& generator, DravonGameSetup& setup);
// 4. The ordinary shelter attacks.
void GenerateShelterAttacks(ScenarioGenerator& generator, DravonGameSetup& setup);
// 5. The crime season, when the difficulty has one and a window fits.
void GenerateCrimeSeason(ScenarioGenerator& generator, DravonGameSetup& setup);
// 6. The winter's price change and the ordinary price events.
void GeneratePriceEvents(ScenarioGenerator& generator, DravonGameSetup& setup);
// 7. The vanishing events.
void GenerateVanishing(ScenarioGenerator& generator, DravonGameSetup& setup);
// 8. The scenario's locations from the configuration's pack, regrouped.
void BuildLocationPack(ScenarioGenerator& generator, DravonGameSetup& setup);
// 9. Blocked and winter-closed locations and the blocking period.
void GenerateLocationBlocking(ScenarioGenerator& generator, DravonGameSetup& setup);
// 10. The built-in characters (a child brings its protector), the custom
// characters and the shelter set-up.
void AddDwellersAndShelter(ScenarioGenerator& generator, DravonGameSetup& setup);
// 18. The "CUSTOM SCENARIO" blocks of the log.
void LogCustomScenario(const ScenarioGenerator& generator, const DravonGameSetup& setup);
