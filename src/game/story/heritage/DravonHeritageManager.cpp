#include "game/story/heritage/DravonHeritageManager.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonHeritageState.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"

// Stand-in bodies of the base commit: each helper replaces the part it owns.

static const RTTIRegistration<DravonHeritageItem> s_heritageItemRegistration;
static const RTTIRegistration<DravonHeritageManager> s_heritageManagerRegistration;

namespace DravonHeritageManagerCore
{
DravonHeritageManager g_heritageManager;
} // namespace DravonHeritageManagerCore

void DravonHeritageItem::RegisterRTTI(RTTIClassBuilder<DravonHeritageItem>& builder)
{
    builder.Add("IdName", &DravonHeritageItem::m_idName);
    builder.Add("State", &DravonHeritageItem::m_state);
}

void DravonHeritageManager::RegisterRTTI(RTTIClassBuilder<DravonHeritageManager>& builder)
{
    builder.Add("Heritages", &DravonHeritageManager::m_heritages);
}

DravonHeritageManager& GetDravonHeritageManager()
{
    return DravonHeritageManagerCore::g_heritageManager;
}

void DravonHeritageManager::Clear()
{
    RecordGameSystemCall("DravonHeritageManager::Clear");
    m_heritages.Clear();
    m_processedContainers.Clear();
    m_containers.Clear();
    m_totalBurnedHeritagesCount = 0;
    m_totalReinforcedPillarsCount = 0;
}

DravonHeritageItem* DravonHeritageManager::FindItem(const NameString& name)
{
    for (DravonHeritageItem& item : m_heritages)
    {
        if (item.m_idName == name)
            return &item;
    }
    return nullptr;
}

const DravonHeritageItem* DravonHeritageManager::FindItem(const NameString& name) const
{
    return const_cast<DravonHeritageManager*>(this)->FindItem(name);
}

void DravonHeritageManager::PutItemForTesting(const NameString& name, u32 state)
{
    if (DravonHeritageItem* known = FindItem(name))
    {
        known->m_state = static_cast<i32>(state);
        return;
    }
    DravonHeritageItem item;
    item.m_idName = name;
    item.m_state = static_cast<i32>(state);
    m_heritages.Add(item);
}

u32 DravonHeritageManager::GetHeritageState(const NameString& name) const
{
    if (const DravonHeritageItem* item = FindItem(name))
        return static_cast<u32>(item->m_state);
    GameConsole::PrintErrorMessage(kChannelGeneral,
                                   "[DravonHeritageManager] Attempt to read the state of an unknown item: \"%s\".",
                                   name.c_str());
    return kHeritageStateDefault;
}

bool DravonHeritageManager::SetHeritageState(const NameString& name, u32 state, DravonGameEntity* carrier)
{
    DravonHeritageItem* item = FindItem(name);
    if (item == nullptr)
        return false;
    item->m_state = static_cast<i32>(state);
    item->m_carrier = carrier;
    return true;
}

void DravonHeritageManager::DebugForceSetHeritageState(const NameString& name, u32 state)
{
    if (DravonHeritageItem* item = FindItem(name))
        item->m_state = static_cast<i32>(state);
}

bool DravonHeritageManager::IsTransitionAllowed(u32 from, u32 to)
{
    return from == to;
}

void DravonHeritageManager::OnHeritageStateChanged(DravonHeritageItem&, u32, u32) {}

const DravonHeritageTimeline* DravonHeritageManager::GetHeritageTimeline() const
{
    return GetDravonHeritageConfig().FindTimeline(GetDravonGameDelegate().GetTimelineName());
}

const DravonHeritageEntry* DravonHeritageManager::GetHeritageEntry(const NameString& name) const
{
    if (const DravonHeritageTimeline* timeline = GetHeritageTimeline())
    {
        for (const DravonHeritageEntry& entry : timeline->m_heritages)
        {
            if (entry.m_idName == name)
                return &entry;
        }
    }
    return nullptr;
}

