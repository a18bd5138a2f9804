/*
 * Keeps link use and destination counts in file-local tables and puts a range check in front of
 * every indexed access, so that an id from a larger graph cannot reach past their ends. Taking a
 * link or adding a destination asks the check to log a refused id, while reads and releases are
 * refused silently. Clear goes through ResetDestinations, so both ways of emptying the counts also
 * advance the generation.
 */
#include "game/movement/DravonMovementOccupancy.h"

#include "core/log/GameConsole.h"

#include <bitset>

namespace
{
std::bitset<DravonMovementOccupancy::kLinkCount> s_occupiedLinks;
u8 s_destinationCounts[DravonMovementOccupancy::kDestinationNodeCount] = {};
u32 s_destinationGeneration = 0;
bool s_linkRangeLogged = false;
bool s_nodeRangeLogged = false;

bool OccupancyLinkInRange(i32 linkId, bool logOutside)
{
    if (linkId >= 0 && linkId < DravonMovementOccupancy::kLinkCount)
        return true;
    // Negative ids are refused without a message. Link 8191 is the last one tracked: 8192 returns
    // false and logs, and a later 9000 returns false silently because the flag is already set.
    if (logOutside && linkId >= 0 && !s_linkRangeLogged)
    {
        s_linkRangeLogged = true;
        GameConsole::PrintWarningMessage(0,
                                         "[WARNING] [DravonNewMovementComponent] link id %d is beyond the %d "
                                         "links whose use is tracked; it is never reserved",
                                         linkId, DravonMovementOccupancy::kLinkCount);
    }
    return false;
}

bool OccupancyNodeInRange(i32 node, bool logOutside)
{
    if (node >= 0 && node < DravonMovementOccupancy::kDestinationNodeCount)
        return true;
    if (logOutside && node >= 0 && !s_nodeRangeLogged)
    {
        s_nodeRangeLogged = true;
        GameConsole::PrintWarningMessage(0,
                                         "[WARNING] [DravonNewMovementComponent] node %d is beyond the %d "
                                         "nodes whose destinations are counted",
                                         node, DravonMovementOccupancy::kDestinationNodeCount);
    }
    return false;
}
} // namespace

bool DravonMovementOccupancy::IsLinkOccupied(i32 linkId)
{
    return OccupancyLinkInRange(linkId, false) && s_occupiedLinks.test(static_cast<size_t>(linkId));
}

// One bit holds no number of users: after two calls for the same link, a single FreeLink makes it
// free again.
void DravonMovementOccupancy::OccupyLink(i32 linkId)
{
    if (OccupancyLinkInRange(linkId, true))
        s_occupiedLinks.set(static_cast<size_t>(linkId));
}

void DravonMovementOccupancy::FreeLink(i32 linkId)
{
    if (OccupancyLinkInRange(linkId, false))
        s_occupiedLinks.reset(static_cast<size_t>(linkId));
}

u8 DravonMovementOccupancy::GetDestinationCount(i32 node)
{
    return OccupancyNodeInRange(node, false) ? s_destinationCounts[node] : 0;
}

void DravonMovementOccupancy::AddDestination(i32 node)
{
    // The upper bound keeps the byte from wrapping: a 256th character would otherwise turn 255
    // into 0.
    if (OccupancyNodeInRange(node, true) && s_destinationCounts[node] < 255)
        ++s_destinationCounts[node];
}

void DravonMovementOccupancy::RemoveDestination(i32 node)
{
    // At 0 a further decrement would wrap to 255 and make an unused node look crowded.
    if (OccupancyNodeInRange(node, false) && s_destinationCounts[node] > 0)
        --s_destinationCounts[node];
}

void DravonMovementOccupancy::ResetDestinations()
{
    for (u8& count : s_destinationCounts)
        count = 0;
    // RemoveDestination does not look at this number, so a caller must compare it with the
    // generation it stored before giving a count back.
    ++s_destinationGeneration;
}

u32 DravonMovementOccupancy::GetDestinationGeneration()
{
    return s_destinationGeneration;
}

void DravonMovementOccupancy::Clear()
{
    s_occupiedLinks.reset();
    ResetDestinations();
    s_linkRangeLogged = false;
    s_nodeRangeLogged = false;
}
