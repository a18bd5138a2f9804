#include "game/story/visits/DravonVisitsSystemConfig.h"

#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitEntryKinds.h"

static const RTTIRegistration<DravonVisitsSystemConfig> s_visitsSystemConfigRegistration;

namespace
{
DravonVisitsSystemConfig g_visitsSystemConfig;
} // namespace

DravonVisitsSystemConfig& GetDravonVisitsSystemConfig()
{
    return g_visitsSystemConfig;
}

void DravonVisitsSystemConfig::RegisterRTTI(RTTIClassBuilder<DravonVisitsSystemConfig>& builder)
{
    using C = DravonVisitsSystemConfig;
    EnsureDravonVisitEntryKindsRegistered();
    builder.AddPolyPointerArrayInXML("VisitTypes", &C::m_visitTypes, nullptr,
                                     DravonVisitTypeInfo::kRTTIClassName, kListFlags);
    builder.Add("VisitGroups", &C::m_visitGroups, kListFlags);
    builder.AddPolyPointerArrayInXML("Visits", &C::m_visits, nullptr, DravonVisitEntry::kRTTIClassName,
                                     kListFlags);
    builder.Add("DailyPointsVisitTreshold", &C::m_dailyPointsVisitTreshold);
    builder.Add("SpawnHourMin", &C::m_spawnHourMin);
    builder.Add("SpawnHourMax", &C::m_spawnHourMax);
    builder.Add("SpawnPointEntityName", &C::m_spawnPointEntityName);
    builder.Add("DebugMode", &C::m_debugMode);
    builder.Add("MinOverallStateForHelpers", &C::m_minOverallStateForHelpers);
    builder.Add("MinDaysBetweenHelpers", &C::m_minDaysBetweenHelpers);
    builder.Add("FollowingStoryVisitProbability [0-1]", &C::m_followingStoryVisitProbability);
    builder.Add("NewStoryVisitProbability [0-1]", &C::m_newStoryVisitProbability);
    builder.Add("SimpleQuestVisitProbability [0-1]", &C::m_simpleQuestVisitProbability);
    builder.Add("DefaultDepression", &C::m_defaultDepression);
    builder.Add("JoiningDwellersInitialStates", &C::m_joiningDwellersInitialStates, kListFlags);
}

DravonVisitsSystemConfig::~DravonVisitsSystemConfig()
{
    DeleteOwned();
}

void DravonVisitsSystemConfig::Reset()
{
    m_joiningDwellersInitialStates.Free();
    m_spawnPointEntityName.Clear();
    DeleteOwned();
    m_visitGroups.Free();
}

void DravonVisitsSystemConfig::DeleteOwned()
{
    for (DravonVisitEntry* visit : m_visits)
        delete visit;
    m_visits.Free();
    for (DravonVisitTypeInfo* type : m_visitTypes)
        delete type;
    m_visitTypes.Free();
}

void DravonVisitsSystemConfig::ReleaseResources(const char* packageName, DistributionFileList* resources)
{
    (void)packageName;
    (void)resources;
    for (DravonVisitEntry* visit : m_visits)
    {
        if (visit != nullptr)
            visit->RequestTemplates();
    }
}

void DravonVisitsSystemConfig::CollectResourceNames(u32 kind, DynarraySafe<NameString>& names)
{
    for (DravonVisitEntry* visit : m_visits)
    {
        if (visit != nullptr)
            visit->CollectResourceNames(kind, names);
    }
}

void DravonVisitsSystemConfig::OnPostDeserialize(u32 mode)
{
    (void)mode;
    for (i32 i = 0; i < m_visitTypes.Size(); ++i)
    {
        if (m_visitTypes[i] != nullptr)
            m_visitTypes[i]->m_priority = static_cast<u32>(i);
    }
}

DravonVisitEntry* DravonVisitsSystemConfig::FindVisit(const NameString& name) const
{
    for (DravonVisitEntry* visit : m_visits)
    {
        if (visit != nullptr && visit->m_name == name)
            return visit;
    }
    return nullptr;
}

const DravonVisitEntryGroup* DravonVisitsSystemConfig::FindVisitGroup(const NameString& name) const
{
    for (const DravonVisitEntryGroup& group : m_visitGroups)
    {
        if (group.m_name == name)
            return &group;
    }
    return nullptr;
}

const DravonVisitTypeInfo* DravonVisitsSystemConfig::FindVisitType(u32 type) const
{
    for (const DravonVisitTypeInfo* info : m_visitTypes)
    {
        if (info != nullptr && info->m_type == type)
            return info;
    }
    return nullptr;
}

const DravonJoiningDwellerInitialStateEntry*
DravonVisitsSystemConfig::FindJoiningDwellerInitialState(i32 day) const
{
    for (const DravonJoiningDwellerInitialStateEntry& entry : m_joiningDwellersInitialStates)
    {
        if (entry.HoldsDay(day))
            return &entry;
    }
    return nullptr;
}
