/*
 * Moves items to the museum and back. SendAllToMuseum picks items by their state and
 * TrySendToMuseum takes a single one, and both leave the work to SendItemToMuseum, which stores
 * the state and then removes the name from its container. HandleFirstDayInMuseum goes the other
 * way: it finds a container by its host's name and returns the sent items to the default state
 * through the checked SetHeritageState.
 */
#include "game/story/heritage/DravonHeritageManager.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonHeritageState.h"
#include "game/entities/DravonGameEntity.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"

// Items handed to the museum and brought back on the museum day. The sends
// store their state directly: the museum takes items from states the
// transition table would refuse.

namespace DravonHeritageManagerMuseum
{
constexpr const char* kMuseumDayContainer = "ZK3_ToSecureContainer_WaggonDriving";

bool IsSentByMuseumDay(u32 state)
{
    // The range relies on the numeric order of the states, so a state inserted between the two
    // bounds is sent as well. The upper bound is included: an item already sent is logged and
    // stored again.
    return (state >= kHeritageStateSecuringPrep && state <= kHeritageStateSentToMuseum) ||
           state == kHeritageStateBurningPrep;
}
} // namespace DravonHeritageManagerMuseum

void DravonHeritageManager::SendItemToMuseum(DravonHeritageItem& item)
{
    // Logged before the store, so that the line shows the state the item is leaving.
    GameConsole::PrintMessage(0, kChannelGeneral,
                              "[DravonHeritageManager] \"%s\" (state %s) was sent to the museum.",
                              item.m_idName.c_str(), GetHeritageStateName(static_cast<u32>(item.m_state)));
    // The state is stored before the container is touched, so code reached through the container's
    // event already finds the item as sent.
    StoreStateDirectly(item, kHeritageStateSentToMuseum);
    // The removal may raise the container's on-empty event, which may
    // reach back into the manager: the name is copied first.
    const NameString name = item.m_idName;
    if (DravonCollectionContainerComponent* container = FindContainerOfHeritage(name))
        container->RemoveHeritage(name);
}

void DravonHeritageManager::HandleFirstDayInMuseum()
{
    DravonCollectionContainerComponent* target = nullptr;
    for (DravonCollectionContainerComponent* container : m_containers)
    {
        const DravonGameEntity* host = container->GetHostEntity();
        if (host != nullptr &&
            host->GetName() == NameString(DravonHeritageManagerMuseum::kMuseumDayContainer))
        {
            target = container;
            break;
        }
    }
    // Nothing has changed at this point, so the items stay marked as sent and a later call can
    // still bring them back.
    if (target == nullptr)
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "[DravonHeritageManager] GetContainer: no container with name \"%s\" found",
            DravonHeritageManagerMuseum::kMuseumDayContainer);
        return;
    }
    for (i32 i = 0; i < m_heritages.Size(); ++i)
    {
        if (static_cast<u32>(m_heritages[i].m_state) != kHeritageStateSentToMuseum)
            continue;
        // The name is copied because it is needed again after SetHeritageState, whose events may
        // run code that changes the list.
        const NameString name = m_heritages[i].m_idName;
        SetHeritageState(name, kHeritageStateDefault);
        target->AddHeritage(name);
    }
    ProcessNewContainers();
}

void DravonHeritageManager::SendAllToMuseum()
{
    for (i32 i = 0; i < m_heritages.Size(); ++i)
    {
        if (DravonHeritageManagerMuseum::IsSentByMuseumDay(static_cast<u32>(m_heritages[i].m_state)))
            SendItemToMuseum(m_heritages[i]);
    }
}

void DravonHeritageManager::TrySendToMuseum(const NameString& name)
{
    DravonHeritageItem* item = FindItem(name);
    if (item == nullptr)
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "[DravonHeritageManager] Attempt to send an unknown item to the museum: \"%s\".",
            name.c_str());
        return;
    }
    const u32 state = static_cast<u32>(item->m_state);
    // Only items at rest are accepted here; one being secured or evacuated is refused with a
    // message, so a carrier does not lose it halfway.
    if (state != kHeritageStateDefault && state != kHeritageStateSecure)
    {
        GameConsole::PrintMessage(
            0, kChannelGeneral, "[DravonHeritageManager] Cannot send to the museum: \"%s\", item state: %s.",
            name.c_str(), GetHeritageStateName(state));
        return;
    }
    SendItemToMuseum(*item);
}
