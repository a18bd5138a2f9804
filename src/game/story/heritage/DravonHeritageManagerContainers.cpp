/*
 * Keeps the list of registered containers, looks them up by mode or by held item, and turns a
 * container's mode into the first state of the items it lists. ProcessNewContainers handles a
 * host's GUID once and needs m_heritages filled beforehand, since a listed name without an item is
 * only logged. The carrier and management queries walk the items and append to the caller's list
 * without clearing it. StoreStateDirectly is the plain write that the initial states use instead
 * of SetHeritageState.
 */
#include "game/story/heritage/DravonHeritageManager.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonHeritageState.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"
#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"

// The registered collection containers and the initial item states they
// give.

namespace DravonHeritageManagerContainers
{
const char* HostName(const DravonCollectionContainerComponent& container)
{
    const DravonGameEntity* host = container.GetHostEntity();
    return host != nullptr ? host->GetName().c_str() : "NULL";
}

u32 InitialStateOfMode(u32 mode)
{
    if (mode == kContainerModeCollection)
        return kHeritageStateSecure;
    if (mode == kContainerModeTruck)
        return kHeritageStateEvacuated;
    // Modes other than collection and truck end here, so a new mode whose items should start in
    // another state needs its own branch above.
    return kHeritageStateDefault;
}
} // namespace DravonHeritageManagerContainers

void DravonHeritageManager::RegisterContainer(DravonCollectionContainerComponent* container)
{
    // Null is kept out here, which lets the loops over m_containers dereference their entries
    // without a test. Duplicates are not filtered: a container added twice needs two unregister
    // calls, as each call removes one slot.
    if (container != nullptr)
        m_containers.Add(container);
}

void DravonHeritageManager::UnregisterContainer(DravonCollectionContainerComponent* container)
{
    for (i32 i = 0; i < m_containers.Size(); ++i)
    {
        if (m_containers[i] == container)
        {
            // The order changes: removing A from A, B, C leaves C, B. GetContainer and
            // FindContainerOfHeritage answer with the first match, so their answer can change when
            // several containers fit.
            m_containers.RemoveAtSwappingLast(i);
            return;
        }
    }
}

DravonCollectionContainerComponent* DravonHeritageManager::GetContainer(u32 mode) const
{
    for (DravonCollectionContainerComponent* container : m_containers)
    {
        if (container->GetContainerMode() == mode)
            return container;
    }
    GameConsole::PrintErrorMessage(kChannelGeneral, "[DravonHeritageManager] GetContainer: no %s found",
                                   GetContainerModeName(mode));
    return nullptr;
}

DravonCollectionContainerComponent*
DravonHeritageManager::FindContainerOfHeritage(const NameString& name) const
{
    for (DravonCollectionContainerComponent* container : m_containers)
    {
        if (container->HasHeritage(name))
            return container;
    }
    return nullptr;
}

// A container not yet on a host has no GUID to remember: it waits for a
// later call, once its entity is built.
void DravonHeritageManager::ProcessNewContainers()
{
    using namespace DravonHeritageManagerContainers;
    for (i32 c = 0; c < m_containers.Size(); ++c)
    {
        const DravonCollectionContainerComponent& container = *m_containers[c];
        const DravonGameEntity* host = container.GetHostEntity();
        if (host == nullptr)
            continue;
        const SimpleGUID guid = host->GetGUID();
        // The host's GUID is remembered, not the container's address, so a component created anew
        // on a host with the same GUID is skipped and its items keep their present states.
        if (m_processedContainers.Find(guid) >= 0)
            continue;
        m_processedContainers.Add(guid);
        const u32 initial = InitialStateOfMode(container.GetContainerMode());
        for (const NameString& name : container.GetHeritages())
        {
            DravonHeritageItem* item = FindItem(name);
            if (item == nullptr)
            {
                GameConsole::PrintErrorMessage(kChannelResources,
                                               "[DravonHeritageManager] Heritage \"%s\" not found in "
                                               "HeritageConfig but defined in container %s.",
                                               name.c_str(), HostName(container));
            }
            else if (static_cast<u32>(item->m_state) == kHeritageStateUnknown)
            {
                GameConsole::PrintMessage(
                    1, kChannelResources,
                    "[DravonHeritageManager] Initial heritage state: \"%s\", state: %s, container %s.",
                    name.c_str(), GetHeritageStateName(initial), HostName(container));
                // Only the unknown state is replaced, so the first container to list an item
                // decides. An item listed by a collection container and then by a truck stays
                // secure, and the second listing ends in the duplicate error below.
                StoreStateDirectly(*item, initial);
            }
            else
            {
                GameConsole::PrintErrorMessage(kChannelResources,
                                               "[DravonHeritageManager] Duplicate heritage detected: \"%s\" "
                                               "is also defined in container %s.",
                                               name.c_str(), HostName(container));
            }
        }
    }
}

// A container's update may unregister another (a destroyed host): the
// index is checked against the list as it is at every step.
void DravonHeritageManager::UpdateAllContainers()
{
    RecordGameSystemCall("DravonHeritageManager::UpdateAllContainers");
    for (i32 i = 0; i < m_containers.Size(); ++i)
        m_containers[i]->UpdateState();
}

void DravonHeritageManager::GetHeritagesCarriedBy(const Entity* carrier,
                                                  DynarraySafe<NameString>& names) const
{
    // Without this test a null carrier would match the items that nobody carries, and their names
    // would be appended.
    if (carrier == nullptr)
        return;
    for (const DravonHeritageItem& item : m_heritages)
    {
        if (item.m_carrier.Get() == carrier)
            names.Add(item.m_idName);
    }
}

void DravonHeritageManager::GetManagementListHeritages(DynarraySafe<NameString>& names) const
{
    for (const DravonHeritageItem& item : m_heritages)
    {
        const u32 state = static_cast<u32>(item.m_state);
        if (state == kHeritageStateSecure || state == kHeritageStateBurnt || state == kHeritageStateStolen)
            names.Add(item.m_idName);
    }
}

void DravonHeritageManager::StoreStateDirectly(DravonHeritageItem& item, u32 state)
{
    item.m_state = static_cast<i32>(state);
    // Dropping the carrier keeps the rule that only securing and evacuating items have one, as
    // long as callers pass neither of those two states.
    item.m_carrier = nullptr;
}
