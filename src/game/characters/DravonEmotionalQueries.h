#pragma once
#include "platform/Types.h"

// The payloads of the emotional component's queries.

// DRAVON_GET_DWELLERHISTORYINFO: days to the next biography tier and the
// days between tiers (-1: no schedule).
struct DravonDwellerHistoryInfo
{
    i32 remainingDays = -1;
    i32 interval = -1;
};

// DRAVON_EVENT_UPDATEBIOLOGINDICATOR: with `set`, the biography's news mark
// becomes `value`; without, `value` answers it.
struct DravonBioLogIndicatorRequest
{
    bool set = false;
    bool value = false;
};
