#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class DravonItemEntity;

// Appends to `out`, in the entity manager's order, every item entity of the
// scene (below the root; item kind or derived) whose component host or one
// of its child hosts listens to host event `eventId`: the loot containers
// answering DRAVON_EVENT_GETLOOTINFO, the stations taking crafted items.
// The list is taken whole before callers send anything, so an answer that
// creates or destroys entities cannot change the walk.
void CollectItemEntitiesAnswering(i32 eventId, DynarraySafe<SafePointer<DravonItemEntity>>& out);
