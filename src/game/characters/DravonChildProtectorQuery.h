#pragma once

class DravonGameEntity;

// The answer to DRAVON_EVENT_GETCHILDPROTECTOR: the kid's protector, null
// when it has none (or nothing answers).
struct DravonChildProtectorQuery
{
    DravonGameEntity* protector = nullptr;
};
