#include "game/content/generator/ScenarioGenerator.h"

#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonCustomContentScenario.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/generator/CustomRadioProgramme.h"

void PrepareScenarioGenerator(ScenarioGenerator& generator)
{
    generator.m_config = &GetDravonCustomContentConfig();
    generator.m_customContent = GetCurrentCustomContentManager();
}

bool CheckCustomScenario(const DravonCustomContentConfig& config, const DravonCustomContentScenario& scenario)
{
    (void)config;
    (void)scenario;
    return false;
}

bool GenerateCustomScenario(ScenarioGenerator& generator, const DravonCustomContentScenario& scenario,
                            DravonGameSetup& setup)
{
    (void)generator;
    (void)scenario;
    (void)setup;
    return false;
}

void InitGenerator(ScenarioGenerator& generator, const DravonCustomContentScenario& scenario)
{
    (void)generator;
    (void)scenario;
}

void GenerateTemperatures(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    (void)generator;
    (void)setup;
}

float DailyTemperatureChange(float x, float lo, float hi, float changeMin, float changeMax)
{
    (void)x;
    (void)lo;
    (void)hi;
    (void)changeMin;
    (void)changeMax;
    return 0.0f;
}

void AddWinterMajorEvents(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    (void)generator;
    (void)setup;
}

void GenerateShelterAttacks(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    (void)generator;
    (void)setup;
}

void GenerateCrimeSeason(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    (void)generator;
    (void)setup;
}

void GeneratePriceEvents(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    (void)generator;
    (void)setup;
}

void GenerateVanishing(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    (void)generator;
    (void)setup;
}

void BuildLocationPack(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    (void)generator;
    (void)setup;
}

void GenerateLocationBlocking(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    (void)generator;
    (void)setup;
}

void AddDwellersAndShelter(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    (void)generator;
    (void)setup;
}

void LogCustomScenario(const ScenarioGenerator& generator, const DravonGameSetup& setup)
{
    (void)generator;
    (void)setup;
}
