#pragma once
#include "platform/Types.h"

// The payloads of the item-action events a character's components answer.
// Each names the action by its id; where an answer is wanted the sender
// points at its own answer variable, holding the default.

// DRAVON_EVENT_UPDATEITEMACTION: the action's new value.
struct DravonUpdateItemActionRequest
{
    float* Value = nullptr;
    i32 ActionId = 0;
};

// DRAVON_EVENT_ITEMACTION_COMPLETE and DRAVON_EVENT_ITEMACTION_INTERUPTED.
struct DravonItemActionNotice
{
    i32 ActionId = 0;
};

// DRAVON_EVENT_UPDATEACTIONDURATION: the action's duration in seconds.
struct DravonActionDurationQuery
{
    float* Duration = nullptr;
    i32 ActionId = 0;
};

// DRAVON_EVENT_CAN_RUN_ACTION: whether the action may run with `Data`.
struct DravonCanRunActionQuery
{
    bool* CanRun = nullptr;
    void* Data = nullptr;
    i32 ActionId = 0;
};

// DRAVON_EVENT_SETACTIONENTITY: who uses the action.
struct DravonActionUserReport
{
    void* Data = nullptr;
    i32 ActionId = 0;
};
