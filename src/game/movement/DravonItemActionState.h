#pragma once

class VCDravonItemAction;

// The answer to DRAVON_EVENT_ISRUNNINGITEMACTION: the character's item
// action state as its movement component knows it.
struct DravonItemActionState
{
    // An action runs.
    bool ActionRunning = false;
    // The movement component's second running flag: either one set counts as
    // an action running.
    bool SecondActionFlag = false;
    // Another action waits to run.
    bool OtherActionPending = false;
    // The running action, else the pending one; null when none.
    VCDravonItemAction* Action = nullptr;
};
