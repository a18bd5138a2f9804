#pragma once

class DravonGameEntity;

// The payload of DRAVON_EVENT_ISENTITYONPATH: whether Entity stands on the
// walker's path. The walker sets OnPath.
struct DravonEntityOnPathQuery
{
    DravonGameEntity* Entity = nullptr;
    bool OnPath = false;
};