i32 DravonHeritageManager::GetHeritageBoxCapacity() const { return 0; }
float DravonHeritageManager::GetContainerEndangeredThreshold() const { return 0.0f; }
float DravonHeritageManager::GetCollapsingAITriggerThreshold() const { return 0.0f; }
bool DravonHeritageManager::IsFirstShelter() const { return false; }
bool DravonHeritageManager::IsEvacuation() const { return false; }

void DravonHeritageManager::RegisterContainer(DravonCollectionContainerComponent* container)
{
    m_containers.Add(container);
}

void DravonHeritageManager::UnregisterContainer(DravonCollectionContainerComponent* container)
{
    for (i32 i = 0; i < m_containers.Size(); ++i)
    {
        if (m_containers[i] == container)
        {
            m_containers.RemoveAtSwappingLast(i);
            return;
        }
    }
}

DravonCollectionContainerComponent* DravonHeritageManager::GetContainer(u32) const { return nullptr; }
DravonCollectionContainerComponent* DravonHeritageManager::FindContainerOfHeritage(const NameString&) const
{
    return nullptr;
}
void DravonHeritageManager::ProcessNewContainers() {}
void DravonHeritageManager::UpdateAllContainers()
{
    RecordGameSystemCall("DravonHeritageManager::UpdateAllContainers");
}
void DravonHeritageManager::GetHeritagesCarriedBy(const Entity*, DynarraySafe<NameString>&) const {}
void DravonHeritageManager::GetManagementListHeritages(DynarraySafe<NameString>&) const {}

void DravonHeritageManager::OnFirstDay()
{
    RecordGameSystemCall("DravonHeritageManager::OnFirstDay");
}
void DravonHeritageManager::OnDayBegin()
{
    RecordGameSystemCall("DravonHeritageManager::OnDayBegin");
}
void DravonHeritageManager::OnEndDay()
{
    RecordGameSystemCall("DravonHeritageManager::OnEndDay");
}
void DravonHeritageManager::PrepareShelterMove()
{
    RecordGameSystemCall("DravonHeritageManager::PrepareShelterMove");
}

void DravonHeritageManager::HandleFirstDayInMuseum() {}
void DravonHeritageManager::SendAllToMuseum() {}
void DravonHeritageManager::TrySendToMuseum(const NameString&) {}
void DravonHeritageManager::AddNewHeritageToCollectionContainer(const NameString&) {}
void DravonHeritageManager::HeritageStolenByAngryDweller(const NameString&) {}
bool DravonHeritageManager::StealItem(const NameString&, DravonInventoryContainer*) { return false; }
i32 DravonHeritageManager::ReturnItem(const NameString&, DravonInventoryContainer*) { return 0; }
void DravonHeritageManager::PickUpHeritage(const NameString& name)
{
    RecordGameSystemCall("DravonHeritageManager::PickUpHeritage");
    if (GetDravonGameDelegate().GetFocusData().GetFocusedDweller() == nullptr)
        return;
    SetHeritageState(name, kHeritageStateStolen);
}
bool DravonHeritageManager::IsHeritageForSteal(const NameString&) const { return false; }
bool DravonHeritageManager::TryGetHeritageForStolenCandidate(const NameString&, DravonHeritageStealCandidate&) const
{
    return false;
}
void DravonHeritageManager::AutoReturnStolenHeritages()
{
    RecordGameSystemCall("DravonHeritageManager::AutoReturnStolenHeritages");
}
void DravonHeritageManager::OnPillarReinforced()
{
    ++m_totalReinforcedPillarsCount;
}
void DravonHeritageManager::GetEndLogHistoryHeritages(DynarraySafe<DravonHeritageEndLogLine>&) const {}
void DravonHeritageManager::GetEndLogDestroyedHeritages(DynarraySafe<DravonHeritageEndLogLine>&) const {}
void DravonHeritageManager::GetEndLogLostHeritages(DynarraySafe<DravonHeritageEndLogLine>&) const {}
