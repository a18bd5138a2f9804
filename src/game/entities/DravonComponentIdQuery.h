#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_GETCOMPONENTID: the component of class
// ClassName answers its id; -1 when none does.
struct DravonComponentIdQuery
{
    NameString ClassName;
    i32 ComponentId = -1;
};
