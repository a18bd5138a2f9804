#include "game/content/DravonScenariosConfig.h"

#include "reflection/SerializationMode.h"
#include "resources/templates/TemplateManager.h"

static const RTTIRegistration<DravonScenariosConfig> s_scenariosConfigRegistration;

namespace
{
DravonScenariosConfig g_scenariosConfig;

// Embedded records the editor shows in place.
constexpr u32 kScenariosConfigEmbeddedFlags = 0x500000;

void ScenariosConfigRequestTemplate(const NameString& name)
{
    if (!name.IsEmpty())
    {
        // An unknown name is passed over: the template manager answers false.
        (void)GetTemplateManager().RequestTemplate(name.GetText());
    }
}

template <class R> const R* ScenariosConfigFindByName(const DynarraySafe<R>& list, const NameString& name)
{
    for (const R& record : list)
    {
        if (record.m_name == name)
            return &record;
    }
    return nullptr;
}
} // namespace

DravonScenariosConfig& GetDravonScenariosConfig()
{
    return g_scenariosConfig;
}

void DravonScenariosConfig::RegisterRTTI(RTTIClassBuilder<DravonScenariosConfig>& builder)
{
    using C = DravonScenariosConfig;
    builder.SetVersion(kClassVersion);
    builder.AddGroup("Scenario Definitons", 2);
    builder.Add("ClassicScenariosCount", &C::m_classicScenariosCount).SinceVersion(3);
    builder.Add("Scenarios", &C::m_scenarios, kPropertyHintList);
    builder.AddGroup("Initial Setup Definitions", 5);
    builder.Add("ShelterInitialSetupLayerParent", &C::m_shelterInitialSetupLayerParent);
    builder.Add("ShelterSpawnPoints", &C::m_shelterSpawnPoints);
    builder.Add("ShelterChildrenSpawnPoints", &C::m_shelterChildrenSpawnPoints).SinceVersion(2);
    builder.Add("ShelterSetups", &C::m_shelterSetups, kPropertyHintList);
    builder.Add("DwellerSets", &C::m_dwellerSets, kPropertyHintList);
    builder.AddGroup("Timeline Definitons", 2);
    builder.Add("Timelines", &C::m_timelines, kPropertyHintList);
    builder.Add("MajorEventsDefinitions", &C::m_majorEventsDefinitions, kPropertyHintList);
    builder.AddGroup("Shelter Attacks", 1);
    builder.Add("ShelterAttackConfig", &C::m_shelterAttackConfig, kScenariosConfigEmbeddedFlags);
    builder.AddGroup("Steal Tables", 2);
    builder.Add("Winter", &C::m_winter, kScenariosConfigEmbeddedFlags);
    builder.Add("Summer", &C::m_summer, kScenariosConfigEmbeddedFlags);
}

DravonScenariosConfig::DravonScenariosConfig()
{
    m_shelterAttackConfig.m_enabled = true;
    Reset();
}

DravonScenariosConfig::~DravonScenariosConfig()
{
    Reset();
}

void DravonScenariosConfig::Reset()
{
    m_classicScenariosCount = 0;
    m_scenarios.Free();
    m_timelines.Free();
    m_majorEventsDefinitions.Free();
    m_winter.m_stolenItemsDefinitions.Free();
    m_summer.m_stolenItemsDefinitions.Free();
    m_shelterInitialSetupLayerParent = NameString();
    m_shelterSpawnPoints.Free();
    m_shelterChildrenSpawnPoints.Free();
    m_shelterSetups.Free();
    m_dwellerSets.Free();
    m_shelterAttackConfig.ClearLists();
}

void DravonScenariosConfig::ReleaseResources(const char* packageName, DistributionFileList* resources)
{
    (void)packageName;
    (void)resources;
    for (const DravonInitialDwellerSet& dwellerSet : m_dwellerSets)
    {
        for (const NameString& templateName : dwellerSet.m_dwellerTemplates)
            ScenariosConfigRequestTemplate(templateName);
    }
}

void DravonScenariosConfig::CollectResourceNames(u32 kind, DynarraySafe<NameString>& names)
{
    (void)kind;
    for (const DravonMajorEventDefinition& definition : m_majorEventsDefinitions)
    {
        if (!definition.m_picture.IsEmpty())
            names.Add(definition.m_picture);
    }
    for (const DravonScenarioDef& scenario : m_scenarios)
        names.Add(scenario.m_textureName);
}

void DravonScenariosConfig::OnPostDeserialize(u32 mode)
{
    DravonConfigBase::OnPostDeserialize(mode);
    SortStealTables();
}

void DravonScenariosConfig::SortStealTables()
{
    SortStealTable(m_summer.m_stolenItemsDefinitions);
    SortStealTable(m_winter.m_stolenItemsDefinitions);
}

const DravonScenarioDef* DravonScenariosConfig::FindScenario(const NameString& name) const
{
    return ScenariosConfigFindByName(m_scenarios, name);
}

const DravonTimelineDef* DravonScenariosConfig::FindTimeline(const NameString& name) const
{
    return ScenariosConfigFindByName(m_timelines, name);
}

const DravonInitialDwellerSet* DravonScenariosConfig::FindDwellerSet(const NameString& name) const
{
    return ScenariosConfigFindByName(m_dwellerSets, name);
}

const DravonInitialShelterSetup* DravonScenariosConfig::FindShelterSetup(const NameString& name) const
{
    return ScenariosConfigFindByName(m_shelterSetups, name);
}

const DravonShelterAttackRuleSet* DravonScenariosConfig::FindShelterAttackRuleSet(const NameString& name) const
{
    return ScenariosConfigFindByName(m_shelterAttackConfig.m_attackRules, name);
}

const DravonMajorEventDefinition* DravonScenariosConfig::FindMajorEventDefinition(u32 majorEventId) const
{
    for (const DravonMajorEventDefinition& definition : m_majorEventsDefinitions)
    {
        if (definition.m_majorEventId == majorEventId)
            return &definition;
    }
    return nullptr;
}
