/*
 * Mounts child entities on bones of the mesh's skeleton and takes them off again. The overloads
 * check the request and report what is wrong with it, while the active hierarchy instance holds
 * the mounts themselves. An entity must already be a child before it can be mounted, and
 * OnChildRemoved drops its mount when it leaves.
 */
#include "core/log/GameConsole.h"
#include "scene/MeshEntity.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"

namespace
{
// Gives the error messages a valid string for %s even if the entity has no name text.
const char* NameOf(const Entity& entity)
{
    const char* name = entity.GetName().c_str();
    return name != nullptr ? name : "";
}
} // namespace

bool MeshEntity::MountEntity(const char* bone, Entity* entity, const Matrix& offset, i32 facingMode)
{
    if (entity == nullptr)
        return false;
    const char* boneName = bone != nullptr ? bone : "";
    // Only children are accepted because OnChildRemoved is what clears a mount when an entity
    // goes; an entity parented elsewhere would not get that cleanup from this mesh.
    if (entity->GetParent() != this)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Cannot mount %s to %s in %s because only children can be mounted",
                                       NameOf(*entity), boneName, NameOf(*this));
        return false;
    }
    const MeshHierarchy* hierarchy = GetHierarchy();
    if (m_activeInstance == nullptr || hierarchy == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Cannot mount %s to %s in %s because %s has no hierarchy",
                                       NameOf(*entity), boneName, NameOf(*this), NameOf(*this));
        return false;
    }
    return m_activeInstance->MountByName(*hierarchy, NameString(boneName), entity, offset, facingMode);
}

bool MeshEntity::MountEntity(i32 bone, Entity* entity, const Matrix& offset, i32 facingMode)
{
    if (entity == nullptr)
        return false;
    if (entity->GetParent() != this)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Cannot mount %s to %s because only children can be mounted",
                                       NameOf(*entity), NameOf(*this));
        return false;
    }
    const MeshHierarchy* hierarchy = GetHierarchy();
    if (m_activeInstance == nullptr || hierarchy == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Cannot mount %s to %s because %s has no hierarchy",
                                       NameOf(*entity), NameOf(*this), NameOf(*this));
        return false;
    }
    // Scripts pass the index; one past the skeleton would place the entity
    // from the evaluation's spare matrices.
    if (bone >= static_cast<i32>(hierarchy->GetBoneCount()))
    {
        // With 40 bones, index 39 is the last one accepted and 40 is rejected here.
        GameConsole::PrintErrorMessage(kChannelEngine, "Cannot mount entity to bone with %d index", bone);
        return false;
    }
    return m_activeInstance->MountByIndex(bone, entity, offset, facingMode);
}

void MeshEntity::MountEntity(Entity* child, const NameString& bone, const Matrix& location)
{
    // This must come before the unmount, which would treat null as a request to release all
    // mounts.
    if (child == nullptr)
        return;
    // The old mount goes first, so an empty bone name simply leaves the child unmounted. The same
    // happens if the new mount fails, as its result is not passed on.
    UnmountEntity(child);
    if (!bone.IsEmpty())
        MountEntity(bone.c_str(), child, location, 0);
}

void MeshEntity::UnmountEntity(Entity* entity)
{
    if (m_activeInstance != nullptr)
        m_activeInstance->Unmount(entity);
}

void MeshEntity::SetMountedEntityOffset(Entity* entity, const Matrix& offset)
{
    if (m_activeInstance != nullptr)
        m_activeInstance->SetMountOffset(entity, offset);
}

// Mounted entities have no update of their own here; refreshing them means running the whole
// Animate step.
void MeshEntity::UpdateMountedObjects()
{
    Animate();
}

void MeshEntity::OnChildRemoved(Entity* child)
{
    // Null would unmount every child.
    if (child != nullptr)
        UnmountEntity(child);
    // The base class is told last, after the mount has been released.
    Entity::OnChildRemoved(child);
}

// Adds to the list without clearing it. Names follow bone order, so in a list that started empty,
// position i is the index the MountEntity overload for bone numbers expects.
void MeshEntity::AppendBoneNames(DynarraySafe<NameString>& names) const
{
    const MeshHierarchy* hierarchy = GetHierarchy();
    if (hierarchy == nullptr)
        return;
    for (u32 i = 0; i < hierarchy->GetBoneCount(); ++i)
        names.Add(hierarchy->GetBone(static_cast<i32>(i)).name);
}
