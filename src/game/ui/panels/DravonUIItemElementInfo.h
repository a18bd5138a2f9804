#pragma once
#include "core/names/NameString.h"
#include "core/weak/SafePointerRoot.h"
#include "platform/Types.h"

class DravonInventoryContainer;
class DravonInventoryElement;

// What one cell of an item grid stands for: some pieces of one stack of the
// grid's container. Cells keep a pointer to their info as user data, and a
// panel dragging a cell holds its info weakly: infos live from one refresh
// of their grid to the next, so a weak pointer to one reads null once the
// grid has been rebuilt or destroyed.
//
// The stack is named by its index in the container and its item name, not
// by address: stacks live by value in the container's list, which moves
// them whenever a stack comes or goes. FindElement finds the stack again.
class DravonUIItemElementInfo : public SafePointerRoot
{
public:
    // The stack at `elementIndex` of `container` when it still holds
    // `m_itemName`, else the container's first stack of that name; null
    // when the container has none (or for a null container).
    DravonInventoryElement* FindElement(DravonInventoryContainer* container) const;

    // The index of the first piece of the stack the cell stands for; -1
    // when not set.
    i32 m_entryIndex = -1;
    // The pieces the cell stands for; 0 or less gives a grayed cell.
    i32 m_count = 0;
    // The piece's HP over its full HP; only for single-piece cells, -1 when
    // not set.
    float m_durability = -1.0f;
    // The stack: its index in the container's list and its item.
    i32 m_elementIndex = -1;
    NameString m_itemName;
};
