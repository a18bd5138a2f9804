/*
 * Covers the life of a run's set-up outside its building: registering the stored keys, emptying it
 * and making it whole after a read. A read goes through OnPreDeserialize, the keys and
 * OnPostDeserialize, which calls RestoreAfterLoad and then writes the log. The m_copiesRead flag
 * links these steps, telling a form that carried the rule copies from an older one. A file-wide
 * counter of open QuietReadScopes silences the log during trial reads.
 */
#include "game/content/DravonGameSetup.h"

#include "game/content/DravonScenarioDef.h"
#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonGameSetup> s_gameSetupRegistration;

namespace
{
// How many QuietReadScopes are open (reads run on the game's thread).
int g_quietSetupReads = 0;
} // namespace

void DravonGameSetup::RegisterRTTI(RTTIClassBuilder<DravonGameSetup>& builder)
{
    using S = DravonGameSetup;
    builder.SetVersion(kClassVersion);
    builder.Add("Info", &S::m_info).SinceVersion(1);
    builder.Add("Timeline", &S::m_timeline).SinceVersion(2);
    builder.Add("InitialDwellerSet", &S::m_initialDwellerSet).SinceVersion(2);
    builder.Add("CustomDwellerGuids", &S::m_customDwellerGuids).SinceVersion(3);
    builder.Add("CustomDwellers", &S::m_customDwellers).SinceVersion(4);
    builder.Add("LocationPackConfig", &S::m_locationPackConfig).SinceVersion(2);
    builder.Add("ShelterAttackRuleSet", &S::m_shelterAttackRuleSet).SinceVersion(2);
    builder.Add("RadioChannelEvents", &S::m_radioChannelEvents).SinceVersion(2);
    // The run's rule copies and the names taken with them, stored so that
    // their one-shot marks survive a save.
    builder.Add("DebugVisits", &S::m_debugVisits, kPropertyHintList).SinceVersion(kCopiesStoredSince);
    builder.Add("MemoryHoles", &S::m_memoryHoles, kPropertyHintList).SinceVersion(kCopiesStoredSince);
    builder.Add("DwellerDisappears", &S::m_dwellerDisappears, kPropertyHintList)
        .SinceVersion(kCopiesStoredSince);
    builder.Add("InitialParameters", &S::m_initialParameters, kPropertyHintList)
        .SinceVersion(kCopiesStoredSince);
    builder.Add("EventsOnDayBegin", &S::m_eventsOnDayBegin, kPropertyHintList).SinceVersion(kCopiesStoredSince);
    builder.Add("UnlockLocationsOnEvent", &S::m_unlockLocationsOnEvent, kPropertyHintList)
        .SinceVersion(kCopiesStoredSince);
    builder.Add("UnlockLocationsOnStoryItemUse", &S::m_unlockLocationsOnStoryItemUse, kPropertyHintList)
        .SinceVersion(kCopiesStoredSince);
    builder.Add("EventsOnStoryItemUse", &S::m_eventsOnStoryItemUse, kPropertyHintList)
        .SinceVersion(kCopiesStoredSince);
    builder.Add("VariousOptions", &S::m_variousOptions, kPropertyHintList).SinceVersion(kCopiesStoredSince);
    builder.Add("CustomTraumaOnDwellerDeath", &S::m_customTraumaOnDwellerDeath, kPropertyHintList)
        .SinceVersion(kCopiesStoredSince);
    builder.Add("CustomEndings", &S::m_customEndings, kPropertyHintList).SinceVersion(kCopiesStoredSince);
    builder.Add("VisitsGroupName", &S::m_visitsGroupName).SinceVersion(kCopiesStoredSince);
    // Read through its setter, which notes that the form held the copies.
    builder
        .AddSG<NameString>("TimelineDefinitionName", &S::GetStoredTimelineDefinitionName,
                           &S::SetStoredTimelineDefinitionName)
        .SinceVersion(kCopiesStoredSince);
}

const NameString* DravonGameSetup::GetStoredTimelineDefinitionName(const DravonGameSetup& setup)
{
    return &setup.m_timelineDefinitionName;
}

