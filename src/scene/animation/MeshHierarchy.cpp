/*
 * Builds, searches and replaces a skeleton and its animation tree. Input is checked before it is
 * stored, so lookups can follow parent indices without testing them again. SetSkeleton empties the
 * old content first and resets the tree, so SetTreeNodes has to come after it.
 */
#include "scene/animation/MeshHierarchy.h"

#include "core/log/GameConsole.h"
#include "scene/animation/MeshHierarchyChecks.h"

void MeshHierarchy::Clear()
{
    m_matrices.Free();
    m_bones.Free();
    m_treeNodes.Free();
}

i32 MeshHierarchy::FindBone(const NameString& name) const
{
    for (i32 i = 0; i < m_bones.Size(); ++i)
    {
        if (m_bones[i].name == name)
            return i;
    }
    return -1;
}

i32 MeshHierarchy::FindTreeNode(const NameString& name) const
{
    for (i32 i = 0; i < m_treeNodes.Size(); ++i)
    {
        if (m_treeNodes[i].name == name)
            return i;
    }
    return -1;
}

bool MeshHierarchy::GetBindGlobalMatrix(i32 bone, Matrix& out) const
{
    if (bone < 0 || bone >= m_bones.Size())
        return false;
    // Starts from the bone's own matrix and climbs: a bone with parent 2, whose parent is 0, takes
    // in matrix 2, then 0, and stops at kNoParent.
    Matrix global = m_matrices[bone];
    // Parents come before their children (checked on every way in), so the
    // walk ends.
    for (u8 parent = m_bones[bone].parent; parent != MeshBone::kNoParent; parent = m_bones[parent].parent)
        global.Mul(m_matrices[parent], global);
    out = global;
    return true;
}

void MeshHierarchy::ListBoneNames(DynarraySafe<NameString>& out, bool skinnedOnly) const
{
    out.Clear();
    for (const MeshBone& bone : m_bones)
    {
        // As a byte, -1 is 255, so only that value is skipped; an index byte of 200, held as -56,
        // is still listed.
        if (skinnedOnly && static_cast<u8>(bone.paletteIndex) == 255)
            continue;
        out.Add(bone.name);
    }
}

bool MeshHierarchy::SetSkeleton(const MeshBone* bones, const Matrix* bindMatrices, u32 boneCount,
                                const Matrix* paletteMatrices, u32 paletteCount)
{
    Clear();
    if (!CheckMeshBoneCount(boneCount))
        return false;
    for (u32 i = 0; i < boneCount; ++i)
    {
        if (!CheckMeshBone(bones[i], i, paletteCount))
            return false;
    }
    if (!AllocateBones(boneCount, paletteCount))
    {
        // The matrices may have grown before the bones failed, so the partial result is freed.
        Clear();
        return false;
    }
    for (u32 i = 0; i < boneCount; ++i)
    {
        m_matrices[static_cast<i32>(i)] = bindMatrices[i];
        m_bones[static_cast<i32>(i)] = bones[i];
    }
    // With 3 bones and 2 palette entries these land at 3 and 4, where GetPaletteMatrix looks for
    // them.
    for (u32 i = 0; i < paletteCount; ++i)
        m_matrices[static_cast<i32>(boneCount + i)] = paletteMatrices[i];
    ParseAnimationTree(nullptr, nullptr);
    return true;
}

bool MeshHierarchy::SetTreeNodes(const AnimationTreeNode* nodes, u32 count)
{
    for (u32 i = 0; i < count; ++i)
    {
        if (!CheckAnimationTreeNode(nodes[i], i, count, GetBoneCount()))
            return false;
    }
    // Filled on the side, so a failed check or allocation leaves the current tree untouched.
    DynarraySafe<AnimationTreeNode> replacement;
    if (replacement.Grow(static_cast<i32>(count), true) < 0)
        return false;
    for (u32 i = 0; i < count; ++i)
        replacement[static_cast<i32>(i)] = nodes[i];
    m_treeNodes = std::move(replacement);
    return true;
}

bool MeshHierarchy::AllocateBones(u32 boneCount, u32 paletteCount)
{
    if (m_matrices.Grow(static_cast<i32>(boneCount + paletteCount), false) >= 0 &&
        m_bones.Grow(static_cast<i32>(boneCount), true) >= 0)
        return true;
    GameConsole::PrintErrorMessage(kChannelEngine,
                                   "Mesh hierarchy: no memory for %u bones and %u palette entries", boneCount,
                                   paletteCount);
    return false;
}
