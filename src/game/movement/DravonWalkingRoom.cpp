/*
 * Takes a character out of a room's occupants, then tells those who remain and, last, the room
 * entity.
 */
#include "game/movement/DravonWalkingRoom.h"

#include "game/entities/DravonGameEntity.h"

void DravonWalkingRoom::Leave(DravonGameEntity& leaver)
{
    // Going from the end keeps the indices still to visit valid: removing index 2 of 4 leaves 1
    // and 0 in place.
    for (i32 i = occupants.Size() - 1; i >= 0; --i)
    {
        if (occupants[i].Get() == &leaver)
            occupants.RemoveAt(i);
    }
    // The list is copied: a listener may make another character leave.
    DynarraySafe<SafePointer<DravonGameEntity>> told;
    for (i32 i = 0; i < occupants.Size(); ++i)
        told.Add(occupants[i]);
    for (i32 i = 0; i < told.Size(); ++i)
    {
        if (DravonGameEntity* occupant = told[i].Get())
            occupant->SendGameEvent(DRAVON_EVENT_DWELLERLEAVESROOM, &leaver, false);
    }
    if (DravonGameEntity* room = roomEntity.Get())
        room->SendGameEvent(DRAVON_EVENT_DWELLERLEAVESROOM, &leaver, false);
}
