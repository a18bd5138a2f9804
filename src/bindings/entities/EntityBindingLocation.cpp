// Entity location rows. Getters push read-only views of the entity's own
// matrices, decompositions and bounds: they follow later moves and fail once
// the entity is destroyed. Positions always reach the entity as points
// (w = 1); the three-number rotation and scale forms pass w = 1 as well.
#include "bindings/entities/EntityBindingRows.h"

namespace
{
// Drops whatever w the script's vector carries: (5, 2, 7, 0) becomes (5, 2, 7, 1). With w = 0 a
// matrix transform would ignore its translation and treat the position as a direction.
Vector AsPoint(const Vector& v)
{
    return Vector(v.x, v.y, v.z, 1.0f);
}

// Wraps the entity's setter because a script vector can hold any w. Binding the setter directly
// would let that w through.
void SetLocalPosition(Entity& self, const Vector& position)
{
    self.SetLocalPosition(AsPoint(position));
}
void SetLocalPosition3(Entity& self, float x, float y, float z)
{
    self.SetLocalPosition(Vector(x, y, z, 1.0f));
}
// Unlike this form, the row taking a Vector is bound directly to the entity, so there the script's
// own w is passed along.
void SetLocalRotation3(Entity& self, float x, float y, float z)
{
    self.SetLocalRotation(Vector(x, y, z, 1.0f));
}
void SetLocalScale3(Entity& self, float x, float y, float z)
{
    self.SetLocalScale(Vector(x, y, z, 1.0f));
}
// One factor drives the three axes while w stays 1: s = 2 passes (2, 2, 2, 1).
void SetLocalUScale(Entity& self, float s)
{
    self.SetLocalScale(Vector(s, s, s, 1.0f));
}

void SetGlobalPosition(Entity& self, const Vector& position)
{
    self.SetGlobalPosition(AsPoint(position));
}
void SetGlobalPosition3(Entity& self, float x, float y, float z)
{
    self.SetGlobalPosition(Vector(x, y, z, 1.0f));
}
void SetGlobalRotation3(Entity& self, float x, float y, float z)
{
    self.SetGlobalRotation(Vector(x, y, z, 1.0f));
}
void SetGlobalScale3(Entity& self, float x, float y, float z)
{
    self.SetGlobalScale(Vector(x, y, z, 1.0f));
}
void SetGlobalUScale(Entity& self, float s)
{
    self.SetGlobalScale(Vector(s, s, s, 1.0f));
}

// nil copies nothing.
void CopyLocalLocation(Entity& self, LuaNilOr<Entity> other)
{
    // A nil argument arrives as a null object and is handed on as it is, so the entity's own
    // method deals with it.
    self.CopyLocalLocation(other.object);
}
void CopyGlobalLocation(Entity& self, LuaNilOr<Entity> other)
{
    self.CopyGlobalLocation(other.object);
}

// The targeting point is simply the global position, with no offset for the entity's size or kind.
// Keep the reference return: a by-value result would be a copy that no longer follows the entity.
const Vector& GetGlobalTargetingPoint(const Entity& self)
{
    return self.GetGlobalPosition();
}

// Exists to give the engine's GetLocalBounds the name scripts use. It returns a reference for the
// same reason as the targeting point.
const BoundingBox4& GetLocalBoundingBox(const Entity& self)
{
    return self.GetLocalBounds();
}
} // namespace

void BindEntityLocationRows(EntityRows& entity)
{
    entity.Method<&SetLocalPosition>("SetLocalPosition");
    entity.Method<&SetLocalPosition3>("SetLocalPosition3");
    // Rotation and scale vectors skip the wrappers that positions go through, so w is not
    // normalised on these rows.
    entity.Method<&Entity::SetLocalRotation>("SetLocalRotation");
    entity.Method<&SetLocalRotation3>("SetLocalRotation3");
    entity.Method<&Entity::SetLocalScale>("SetLocalScale");
    entity.Method<&SetLocalScale3>("SetLocalScale3");
    entity.Method<&SetLocalUScale>("SetLocalUScale");
    entity.Method<&Entity::SetLocalLocationMatrix>("SetLocalLocationMatrix");
    // The global rows mirror the local ones: wrappers for positions and number forms, direct
    // bindings for rotation and scale vectors and the matrix.
    entity.Method<&SetGlobalPosition>("SetGlobalPosition");
    entity.Method<&SetGlobalPosition3>("SetGlobalPosition3");
    entity.Method<&Entity::SetGlobalRotation>("SetGlobalRotation");
    entity.Method<&SetGlobalRotation3>("SetGlobalRotation3");
    entity.Method<&Entity::SetGlobalScale>("SetGlobalScale");
    entity.Method<&SetGlobalScale3>("SetGlobalScale3");
    entity.Method<&SetGlobalUScale>("SetGlobalUScale");
    entity.Method<&Entity::SetGlobalLocationMatrix>("SetGlobalLocationMatrix");
    entity.Method<&CopyLocalLocation>("CopyLocalLocation");
    entity.Method<&CopyGlobalLocation>("CopyGlobalLocation");

    // The getters need no wrapper, as there is no argument to adapt.
    entity.Method<&Entity::GetLocalPosition>("GetLocalPosition");
    entity.Method<&Entity::GetLocalRotation>("GetLocalRotation");
    entity.Method<&Entity::GetLocalScale>("GetLocalScale");
    entity.Method<&Entity::GetLocalLocationMatrix>("GetLocalLocationMatrix");
    entity.Method<&Entity::GetGlobalPosition>("GetGlobalPosition");
    entity.Method<&Entity::GetGlobalRotation>("GetGlobalRotation");
    entity.Method<&Entity::GetGlobalScale>("GetGlobalScale");
    entity.Method<&Entity::GetGlobalLocationMatrix>("GetGlobalLocationMatrix");
    entity.Method<&Entity::GetInversedGlobalLocationMatrix>("GetInversedGlobalLocationMatrix");
    entity.Method<&Entity::GetGlobalDirVector>("GetGlobalDirVector");
    entity.Method<&Entity::GetGlobalSideVector>("GetGlobalSideVector");
    entity.Method<&GetGlobalTargetingPoint>("GetGlobalTargetingPoint");
    entity.Method<&GetLocalBoundingBox>("GetLocalBoundingBox");
    // Bound directly although its getter is wrapped, because here the engine method already has
    // the script's name.
    entity.Method<&Entity::SetLocalBoundingBox>("SetLocalBoundingBox");
    entity.Method<&Entity::GetDistanceToBoundingBox>("GetDistanceToBoundingBox");
}
