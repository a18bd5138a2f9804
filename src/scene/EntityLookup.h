#pragma once
#include "reflection/SimpleGUID.h"

class Entity;

// Finds live entities by GUID; the entity manager implements it. Main (game)
// thread only.
class EntityLookup
{
public:
    virtual ~EntityLookup() = default;
    // The entity with that GUID, or null.
    virtual Entity* FindEntityByGUID(const SimpleGUID& guid) const = 0;
};
