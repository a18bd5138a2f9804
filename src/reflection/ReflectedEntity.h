#pragma once
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

// What reflection needs of a scene entity: its identity (the GUID written for
// entity references) and its kind (the template type id compared with a
// property's expected kind). The entity class implements it beside its
// reflected base, so reflection reaches entities without depending on the
// code that defines them; the entity references cross-cast between this
// interface and the entity's SafePointerRoot. Main (game) thread only.
class ReflectedEntity
{
public:
    virtual const SimpleGUID& GetGUID() const = 0;
    virtual u32 GetEntityKind() const = 0;

protected:
    ReflectedEntity() = default;
    ReflectedEntity(const ReflectedEntity&) = default;
    ReflectedEntity& operator=(const ReflectedEntity&) = default;
    // Entities are destroyed through their own class, never through this
    // interface.
    virtual ~ReflectedEntity() = default;
};
