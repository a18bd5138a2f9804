// Spreading characters that crowd one walking node over free nodes nearby.
#include "core/random/RandomMWC.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonNodeSet.h"
#include "game/movement/PositionConflict.h"

namespace
{
// An owner-table entry for a node nobody holds.
constexpr i32 kConflictNoOwner = -1;

float ConflictDistanceSquaredXZ(const Vector& a, float x, float z)
{
    const float dx = a.x - x;
    const float dz = a.z - z;
    return dx * dx + dz * dz;
}

Vector ConflictNodePosition(const DravonWalkingNode& node)
{
    return Vector(node.Position[0], node.Position[1], node.Position[2], 1.0f);
}

// The walking node the character says it stands on; -1 when it does not
// answer or names no node of the pool.
i32 ConflictOccupiedNode(DravonGameEntity& character, i32 nodeCount)
{
    i32 node = -1;
    character.SendGameEvent(DRAVON_EVENT_GETOCCUPIEDWALKINGNODE, &node, false);
    return node >= 0 && node < nodeCount ? node : -1;
}

u32 ConflictPriority(DravonGameEntity& character)
{
    u32 priority = 0;
    character.SendGameEvent(DRAVON_EVENT_GETCONCLICTRESOLUTIONPRIORITY, &priority, false);
    return priority;
}

// Who holds which node: the holder's index in the caller's list per node,
// and each listed character's position as it was read.
struct ConflictOwners
{
    Dynarray<i32> Holder;
    Dynarray<Vector> Positions;

    bool IsFree(i32 node) const { return Holder[node] == kConflictNoOwner; }
    // Free, or held by a character at least the crowding distance from the
    // node's place.
    bool LeavesRoomAt(i32 node, const DravonWalkingNode& place) const
    {
        const i32 holder = Holder[node];
        return holder == kConflictNoOwner ||
               ConflictDistanceSquaredXZ(Positions[holder], place.Position[0], place.Position[2]) >=
                   Dravon::kCrowdDistanceSquared;
    }
};

// Whether a mover may be sent to the node: nobody holds it, it is enabled,
// and no neighbour's holder stands within the crowding distance of it.
bool ConflictQualifies(const Dravon& world, const ConflictOwners& owners, i32 index)
{
    const DravonWalkingNode& node = *world.GetNode(index);
    if (!owners.IsFree(index) || !node.IsEnabled())
        return false;
    for (u16 l = 0; l < node.LinkCount; ++l)
    {
        const i32 target = node.Links[l].Target;
        if (world.GetNode(target) != nullptr && !owners.LeavesRoomAt(target, node))
            return false;
    }
    return true;
}

// The first qualifying node breadth-first from `start` over "Simple" and
// "DoorOut" links, each expanded node's links taken in slot order or in
// reverse as one random bit says; -1 when none qualifies.
i32 ConflictFindFreeNode(const Dravon& world, const ConflictOwners& owners, i32 start, DravonNodeSet& visited,
                         Dynarray<i32>& queue)
{
    if (!visited.Reset(world.GetNodeCount()))
        return -1;
    queue.Clear();
    visited.Insert(start);
    queue.Add(start);
    for (i32 head = 0; head < queue.Size(); ++head)
    {
        const i32 index = queue[head];
        if (ConflictQualifies(world, owners, index))
            return index;
        const DravonWalkingNode& node = *world.GetNode(index);
        const bool reverse = (RandomMWC() & 1u) != 0;
        for (u16 k = 0; k < node.LinkCount; ++k)
        {
            const DravonWalkingLink& link = node.Links[reverse ? node.LinkCount - 1 - k : k];
            if (link.Type != DRAVON_LINKKIND_SIMPLE && link.Type != DRAVON_LINKKIND_DOOROUT)
                continue;
            if (world.GetNode(link.Target) != nullptr && visited.Insert(link.Target))
                queue.Add(link.Target);
        }
    }
    return -1;
}
} // namespace

void Dravon::ResolvePositionConflicts(const DynarraySafe<SafePointer<DravonGameEntity>>& characters,
                                      DynarraySafe<PositionConflict>& conflicts, bool all) const
{
    const i32 nodeCount = GetNodeCount();
    ConflictOwners owners;
    // Room for every node and every character: no cap on the list.
    if (!owners.Holder.SetSize(nodeCount) || !owners.Positions.SetSize(characters.Size()))
        return;
    for (i32& holder : owners.Holder)
        holder = kConflictNoOwner;

    const i32 firstNew = conflicts.Size();
    for (i32 j = 0; j < characters.Size(); ++j)
    {
        DravonGameEntity* character = characters[j].Get();
        if (character == nullptr || character->IsDead() ||
            (!all && !character->GetResolvePositionConflicts()))
            continue;
        const i32 node = ConflictOccupiedNode(*character, nodeCount);
        if (node < 0)
            continue;
        const Vector position = character->GetGlobalLocationMatrix()[3];
        owners.Positions[j] = position;

        // The node itself, then its neighbours in slot order; a later
        // crowding holder replaces an earlier one.
        i32 rival = kConflictNoOwner;
        const DravonWalkingNode& here = Nodes[node];
        for (i32 l = -1; l < static_cast<i32>(here.LinkCount); ++l)
        {
            const i32 look = l < 0 ? node : here.Links[l].Target;
            if (look < 0 || look >= nodeCount)
                continue;
            const i32 holder = owners.Holder[look];
            if (holder != kConflictNoOwner && holder != j &&
                ConflictDistanceSquaredXZ(owners.Positions[holder], position.x, position.z) <
                    kCrowdDistanceSquared)
                rival = holder;
        }
        if (rival == kConflictNoOwner)
        {
            owners.Holder[node] = j;
            continue;
        }

        // The rival stood here first, so on equal priorities it is the one
        // to step aside.
        i32 mover = j;
        DravonGameEntity* rivalCharacter = characters[rival].Get();
        if (ConflictPriority(*character) >= ConflictPriority(*rivalCharacter))
        {
            owners.Holder[node] = j;
            mover = rival;
        }
        PositionConflict conflict;
        conflict.Character = characters[mover];
        conflict.ContestedNode = node;
        conflicts.Add(conflict);
    }

    DravonNodeSet visited;
    Dynarray<i32> queue;
    for (i32 c = firstNew; c < conflicts.Size();)
    {
        PositionConflict& conflict = conflicts[c];
        const i32 chosen = ConflictFindFreeNode(*this, owners, conflict.ContestedNode, visited, queue);
        if (chosen < 0)
        {
            // The last record moves into this slot and is examined next.
            conflicts.RemoveAtSwappingLast(c);
            continue;
        }
        conflict.ChosenNode = chosen;
        conflict.ChosenPosition = ConflictNodePosition(Nodes[chosen]);
        ++c;
    }
}
