// Filling a set-up's copies from its names, for a new run and after a load.
#include "game/content/DravonGameSetup.h"

#include "game/config/DravonRadioConfig.h"
#include "game/content/DravonRecordCopy.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"

// Looks up four of the names in m_info and copies what each one finds. A name that finds nothing
// leaves its part as it was, and the rule lists are added to rather than replaced, so the set-up
// has to be reset beforehand, as SetUpNewGame does.
void DravonGameSetup::BuildFromNames()
{
    if (const DravonLocationPackConfig* pack =
            GetDravonScavengeLocationsConfig().FindLocationPack(m_info.m_locationPackName))
    {
        CopyDravonRecord(*pack, m_locationPackConfig);
    }

    const DravonScenariosConfig& scenarios = GetDravonScenariosConfig();
    if (const DravonInitialDwellerSet* dwellers = scenarios.FindDwellerSet(m_info.m_initialDwellerSetName))
    {
        CopyDravonRecord(*dwellers, m_initialDwellerSet);
    }

    if (const DravonInitialShelterSetup* shelter = scenarios.FindShelterSetup(m_info.m_initialShelterSetupName))
    {
        CopyDravonRecord(*shelter, m_initialShelterSetup);
    }

    // The attack rules, radio events, rule lists and visits group all hang on the timeline; when
    // it is not found, none of them is touched.
    if (const DravonTimelineDef* definition = scenarios.FindTimeline(m_info.m_timelineName))
    {
        BuildFromTimelineDefinition(*definition);
    }

    CopyVisitTypes();
}

void DravonGameSetup::BuildFromTimelineDefinition(const DravonTimelineDef& definition)
{
    m_timeline.InitFromDefinition(&definition);

    // The attack rules are a set of their own that the timeline refers to by name; an unknown name
    // keeps the set already held.
    if (const DravonShelterAttackRuleSet* rules =
            GetDravonScenariosConfig().FindShelterAttackRuleSet(definition.m_shelterAttackRuleSetName))
    {
        m_shelterAttackRuleSet.m_name = rules->m_name;
        // Emptied first because the copies are appended. The rule lists further down get no such
        // treatment here, which is why CopyRuleLists exists for a set-up that already has some.
        m_shelterAttackRuleSet.m_rules.Free();
        AppendDravonRecordCopies(rules->m_rules, m_shelterAttackRuleSet.m_rules);
    }

    AppendRuleLists(definition);

    m_visitsGroupName = definition.m_visitsGroupName;
    m_timelineDefinitionName = definition.m_name;

    // Radio events are kept in the radio configuration and gathered by timeline name.
    // CopyRuleLists does not renew them.
    GetDravonRadioConfig().CollectTimelineEvents(definition.m_name, m_radioChannelEvents);
}

// Replaces the rule lists and the two names that go with them, and leaves the timeline, the attack
// rules and the radio events as they are.
void DravonGameSetup::CopyRuleLists(const DravonTimelineDef& definition)
{
    // Has to come before the append: with three memory holes already held, appending the same
    // three again would make six.
    FreeRuleLists();
    AppendRuleLists(definition);
    m_visitsGroupName = definition.m_visitsGroupName;
    m_timelineDefinitionName = definition.m_name;
}

void DravonGameSetup::AppendRuleLists(const DravonTimelineDef& definition)
{
    AppendDravonRecordCopies(definition.m_debugVisits, m_debugVisits);
    AppendDravonRecordCopies(definition.m_memoryHoles, m_memoryHoles);
    AppendDravonRecordCopies(definition.m_dwellerDisappears, m_dwellerDisappears);
    AppendDravonRecordCopies(definition.m_initialParameters, m_initialParameters);
    AppendDravonRecordCopies(definition.m_eventsOnDayBegin, m_eventsOnDayBegin);
    AppendDravonRecordCopies(definition.m_unlockLocationsOnEvent, m_unlockLocationsOnEvent);
    AppendDravonRecordCopies(definition.m_unlockLocationsOnStoryItemUse, m_unlockLocationsOnStoryItemUse);
    AppendDravonRecordCopies(definition.m_eventsOnStoryItemUse, m_eventsOnStoryItemUse);
    AppendDravonRecordCopies(definition.m_variousOptions, m_variousOptions);
    AppendDravonRecordCopies(definition.m_customTraumaOnDwellerDeath, m_customTraumaOnDwellerDeath);
    AppendDravonRecordCopies(definition.m_customEndings, m_customEndings);
}

void DravonGameSetup::CopyVisitTypes()
{
    // The list holds pointers to the configuration's records, not copies, so it is emptied and
    // gathered anew on each call, and the configuration must outlive its use.
    m_visitTypes.Free();
    for (const DravonVisitTypeInfo* type : GetDravonVisitsSystemConfig().m_visitTypes)
        m_visitTypes.Add(type);
}

void DravonGameSetup::CopyShelterSetup()
{
    // Cleared even when the name finds nothing, unlike in BuildFromNames, so an unknown shelter
    // set-up ends up empty instead of keeping earlier values.
    m_initialShelterSetup.Clear();
    if (const DravonInitialShelterSetup* shelter =
            GetDravonScenariosConfig().FindShelterSetup(m_info.m_initialShelterSetupName))
    {
        CopyDravonRecord(*shelter, m_initialShelterSetup);
    }
}

// Visit types and the shelter set-up are renewed from configuration on every call. The rule lists
// are renewed only when m_copiesRead is false; otherwise they stay as they are, with their marks.
void DravonGameSetup::RestoreAfterLoad()
{
    CopyVisitTypes();
    CopyShelterSetup();
    if (!m_copiesRead)
    {
        // A form older than the stored copies: their marks are lost with
        // it, so the run continues with fresh copies of its timeline's
        // rules (none when the timeline is gone).
        if (const DravonTimelineDef* definition = GetDravonScenariosConfig().FindTimeline(m_info.m_timelineName))
        {
            CopyRuleLists(*definition);
        }
        else
        {
            // An empty definition has no records to append, so the call only empties the lists.
            DravonTimelineDef none;
            CopyRuleLists(none);
            m_visitsGroupName = NameString();
            m_timelineDefinitionName = NameString();
        }
    }
    // The flag speaks for one load only; clearing it makes the next load decide afresh.
    m_copiesRead = false;
}
