// The Entity rows of multiplayer replication: role, id, owner, animation
// replication and the replicated-property set.
//
// Every property row reaches the entity's own operations, which answer the
// neutral value (and change nothing) for an entity without a property set or
// an index outside it, so scripts may call them on any entity. A setter's
// noLerp reaches the entity as its flags word.
#include "bindings/entities/EntityBindingRows.h"

#include "net/Player.h"
#include "scene/replication/MPPropertySet.h"

namespace
{
i32 FlagsOf(bool noLerp)
{
    return noLerp ? 1 : 0;
}

// ---- Multiplayer ----

void SetMPAvatarMesh(Entity& self, LuaNilOr<Entity> mesh)
{
    self.SetMPAvatarMesh(mesh.object);
}

void SetPlayerOwner(Entity& self, LuaNilOr<Player> player)
{
    self.SetPlayerOwner(SafePointer<Player>(player.object));
}

// Nil once the owner is gone: the entity holds it weakly.
Player* GetPlayerOwner(const Entity& self)
{
    return self.GetPlayerOwner().Get();
}

void ReplicateAnimEnable(Entity& self, Entity& target, i32 animProperty, i32 progressProperty)
{
    self.ReplicateAnimEnable(&target, animProperty, progressProperty);
}

// The value a script passes is not used: the entity applies the one its own
// set holds at `index`. An entity without a set has nothing to apply.
void OnReplicatedAnim(Entity& self, LuaNilOr<const MPAnimValue> anim, i32 index)
{
    (void)anim;
    if (MPPropertySet* set = self.GetMPPropertySet())
        self.OnReplicatedAnim(set, index);
}

void OnReplicatedAnimProgress(Entity& self, LuaNilOr<const MPAnimValue> anim, i32 index)
{
    (void)anim;
    if (MPPropertySet* set = self.GetMPPropertySet())
        self.OnReplicatedAnimProgress(set, index);
}

// ---- Replicated properties ----

void MPPropSetPosition(Entity& self, const Vector& position, bool noLerp)
{
    self.MPPropSetPosition(position, FlagsOf(noLerp));
}

// noLerp is taken for scripts that pass it and has no effect on the rotation.
void MPPropSetRotation(Entity& self, const Vector& rotation, bool noLerp)
{
    (void)noLerp;
    self.MPPropSetRotation(rotation);
}

void MPPropSetLocation(Entity& self, const Matrix& location, bool noLerp)
{
    self.MPPropSetLocation(location, FlagsOf(noLerp));
}

void MPPropSetFloat(Entity& self, i32 index, float value, bool noLerp)
{
    self.MPPropSetFloat(index, value, FlagsOf(noLerp));
}

void MPPropSetBool(Entity& self, i32 index, bool value, bool noLerp)
{
    self.MPPropSetBool(index, value, FlagsOf(noLerp));
}

void MPPropSetVec(Entity& self, i32 index, const Vector& value, bool noLerp)
{
    self.MPPropSetVec(index, value, FlagsOf(noLerp));
}

// The fourth component repeats z, as scripts written against this row expect.
void MPPropSetVec3(Entity& self, i32 index, const Vector3& value, bool noLerp)
{
    self.MPPropSetVec(index, Vector(value.x, value.y, value.z, value.z), FlagsOf(noLerp));
}

void MPPropSetInt(Entity& self, i32 index, i32 value, bool noLerp)
{
    self.MPPropSetInt(index, value, FlagsOf(noLerp));
}

void MPPropSetEntity(Entity& self, i32 index, LuaNilOr<Entity> value)
{
    self.MPPropSetEntity(index, value.object);
}

// A copy owned by the script: the set's storage moves when properties are
// added, so a view into it could outlive its target while the entity lives.
Vector MPPropGetVec(const Entity& self, i32 index)
{
    return self.MPPropGetVec(index);
}
} // namespace

