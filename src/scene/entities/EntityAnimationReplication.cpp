// Registration of mesh entities whose root animation the game replicates
// every frame. The game's list lies above the scene and is reached through
// its hooks.
#include "scene/MeshEntity.h"
#include "scene/entities/Entity.h"
#include "scene/hooks/EntityGameHooks.h"

namespace
{
u8 PropertyIndexOf(i32 index)
{
    return index >= 0 && index < 255 ? static_cast<u8>(index) : u8{255};
}

// The mesh entity behind `entity` when its kind counts as a mesh.
MeshEntity* ReplicatingMesh(Entity* entity)
{
    return entity->IsKindOf(ENTITY_MESH) ? MeshEntity::From(entity) : nullptr;
}
} // namespace

void Entity::ReplicateAnimEnable(Entity* target, i32 animProperty, i32 progressProperty)
{
    MeshEntity* mesh = ReplicatingMesh(this);
    if (!mesh)
        return;
    mesh->SetReplicationLink(target, PropertyIndexOf(animProperty), PropertyIndexOf(progressProperty));
    if (EntityGameHooks* game = EntityGameHooks::GetInstalled())
        game->AddReplicatedAnimEntity(this);
}

void Entity::ReplicateAnimDisable()
{
    if (!ReplicatingMesh(this))
        return;
    if (EntityGameHooks* game = EntityGameHooks::GetInstalled())
        game->RemoveReplicatedAnimEntity(this);
}