void DravonGameSetup::SetStoredTimelineDefinitionName(DravonGameSetup& setup, const NameString& name)
{
    setup.m_timelineDefinitionName = name;
    // Raised only by this key, which exists from version 6. After reading a version 5 form the
    // flag is still false, and RestoreAfterLoad rebuilds the rule copies from the timeline
    // definition.
    setup.m_copiesRead = true;
}

DravonGameSetup::DravonGameSetup()
{
    Reset();
}

// Delegating to the default constructor gives the assignment a fully reset object to work on.
DravonGameSetup::DravonGameSetup(const DravonGameSetup& other) : DravonGameSetup()
{
    *this = other;
}

// A new rule list has to be added here as well. BuildFromNames appends to the rule copies, so a
// list left filled would mix two runs: 3 old rules and 3 new ones would make 6.
void DravonGameSetup::FreeRuleLists()
{
    m_debugVisits.Free();
    m_memoryHoles.Free();
    m_dwellerDisappears.Free();
    m_initialParameters.Free();
    m_eventsOnDayBegin.Free();
    m_unlockLocationsOnEvent.Free();
    m_unlockLocationsOnStoryItemUse.Free();
    m_eventsOnStoryItemUse.Free();
    m_variousOptions.Free();
    m_customTraumaOnDwellerDeath.Free();
    m_customEndings.Free();
}

void DravonGameSetup::Reset()
{
    // The scenario and the visit types below belong to the configuration, so only the pointers are
    // dropped.
    m_scenarioDefinition = nullptr;
    m_info = DravonGameSetupInfo();
    m_customDwellerGuids.Free();
    m_customDwellers.Free();
    m_visitTypes.Free();
    FreeRuleLists();
    m_radioChannelEvents.Free();
    // The calendar is emptied list by list because assigning a fresh one would also lose its war
    // length; Clear does exactly that.
    m_timeline.m_majorEvents.Free();
    m_timeline.m_vanishItemRules.Free();
    m_timeline.m_itemPriceChangeRules.Free();
    m_timeline.m_blockingLocationsRules.Free();
    m_timeline.m_temperatureSet.Free();
    m_initialShelterSetup.Clear();
    m_locationPackConfig.m_name = NameString();
    m_locationPackConfig.m_entries.Free();
    m_locationPackConfig.m_groups.Free();
    m_shelterAttackRuleSet.m_name = NameString();
    m_shelterAttackRuleSet.m_rules.Free();
    m_initialDwellerSet.m_name = NameString();
    m_initialDwellerSet.m_introLocalizedText = NameString();
    m_initialDwellerSet.m_dwellerTemplates.Free();
    m_visitsGroupName = NameString();
    m_timelineDefinitionName = NameString();
    m_lastRadioSpeechComment = NameString();
    // An emptied set-up holds no copies from a read, so the flag must not outlast them.
    m_copiesRead = false;
}

void DravonGameSetup::Clear()
{
    Reset();
    m_timeline = DravonTimeline();
    m_locationPackConfig = DravonLocationPackConfig();
    // Reset leaves the toggles alone because SetUpNewGame calls it before GetBestLocationPackName
    // reads them; dropping them there would lose the selector's choice.
    m_forceNewContent = false;
    m_forceEditionContent = false;
}

void DravonGameSetup::OnPreDeserialize(u32 mode)
{
    (void)mode;
    // Cleared ahead of the keys, so that a true value after the read can only come from this form
    // and not from an earlier one read into the same object.
    m_copiesRead = false;
}

void DravonGameSetup::OnPostDeserialize(u32 mode)
{
    (void)mode;
    // The pointer is not a stored key, so it is set only if the object already had a scenario
    // before the read. The name is taken from it before the log is written.
    if (m_scenarioDefinition != nullptr)
    {
        m_info.m_scenarioName = m_scenarioDefinition->m_name;
    }
    // Has to run before the log, since the visit types and the shelter set-up are not stored and
    // are refilled here.
    RestoreAfterLoad();
    if (g_quietSetupReads == 0)
    {
        LogInitialSetup();
    }
}

DravonGameSetup::QuietReadScope::QuietReadScope()
{
    // A counter and not a flag, so that scopes can nest: when the inner of two closes, 2 drops to
    // 1 and reads stay quiet until the outer one ends.
    ++g_quietSetupReads;
}

DravonGameSetup::QuietReadScope::~QuietReadScope()
{
    --g_quietSetupReads;
}
