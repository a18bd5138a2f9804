#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

// One mark per walking node: the nodes a query found reachable, or the
// nodes a graph walk has visited. Sized to the graph it is used on, so it
// holds every node of the pool however large the pool is.
class DravonNodeSet
{
public:
    // Empty, with room for nodes 0 .. count - 1. False when memory runs out;
    // the set then holds no room and no node.
    bool Reset(i32 count);
    // How many node indices the set has room for.
    i32 GetCapacity() const { return m_capacity; }

    // False for indices outside the set's room.
    bool Contains(i32 node) const;
    // Marks the node; true when it was not marked before. An index outside
    // the set's room is not marked (false).
    bool Insert(i32 node);
    // The number of marked nodes.
    i32 Count() const;

private:
    Dynarray<u32> m_words;
    i32 m_capacity = 0;
};