void BindEntityMultiplayerRows(EntityRows& entity)
{
    using luabind::Defaults;
    const Defaults<bool> lerp{{false}};

    entity.Method<&Entity::IsMultiplayerAuthority>("IsMultiplayerAuthority");
    entity.Method<&Entity::IsMultiplayerProxy>("IsMultiplayerProxy");
    entity.Method<&Entity::IsMultiplayerEntity>("IsMultiplayerEntity");
    entity.Method<&Entity::GetMultiplayerId>("GetMultiplayerId");
    entity.Method<&Entity::SetTornOff>("SetTornOff");
    entity.Method<&SetMPAvatarMesh>("SetMPAvatarMesh");
    entity.Method<&SetPlayerOwner>("SetPlayerOwner");
    entity.Method<&GetPlayerOwner>("GetPlayerOwner");
    entity.Method<&ReplicateAnimEnable>("ReplicateAnimEnable");
    entity.Method<&Entity::ReplicateAnimDisable>("ReplicateAnimDisable");
    entity.Method<&OnReplicatedAnim>("OnReplicatedAnim");
    entity.Method<&OnReplicatedAnimProgress>("OnReplicatedAnimProgress");
    entity.Method<&Entity::SetRootAnimProgress>("SetRootAnimProgress");

    entity.Method<&Entity::MPPropHasChanged>("MPPropHasChanged");
    entity.Method<&Entity::MPPropHasChangedPosition>("MPPropHasChangedPosition");
    entity.Method<&Entity::MPPropHasChangedRotation>("MPPropHasChangedRotation");
    entity.Method<&Entity::MPPropRaisePositionFlag>("MPPropRaisePositionFlag");
    entity.Method<&Entity::MPPropRaiseRotationFlag>("MPPropRaiseRotationFlag");
    entity.Method<&Entity::MPPropRaiseFlag>("MPPropRaiseFlag");
    entity.Method<&Entity::MPPropClearPositionFlag>("MPPropClearPositionFlag");
    entity.Method<&Entity::MPPropClearRotationFlag>("MPPropClearRotationFlag");
    entity.Method<&Entity::MPPropClearFlag>("MPPropClearFlag");
    entity.Method<&Entity::MPPropAddFloat>("MPPropAddFloat");
    entity.Method<&Entity::MPPropAddBool>("MPPropAddBool");
    entity.Method<&Entity::MPPropAddVec>("MPPropAddVec");
    entity.Method<&Entity::MPPropAddInt>("MPPropAddInt");
    entity.Method<&Entity::MPPropAddEntity>("MPPropAddEntity");
    entity.Method<&Entity::MPPropAddAnim>("MPPropAddAnim");
    entity.Method<&MPPropSetPosition>("MPPropSetPosition", lerp);
    entity.Method<&MPPropSetRotation>("MPPropSetRotation", lerp);
    entity.Method<&MPPropSetLocation>("MPPropSetLocation", lerp);
    entity.Method<&MPPropSetFloat>("MPPropSetFloat", lerp);
    entity.Method<&MPPropSetBool>("MPPropSetBool", Defaults<bool, bool>{{false, false}});
    entity.Method<&MPPropSetVec>("MPPropSetVec", lerp);
    entity.Method<&MPPropSetVec3>("MPPropSetVec3", lerp);
    entity.Method<&MPPropSetInt>("MPPropSetInt", lerp);
    entity.Method<&Entity::MPPropSetAnim>("MPPropSetAnim");
    entity.Method<&MPPropSetEntity>("MPPropSetEntity");
    entity.Method<&Entity::MPPropSetEncAnimData>("MPPropSetEncAnimData");
    entity.Method<&Entity::MPPropGetFloat>("MPPropGetFloat");
    entity.Method<&Entity::MPPropGetBool>("MPPropGetBool");
    entity.Method<&MPPropGetVec>("MPPropGetVec");
    entity.Method<&Entity::MPPropGetInt>("MPPropGetInt");
    entity.Method<&Entity::MPPropGetEntity>("MPPropGetEntity");
    entity.Method<&Entity::MPPropSetType>("MPPropSetType");
    entity.Method<&Entity::MPPropGetType>("MPPropGetType");
}
