/*
 * These methods share one path: the tree node name is resolved to an index, and the request is
 * passed to the active instance together with that index. An index of 0 or more is the only guard
 * before the instance and hierarchy are dereferenced, so the lookup has to stay first. Targeting
 * angles are the exception, as they belong to no node and test the instance directly.
 */
#include "scene/MeshEntity.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"

// Stopping and adjusting running animations by tree node name and id. A
// node index found by FindTreeNodeIndex implies an instance and a hierarchy.

void MeshEntity::StopAnimation(const char* treeNode, i32 id, float blendOut)
{
    const i32 node = FindTreeNodeIndex(treeNode);
    if (node >= 0)
        m_activeInstance->StopAnimations(*GetHierarchy(), node, id, blendOut);
}

void MeshEntity::StopAllAnimations(const char* treeNode, float blendOut)
{
    const i32 node = FindTreeNodeIndex(treeNode);
    if (node >= 0)
        m_activeInstance->StopAllAnimations(*GetHierarchy(), node, blendOut);
}

// True means that the node was found. It does not tell whether an animation with this id runs
// there, since the instance's call reports nothing back; the other bool methods here work alike.
bool MeshEntity::SetAnimationProgress(const char* treeNode, i32 id, float progress)
{
    const i32 node = FindTreeNodeIndex(treeNode);
    if (node < 0)
        return false;
    m_activeInstance->SetProgress(node, id, progress);
    return true;
}

bool MeshEntity::SetAnimationSpeedMultiplier(const char* treeNode, i32 id, float multiplier)
{
    const i32 node = FindTreeNodeIndex(treeNode);
    if (node < 0)
        return false;
    m_activeInstance->SetSpeedMultiplier(node, id, multiplier);
    return true;
}

bool MeshEntity::SetAnimationTimeFlags(const char* treeNode, i32 id, u32 flags)
{
    const i32 node = FindTreeNodeIndex(treeNode);
    if (node < 0)
        return false;
    m_activeInstance->SetTimeFlags(node, id, flags);
    return true;
}

bool MeshEntity::ReverseAnimation(const char* treeNode, i32 id)
{
    const i32 node = FindTreeNodeIndex(treeNode);
    if (node < 0)
        return false;
    m_activeInstance->ToggleBackwards(node, id);
    return true;
}

void MeshEntity::StopAnimationDrive(const char* treeNode, bool rotationToo)
{
    const i32 node = FindTreeNodeIndex(treeNode);
    if (node >= 0)
        m_activeInstance->StopDriving(node, rotationToo);
}

// Without an instance the angles are dropped, not kept for a later one.
void MeshEntity::SetTargetingAngles(float horizontal, float vertical)
{
    if (m_activeInstance != nullptr)
        m_activeInstance->SetTargetingAngles(horizontal, vertical);
}
