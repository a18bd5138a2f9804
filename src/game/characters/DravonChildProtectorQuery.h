#pragma once
#include "reflection/SimpleGUID.h"

class DravonGameEntity;

// The answer to DRAVON_EVENT_GETCHILDPROTECTOR: the kid's protector, null
// when it has none, is not in the scene (or nothing answers), and the
// protector's GUID, the null GUID when the kid has none (also while the
// protector is away from the scene).
struct DravonChildProtectorQuery
{
    DravonGameEntity* protector = nullptr;
    SimpleGUID protectorGuid;
};
