/*
 * Copies another manager's items, processed containers and counters into this one, the lists
 * through one shared helper. The registered containers are not touched, so the target keeps its
 * own registrations.
 */
#include "game/story/heritage/DravonHeritageManager.h"

#include "core/log/GameConsole.h"

namespace DravonHeritageManagerAssignment
{
constexpr u8 kChannelGeneral = 0;

template <class T> void AssignList(DynarraySafe<T>& target, const DynarraySafe<T>& source, const char* what)
{
    // A failed copy is only logged: the assignment goes on with the remaining members, and the
    // operator gives its caller no sign of it.
    if (!target.Assign(source))
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[DravonHeritageManager] No memory to copy %s (%d entries)", what,
                                       source.Size());
    }
}
} // namespace DravonHeritageManagerAssignment

DravonHeritageManager& DravonHeritageManager::operator=(const DravonHeritageManager& other)
{
    using DravonHeritageManagerAssignment::AssignList;
    if (this == &other)
    {
        return *this;
    }
    // Each item's copy re-points its carrier and shares its entry.
    AssignList(m_heritages, other.m_heritages, "Heritages");
    AssignList(m_processedContainers, other.m_processedContainers, "ProcessedContainers");
    m_totalBurnedHeritagesCount = other.m_totalBurnedHeritagesCount;
    m_totalReinforcedPillarsCount = other.m_totalReinforcedPillarsCount;
    return *this;
}
