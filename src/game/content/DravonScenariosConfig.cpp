/*
 * Holds the game's single scenarios configuration and the lookups into it. The registered keys
 * fill its lists from a file, after which OnPostDeserialize sorts the two steal tables. The Find
 * methods then search those lists from the front and hand out pointers to the records inside them,
 * not copies. Reset empties the lists, both at construction and at destruction, so such pointers
 * must not outlive a reset or a new load.
 */
#include "game/content/DravonScenariosConfig.h"

#include "game/config/VersionedKeyList.h"
#include "reflection/SerializationMode.h"
#include "resources/templates/TemplateManager.h"

static const RTTIRegistration<DravonScenariosConfig> s_scenariosConfigRegistration;

namespace
{
// Built during static initialisation, after the registration above, since objects of one source
// file are built in the order they are defined. Against objects of other source files the order is
// not fixed.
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

// The first record wins when two share a name, and null means that none matched. The name is not
// tested for being empty, so an empty one finds a record that was left without a name.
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
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonScenariosConfig::RegisterKeys(RTTIClassBuilder<DravonScenariosConfig>& builder, u32 classVersion)
{
    // The group names are the editor's own, spelling and all.
    using C = DravonScenariosConfig;
    VersionedKeyList<C> keys(builder, classVersion);
    // The number of each group matches the count of keys listed under it, here
    // ClassicScenariosCount and Scenarios. A key added to or taken from a group changes that
    // count.
    keys.Group("Scenario Definitons", 2);
    keys.Key("ClassicScenariosCount", &C::m_classicScenariosCount, 3);
    keys.Key("Scenarios", &C::m_scenarios, 0, kPropertyHintList);
    keys.Group("Initial Setup Definitions", 5);
    keys.Key("ShelterInitialSetupLayerParent", &C::m_shelterInitialSetupLayerParent);
    keys.Key("ShelterSpawnPoints", &C::m_shelterSpawnPoints);
    keys.Key("ShelterChildrenSpawnPoints", &C::m_shelterChildrenSpawnPoints, 2);
    keys.Key("ShelterSetups", &C::m_shelterSetups, 0, kPropertyHintList);
    keys.Key("DwellerSets", &C::m_dwellerSets, 0, kPropertyHintList);
    keys.Group("Timeline Definitons", 2);
    keys.Key("Timelines", &C::m_timelines, 0, kPropertyHintList);
    keys.Key("MajorEventsDefinitions", &C::m_majorEventsDefinitions, 0, kPropertyHintList);
    keys.Group("Shelter Attacks", 1);
    keys.Key("ShelterAttackConfig", &C::m_shelterAttackConfig, 0, kScenariosConfigEmbeddedFlags);
    keys.Group("Steal Tables", 2);
    keys.Key("Winter", &C::m_winter, 0, kScenariosConfigEmbeddedFlags);
    keys.Key("Summer", &C::m_summer, 0, kScenariosConfigEmbeddedFlags);
}

DravonScenariosConfig::DravonScenariosConfig()
{
    // Set here because Reset does not assign this flag itself.
    m_shelterAttackConfig.m_enabled = true;
    Reset();
}

DravonScenariosConfig::~DravonScenariosConfig()
{
    Reset();
}

// Records handed out by the Find methods live in these lists, so their pointers dangle afterwards.
// A new list member has to be added here as well, or its old contents survive a reset.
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

// Requests the templates a new game may need: those of every dweller set, and the prologue dweller
// of a timeline. Neither parameter affects the result.
void DravonScenariosConfig::ReleaseResources(const char* packageName, DistributionFileList* resources)
{
    (void)packageName;
    (void)resources;
    for (const DravonInitialDwellerSet& dwellerSet : m_dwellerSets)
    {
        for (const NameString& templateName : dwellerSet.m_dwellerTemplates)
            ScenariosConfigRequestTemplate(templateName);
    }
    for (const DravonTimelineDef& timeline : m_timelines)
    {
        // Without an interactive prologue the template name is ignored, even when it is filled in.
        if (timeline.m_interactivePrologue)
            ScenariosConfigRequestTemplate(timeline.m_prologueDwellerTemplate);
    }
}

// Appends to `names` without clearing it or looking for duplicates, so a texture shared by two
// scenarios is added twice. The names are the same for every `kind`.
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

// The sort has to come after the lists are read, which lets the file hold the stolen items in any
// order.
void DravonScenariosConfig::OnPostDeserialize(u32 mode)
{
    DravonConfigBase::OnPostDeserialize(mode);
    SortStealTables();
}

// Each season's table is sorted on its own. Code that changes a table after loading has to call
// this again to restore the order.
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

// Searches the rules nested in the attack configuration, not a list of this class.
const DravonShelterAttackRuleSet* DravonScenariosConfig::FindShelterAttackRuleSet(const NameString& name) const
{
    return ScenariosConfigFindByName(m_shelterAttackConfig.m_attackRules, name);
}

// Major events are identified by number, so the search by name does not fit here. The first match
// is returned, or null when no definition has the id.
const DravonMajorEventDefinition* DravonScenariosConfig::FindMajorEventDefinition(u32 majorEventId) const
{
    for (const DravonMajorEventDefinition& definition : m_majorEventsDefinitions)
    {
        if (definition.m_majorEventId == majorEventId)
            return &definition;
    }
    return nullptr;
}
