/*
 * Guards the index rules that evaluation relies on: parents precede children, ranges stay inside
 * their arrays, and links lead only forward. The tests stop at the first broken rule, so a refused
 * item logs one error.
 */
#include "scene/animation/MeshHierarchyChecks.h"

#include "core/log/GameConsole.h"

bool CheckMeshBoneCount(u32 boneCount)
{
    if (boneCount <= MeshHierarchy::kMaxBones)
        return true;
    GameConsole::PrintErrorMessage(kChannelEngine,
                                   "Mesh hierarchy: %u bones, more than the %u a skeleton can hold",
                                   boneCount, MeshHierarchy::kMaxBones);
    return false;
}

bool CheckMeshBone(const MeshBone& bone, u32 index, u32 paletteCount)
{
    // Since the parent must be below index, bone 0 can only have kNoParent. EvaluateBone depends
    // on this order: it reads the parent's finished matrix.
    if (bone.parent != MeshBone::kNoParent && bone.parent >= index)
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine, "Mesh hierarchy: bone %u (%s) has parent %u, which does not come before it",
            index, bone.name.c_str(), bone.parent);
        return false;
    }
    if (bone.paletteIndex >= 0 && static_cast<u32>(bone.paletteIndex) >= paletteCount)
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine, "Mesh hierarchy: bone %u (%s) uses palette entry %d of a palette of %u", index,
            bone.name.c_str(), bone.paletteIndex, paletteCount);
        return false;
    }
    return true;
}

namespace
{
bool CheckLaterLink(const AnimationTreeNode& node, u32 index, u32 nodeCount, const char* what, i32 link)
{
    // For node 2 of 5 the accepted links are -1, 3 and 4. The first comparison has already ruled
    // out negative links when the cast to u32 is made.
    if (link == -1 || (link > static_cast<i32>(index) && static_cast<u32>(link) < nodeCount))
        return true;
    GameConsole::PrintErrorMessage(
        kChannelEngine, "Mesh hierarchy: tree node %u (%s) has %s %d, which is not a later node of the %u",
        index, node.name.c_str(), what, link, nodeCount);
    return false;
}
} // namespace

bool CheckAnimationTreeNode(const AnimationTreeNode& node, u32 index, u32 nodeCount, u32 boneCount)
{
    // The 64-bit sum keeps a huge firstBone plus boneCount from overflowing. A node may cover no
    // bones, and its range may end exactly at boneCount.
    const i64 end = static_cast<i64>(node.firstBone) + node.boneCount;
    if (node.firstBone < 0 || node.boneCount < 0 || end > static_cast<i64>(boneCount))
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine,
            "Mesh hierarchy: tree node %u (%s) covers %d bones from bone %d, outside the %u bones", index,
            node.name.c_str(), node.boneCount, node.firstBone, boneCount);
        return false;
    }
    // Node 0 can only have -1 here, as no earlier node exists.
    if (node.parent != -1 && (node.parent < 0 || node.parent >= static_cast<i32>(index)))
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine, "Mesh hierarchy: tree node %u (%s) has parent %d, which is not an earlier node",
            index, node.name.c_str(), node.parent);
        return false;
    }
    return CheckLaterLink(node, index, nodeCount, "first child", node.firstChild) &&
           CheckLaterLink(node, index, nodeCount, "next sibling", node.nextSibling);
}
