#pragma once
#include "reflection/SimpleGUID.h"

// DRAVON_EVENT_WASEVERPROTECTOR: whether the receiver was ever the protector
// of the character whose GUID is `characterGUID`. The sender's false stands
// when nothing answers.
struct DravonWasEverProtectorQuery
{
    SimpleGUID characterGUID;
    bool wasProtector = false;
};
