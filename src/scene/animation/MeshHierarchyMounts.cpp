/*
 * Attaches entities to bones and carries them along with the pose. Mounting sets a mark in the
 * entity's own state, so an entity mounted through one instance is refused by the others until it
 * is unmounted. The records sit in m_mounts, whose order means nothing, because removal moves the
 * last record into the gap. PlaceMounts reads the workspace's bone and world matrices, so both
 * must be filled for this pose before it runs; it also drops records whose entity has died.
 */
#include "core/log/GameConsole.h"
#include "renderer/VornexRenderer.h"
#include "scene/animation/MeshEvaluationWorkspace.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityConstants.h"
#include "scene/entities/EntityTransformMath.h"

namespace
{
void SetMountedMark(Entity& entity, bool on)
{
    const u32 state = entity.GetInternalState();
    entity.SetInternalState(on ? state | kEntityStateMountedToBone : state & ~kEntityStateMountedToBone);
}

bool IsMounted(const Entity& entity)
{
    return (entity.GetInternalState() & kEntityStateMountedToBone) != 0;
}

void LogAlreadyMounted(const Entity& entity)
{
    GameConsole::PrintErrorMessage(kChannelEngine, "Entity %s has already been mounted to some other entity",
                                   entity.GetName().c_str());
}
} // namespace

bool MeshHierarchyInstance::MountByName(const MeshHierarchy& hierarchy, const NameString& bone,
                                        Entity* entity, const Matrix& offset, i32 facingMode)
{
    if (entity == nullptr)
        return false;
    if (IsMounted(*entity))
    {
        LogAlreadyMounted(*entity);
        return false;
    }
    const i32 index = hierarchy.FindBone(bone);
    if (index < 0)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Cannot mount entity %s because %s cannot be found",
                                       entity->GetName().c_str(), bone.c_str());
        return false;
    }
    return AddMount(entity, index, offset, facingMode);
}

// Only a negative index is refused, as there is no hierarchy here to check an upper bound against;
// PlaceMounts handles an index past the skeleton.
bool MeshHierarchyInstance::MountByIndex(i32 bone, Entity* entity, const Matrix& offset, i32 facingMode)
{
    if (bone < 0)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Cannot mount entity to bone with %d index", bone);
        return false;
    }
    if (entity == nullptr)
        return false;
    if (IsMounted(*entity))
    {
        LogAlreadyMounted(*entity);
        return false;
    }
    return AddMount(entity, bone, offset, facingMode);
}

// Both mount calls end here after their checks, so entity is non-null and unmarked. Growing the
// list comes first: if that fails, neither a record nor a mark is left behind.
bool MeshHierarchyInstance::AddMount(Entity* entity, i32 bone, const Matrix& offset, i32 facingMode)
{
    // Mounts are few and long-lived: the list grows to exactly its count.
    if (!m_mounts.SetCapacity(m_mounts.Size() + 1))
        return false;
    MeshHierarchyMount mount;
    mount.Offset = offset;
    mount.Mounted = entity;
    mount.Bone = bone;
    mount.FacingMode = facingMode;
    m_mounts.Add(mount);
    SetMountedMark(*entity, true);
    // This frame's pose may already be evaluated; without this the entity would stay where it was
    // until the next frame.
    InvalidateEvaluation();
    return true;
}

void MeshHierarchyInstance::Unmount(Entity* entity)
{
    if (entity == nullptr)
    {
        for (MeshHierarchyMount& mount : m_mounts)
        {
            if (Entity* mounted = mount.Mounted.Get())
                SetMountedMark(*mounted, false);
        }
        m_mounts.Clear();
        return;
    }
    for (i32 i = 0; i < m_mounts.Size(); ++i)
    {
        if (m_mounts[i].Mounted.Get() != entity)
            continue;
        // Cleared only once a record here has matched, so an entity mounted through another
        // instance keeps its mark.
        SetMountedMark(*entity, false);
        m_mounts[i] = m_mounts.Last();
        m_mounts.SetSize(m_mounts.Size() - 1);
        return;
    }
}

void MeshHierarchyInstance::SetMountOffset(Entity* entity, const Matrix& offset)
{
    for (MeshHierarchyMount& mount : m_mounts)
    {
        // A dead record's pointer reads null, so without the null test a null entity would match
        // it. The evaluation is not invalidated: a new offset shows at the next evaluation that
        // runs.
        if (entity != nullptr && mount.Mounted.Get() == entity)
            mount.Offset = offset;
    }
}

void MeshHierarchyInstance::PlaceMounts(MeshEvaluationWorkspace& workspace)
{
    const i32 boneCount = workspace.Hierarchy ? static_cast<i32>(workspace.Hierarchy->GetBoneCount()) : 0;
    i32 i = 0;
    while (i < m_mounts.Size())
    {
        MeshHierarchyMount& mount = m_mounts[i];
        Entity* entity = mount.Mounted.Get();
        if (entity == nullptr)
        {
            // A dead entity needs no unmarking; the last record moves here
            // and is handled next.
            m_mounts[i] = m_mounts.Last();
            m_mounts.SetSize(m_mounts.Size() - 1);
            continue;
        }
        // A bone index at or past the bone count reads entry 255. Without a hierarchy the count is
        // 0, so every mount does.
        const Matrix& bone =
            mount.Bone < boneCount ? workspace.BoneMatrices[mount.Bone] : workspace.BoneMatrices[255];
        Matrix boneWorld;
        MultiplyRows(boneWorld, bone, workspace.WorldMatrix);
        Matrix placed;
        MultiplyRows(placed, mount.Offset, boneWorld);
        if (mount.FacingMode != 0)
        {
            Matrix facing;
            facing.LoadBillboard(placed, static_cast<u32>(mount.FacingMode),
                                 GetVornexRenderer().GetMainCamera().InverseView, 0.0f);
            placed = facing;
        }
        entity->SetGlobalLocationMatrix(placed);
        ++i;
    }
}
