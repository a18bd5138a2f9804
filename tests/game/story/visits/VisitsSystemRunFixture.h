#pragma once
#include "game/story/visits/DravonItemsVisitEntries.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitTypeInfo.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "game/story/visits/VisitsPoolFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The visits system over a visits configuration of the test's own: the
// real configuration object's catalogue, groups and types are set aside
// for the test and put back afterwards, and the system is cleared on both
// sides.
namespace visitsruntest
{
class VisitsSystemRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DravonVisitsSystemConfig& config = GetDravonVisitsSystemConfig();
        m_savedVisits = std::move(config.m_visits);
        m_savedGroups = std::move(config.m_visitGroups);
        m_savedTypes = std::move(config.m_visitTypes);
        ClearSystem();
    }
    void TearDown() override
    {
        ClearSystem();
        DravonVisitsSystemConfig& config = GetDravonVisitsSystemConfig();
        for (DravonVisitEntry* visit : config.m_visits)
            delete visit;
        for (DravonVisitTypeInfo* type : config.m_visitTypes)
            delete type;
        config.m_visits = std::move(m_savedVisits);
        config.m_visitGroups = std::move(m_savedGroups);
        config.m_visitTypes = std::move(m_savedTypes);
    }

    // The system as the program starts it, but for the spawn hour.
    static void ClearSystem() { ResetVisitsSystem(true); }

    // A catalogue entry of kind `T` named `name`, owned by the
    // configuration.
    template <class T> static T& AddCatalogueVisit(const char* name)
    {
        T* entry = new T();
        entry->m_name = NameString(name);
        GetDravonVisitsSystemConfig().m_visits.Add(entry);
        return *entry;
    }
    static DravonVisitEntryGroup& AddGroup(const char* name)
    {
        DynarraySafe<DravonVisitEntryGroup>& groups = GetDravonVisitsSystemConfig().m_visitGroups;
        DravonVisitEntryGroup& group = groups[groups.Grow(1, true)];
        group.m_name = NameString(name);
        return group;
    }
    static DravonVisitEntryInGroup& AddToGroup(DravonVisitEntryGroup& group, const char* name)
    {
        DravonVisitEntryInGroup& visit = group.m_visits[group.m_visits.Grow(1, true)];
        visit.m_name = NameString(name);
        return visit;
    }
    static DravonVisitTypeInfo& AddCatalogueType(u32 type, float gain)
    {
        auto* info = new DravonVisitTypeInfo();
        info->m_type = type;
        info->m_dailyPointsGain = gain;
        GetDravonVisitsSystemConfig().m_visitTypes.Add(info);
        return *info;
    }

    static std::string Bytes(const Dynarray<u8>& buffer)
    {
        return std::string(reinterpret_cast<const char*>(buffer.Data), static_cast<size_t>(buffer.Size()));
    }
    static std::string Saved()
    {
        Dynarray<u8> buffer;
        GetDravonVisitsSystem().SaveToGameBuffer(buffer);
        return Bytes(buffer);
    }
    static bool Load(const std::string& bytes)
    {
        return GetDravonVisitsSystem().LoadFromGameBuffer(reinterpret_cast<const u8*>(bytes.data()),
                                                          static_cast<u32>(bytes.size()));
    }

private:
    Dynarray<DravonVisitEntry*> m_savedVisits;
    DynarraySafe<DravonVisitEntryGroup> m_savedGroups;
    Dynarray<DravonVisitTypeInfo*> m_savedTypes;
};
} // namespace visitsruntest
