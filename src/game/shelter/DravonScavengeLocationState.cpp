/*
 * Copies a location state member by member; the copy constructor uses this assignment too, so a
 * member added to the class must be added here or copies will silently keep its default or old
 * value.
 */
#include "game/shelter/DravonScavengeLocationState.h"

DravonScavengeLocationState& DravonScavengeLocationState::operator=(const DravonScavengeLocationState& other)
{
    if (this == &other)
        return *this;
    m_locationId = other.m_locationId;
    m_entities = other.m_entities;
    // Reallocates only when the bit counts differ.
    m_roomVisibilityFlags = other.m_roomVisibilityFlags;
    m_originalItemCount = other.m_originalItemCount;
    m_scavengeProgress = other.m_scavengeProgress;
    m_visitedOnDay = other.m_visitedOnDay;
    m_removedEntities.Assign(other.m_removedEntities);
    m_visitCount = other.m_visitCount;
    m_preservedAIValues.Assign(other.m_preservedAIValues);
    return *this;
}
