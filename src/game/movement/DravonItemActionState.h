#pragma once

class VCDravonItemAction;

// The answer to DRAVON_EVENT_ISRUNNINGITEMACTION: the character's item
// action state as its movement component knows it. The sender clears every
// field; a character without a movement component answers all clear.
struct DravonItemActionState
{
    // An action is pending, or the current one runs.
    bool Running = false;
    // The movement is outside the item-action states (approach, entry, idle
    // loop, exit, extra animation): it is free for other orders.
    bool Free = false;
    // An action waits to be performed at the end of the route.
    bool HasPending = false;
    // The current action, else the pending one; null when none.
    VCDravonItemAction* Action = nullptr;
};
