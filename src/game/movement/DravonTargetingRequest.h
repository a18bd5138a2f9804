#pragma once

class Entity;

// The payload of DRAVON_EVENT_BEGINTARGETING: whom the character aims at
// (null: nobody) and the mesh node of the target's body that is aimed at
// (null or unknown: the body itself).
struct DravonTargetingRequest
{
    Entity* Target = nullptr;
    const char* NodeName = nullptr;
};
