/*
 * Keeps the table of scavengers: adds a record when a dweller leaves, finds and removes records by
 * GUID, sorts them by return time and tells how long until the next return. The starting equipment
 * recorded here is what the restore step later subtracts to find the loot. A GUID is recorded once
 * at most by AddScavenger, and the other methods rely on that.
 */
#include "game/shelter/DravonScavengeReturnSystem.h"

#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"

static const RTTIRegistration<DravonScavengeReturnSystem> s_scavengeReturnSystemRegistration;

namespace
{
DravonScavengeReturnSystem g_scavengeReturnSystem;
} // namespace

DravonScavengeReturnSystem& GetDravonScavengeReturnSystem()
{
    return g_scavengeReturnSystem;
}

void DravonScavengeReturnSystem::RegisterRTTI(RTTIClassBuilder<DravonScavengeReturnSystem>& builder)
{
    builder.Add("ScavengeReturnTable", &DravonScavengeReturnSystem::m_table);
}

void DravonScavengeReturnSystem::AddScavenger(DravonGameEntity* dweller)
{
    if (dweller == nullptr || IsScavenger(dweller->GetGUID()))
        return;
    DravonPersonalInfo info;
    dweller->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
    // The personal-info event goes out before the table grows, so no reference into the table is
    // held while handlers run. A negative index means no record could be added.
    const i32 index = m_table.Grow(1, true);
    if (index < 0)
        return;
    DravonScavengerData& record = m_table[index];
    record.m_entityGUID = dweller->GetGUID();
    record.m_dwellerName = info.m_name;
    if (DravonItemEntity* character = DravonItemEntity::From(dweller))
    {
        for (const DravonInventoryElement& stack : character->GetEquipmentContainer().GetElements())
            record.m_initialEquipment.AddItems(stack.GetName(), stack.GetCount());
    }
}

DravonGameEntity* DravonScavengeReturnSystem::ReturnFirstNow()
{
    if (m_table.IsEmpty())
        return nullptr;
    // Restored from a copy, the record taken out first: what the return
    // sets off may change the table.
    DravonScavengerData record(m_table[0]);
    m_table.RemoveAt(0);
    // The loot list of this copy is lost with it, which costs nothing because keepEquipment skips
    // the counting.
    return RestoreScavenger(record, false, true);
}

float DravonScavengeReturnSystem::GetTimeToNextReturn() const
{
    if (m_table.IsEmpty())
        return kNoReturn;
    const float today = static_cast<float>(GetDravonGlobalState().GetCurrentDay());
    // Looks at each record and does not trust the order, since AddScavenger appends without
    // sorting. On day 6 with times 7.0 and 6.25 the result is 0.25; an overdue record gives a
    // negative value.
    float next = m_table[0].m_returnTime;
    for (const DravonScavengerData& record : m_table)
        next = record.m_returnTime < next ? record.m_returnTime : next;
    return next - today;
}

bool DravonScavengeReturnSystem::IsScavenger(const SimpleGUID& guid) const
{
    if (guid.IsNull())
        return false;
    for (const DravonScavengerData& record : m_table)
    {
        if (record.m_entityGUID == guid)
            return true;
    }
    return false;
}

void DravonScavengeReturnSystem::RemoveScavenger(const DravonGameEntity* dweller)
{
    if (dweller == nullptr)
        return;
    const SimpleGUID guid = dweller->GetGUID();
    for (i32 i = 0; i < m_table.Size(); ++i)
    {
        if (m_table[i].m_entityGUID == guid)
        {
            m_table.RemoveAt(i);
            return;
        }
    }
}

void DravonScavengeReturnSystem::Clear()
{
    RecordGameSystemCall("DravonScavengeReturnSystem::Clear");
    m_table.Free();
}

void DravonScavengeReturnSystem::SortByReturnTime()
{
    // Insertion sort: the table holds a household's scavengers.
    for (i32 i = 1; i < m_table.Size(); ++i)
    {
        // The strict comparison leaves records with equal times in their existing order. Times 3,
        // 1, 2 become 1, 3, 2 and then 1, 2, 3.
        for (i32 j = i; j > 0 && m_table[j].m_returnTime < m_table[j - 1].m_returnTime; --j)
        {
            DravonScavengerData earlier(m_table[j]);
            m_table[j] = m_table[j - 1];
            m_table[j - 1] = earlier;
        }
    }
}
