#pragma once
#include "reflection/SimpleGUID.h"

class ReflectedEntity;

// Finds live entities by GUID; the entity manager implements it. Main (game)
// thread only.
class EntityLookup
{
public:
    virtual ~EntityLookup() = default;
    // The entity with that GUID, or null.
    virtual ReflectedEntity* FindEntityByGUID(const SimpleGUID& guid) const = 0;
};
