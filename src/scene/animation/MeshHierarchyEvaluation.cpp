/*
 * Computes the bone matrices of one mesh instance, at most once per frame unless it is
 * invalidated. Evaluate resets the shared workspace and walks the tree depth first. On the way
 * each node updates its animations, pushes those with weight onto BlendList, evaluates its own
 * bones, recurses into its children and pops its entries again, so a child's bones also see the
 * animations of its ancestors. Afterwards root motion and mounts are applied and the requested
 * bones are copied into a cache, from which GetBoneMatrix answers.
 */
#include "renderer/RenderFrontEnd.h"
#include "renderer/passes/FrameScratchArena.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/animation/MeshEvaluationWorkspace.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/entities/EntityTransformMath.h"
#include "scene/templates/MeshTemplate.h"

#include <algorithm>

namespace
{
// M(rotation, position, scale): the rotation's rows scaled by the scale's
// x, y and z, the position (w = 1) as the last row.
Matrix PoseMatrix(const Quaternion& rotation, const Vector& position, const Vector& scale)
{
    Matrix pose;
    pose.LoadQuaternionTranslationScale(rotation, position, scale);
    return pose;
}

// Blend weights for `bone`: from the end of the list, node by node, each
// node's animations share what the deeper nodes left over; a procedural
// animation counts only on its node's first bone.
void ComputeBlendWeights(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy, i32 bone)
{
    // With a parent animation at weight 1 and a child animation at 0.75, the child gets 0.75 and
    // the parent the remaining 0.25. Weights inside one node are not normalised here; EvaluateBone
    // divides by the running total.
    DynarraySafe<MeshBlendEntry>& list = workspace.BlendList;
    float remaining = 1.0f;
    i32 i = list.Size() - 1;
    while (i >= 0)
    {
        const i32 node = list[i].TreeNode;
        const i32 nodeFirstBone = hierarchy.GetTreeNode(node).firstBone;
        float groupSum = 0.0f;
        // A node's entries lie side by side because they are all added before its children are
        // visited.
        for (; i >= 0 && list[i].TreeNode == node; --i)
        {
            MeshBlendEntry& entry = list[i];
            float raw = entry.Animation->GetBlendWeight();
            if (entry.Animation->IsProcedural() && bone != nodeFirstBone)
                raw = 0.0f;
            entry.Weight = raw * remaining;
            entry.Active = entry.Weight > 0.0f;
            groupSum += raw;
        }
        // Clamped at 0, since the animations of one node can add up to more than 1, as in a
        // crossfade. Shallower nodes then get nothing.
        remaining *= std::max(0.0f, 1.0f - groupSum);
    }
}
} // namespace

void MeshHierarchyInstance::InvalidateEvaluation()
{
    // A script called during the update may start an animation, which invalidates. Clearing the
    // stamps at that point would let a nested Evaluate reset the workspace while the outer one is
    // still filling it.
    if (m_evaluating)
        return;
    m_engineFrameStamp = kNoStamp;
    m_gameFrameStamp = kNoStamp;
}

void MeshHierarchyInstance::Evaluate(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy,
                                     float hierarchyTranslationScale, const Matrix* world)
{
    const u32 engineFrame = AnimationClocks::GetEngineFrame();
    const u32 gameFrame = AnimationClocks::GetGameFrame();
    // Both stamps must match, so a change of either frame number leads to a new evaluation.
    if (m_engineFrameStamp == engineFrame && m_gameFrameStamp == gameFrame)
        return;
    // The stamps are set before the work starts, so a call that comes back here from an update
    // returns at once instead of recursing.
    m_engineFrameStamp = engineFrame;
    m_gameFrameStamp = gameFrame;
    m_evaluating = true;

    const Matrix* worldMatrix = world;
    if (worldMatrix == nullptr && m_owner != nullptr)
        worldMatrix = &m_owner->GetGlobalLocationMatrix();
    workspace.Reset(&hierarchy, hierarchyTranslationScale, worldMatrix,
                    m_owner ? m_owner->GetAnimationSourceTemplate() : nullptr,
                    m_owner ? m_owner->GetMeshTemplate() : nullptr, m_targetingAngles[0],
                    m_targetingAngles[1]);

    // Both sides are asked: the hierarchy must have a node 0 and this instance must have a list
    // for it.
    const bool evaluatesBones = hierarchy.GetTreeNodeCount() > 0 && IsValidNode(0);
    if (evaluatesBones)
        EvaluateTreeNode(workspace, hierarchy, 0);
    // Root motion needs the RootDelta left by the tree walk, and mounts are placed after it so
    // that they come after the entity's move.
    ApplyRootMotion(workspace);
    PlaceMounts(workspace);
    // Without tree nodes no bone was evaluated this time: the cache keeps
    // what it holds rather than another entity's leftovers.
    if (evaluatesBones)
    {
        const i32 boneCount = static_cast<i32>(hierarchy.GetBoneCount());
        for (MeshCachedBone& cached : m_boneCache)
        {
            // A cached bone the current hierarchy does not have keeps its last matrix.
            if (cached.Bone < boneCount)
                cached.Model = workspace.BoneMatrices[cached.Bone];
        }
    }
    m_evaluating = false;
}

void MeshHierarchyInstance::UpdateNodeAnimations(MeshEvaluationWorkspace& workspace,
                                                 const MeshHierarchy& hierarchy, i32 node)
{
    // An instance made for another tree size attaches nothing to the nodes
    // it lacks.
    if (!IsValidNode(node))
        return;
    const MeshTemplate* ownTemplate = workspace.OwnTemplate;
    bool removedAny = false;
    // By index and re-reading the size: an update may start a follow-up on
    // this node, which appends to the list.
    for (i32 i = 0; i < m_nodeAnimations[node].Size(); ++i)
    {
        BaseAnimation* animation = m_nodeAnimations[node][i];
        animation->Update(workspace, hierarchy, *this);
        const i32 mode = animation->GetParams().TargetingModeIndex;
        if (ownTemplate != nullptr && mode >= 0 && mode < ownTemplate->GetTargetingModeCount())
            animation->ApplyTargetingMode(workspace, ownTemplate->GetTargetingMode(mode));
        // An animation stays attached until it is finishing and its fade has ended. While its
        // weight is 0 it is still updated, but it is kept out of the blend.
        if (!animation->IsFinishing() || animation->IsFadeActive())
        {
            if (animation->GetBlendWeight() > 0.0f)
                workspace.BlendList.Add(MeshBlendEntry{animation, node, 0.0f, false});
            continue;
        }
        // OnRemoved runs while the animation is still attached. StopDrivingAnimation must come
        // before the delete, or the drive counts would stay raised and ApplyRootMotion would go on
        // moving the entity.
        animation->OnRemoved(workspace, hierarchy, *this);
        StopDrivingAnimation(*animation);
        animation->ClearState(BaseAnimation::kStateAttached);
        delete animation;
        m_nodeAnimations[node][i] = nullptr;
        removedAny = true;
    }
    // The emptied slots go in one pass after the loop, because removing them inside it would shift
    // the entries still to be updated.
    if (removedAny)
        m_nodeAnimations[node].RemoveAll(nullptr);
}

void MeshHierarchyInstance::EvaluateTreeNode(MeshEvaluationWorkspace& workspace,
                                             const MeshHierarchy& hierarchy, i32 node)
{
    // For a node with bones 0 to 9 and one child with bones 3 to 5, the runs are 0 to 2, then the
    // child's 3 to 5, then 6 to 9. This counts on siblings that follow each other in bone order.
    ++workspace.NodeCounter;
    const i32 mark = workspace.BlendList.Size();
    UpdateNodeAnimations(workspace, hierarchy, node);

    bool hasProcedural = false;
    for (i32 i = mark; i < workspace.BlendList.Size(); ++i)
        hasProcedural = hasProcedural || workspace.BlendList[i].Animation->IsProcedural();

    if (node == 0)
    {
        float speedSum = 0.0f;
        float weightSum = 0.0f;
        // This is a mean weighted by blend weight: speeds 2 and 4 at equal weights give 3, and a
        // lone speed of 4 at weight 0.25 still gives 4. The multiplier scales the speed but not
        // the weight. The loop must follow UpdateNodeAnimations, which has by then dropped the
        // removed entries.
        for (const BaseAnimation* animation : m_nodeAnimations[0])
        {
            const float weight = animation->GetBlendWeight();
            speedSum += animation->GetMovementSpeed() * weight * animation->GetParams().SpeedMultiplier;
            weightSum += weight;
        }
        m_drivenMovementSpeed = weightSum > 0.000001f ? speedSum / weightSum : speedSum;
    }

    const AnimationTreeNode& treeNode = hierarchy.GetTreeNode(node);
    const i32 end =
        std::min(treeNode.firstBone + treeNode.boneCount, static_cast<i32>(hierarchy.GetBoneCount()));
    i32 runStart = treeNode.firstBone;
    // Weights are computed at the start of every run of this node's own bones,
    // also the first one: a node without animations of its own would
    // otherwise inherit weights a previous subtree left for its bones.
    if (hasProcedural && runStart < end)
    {
        // A procedural animation weighs only on the node's first bone.
        ComputeBlendWeights(workspace, hierarchy, runStart);
        EvaluateBoneRange(workspace, hierarchy, runStart, runStart + 1);
        ++runStart;
    }
    for (i32 child = treeNode.firstChild; child >= 0; child = hierarchy.GetTreeNode(child).nextSibling)
    {
        const AnimationTreeNode& childNode = hierarchy.GetTreeNode(child);
        if (runStart < childNode.firstBone)
        {
            ComputeBlendWeights(workspace, hierarchy, runStart);
            // Clamped to end, so that a child starting beyond this node's range does not stretch
            // the run.
            EvaluateBoneRange(workspace, hierarchy, runStart, std::min(childNode.firstBone, end));
        }
        EvaluateTreeNode(workspace, hierarchy, child);
        // Steps over the child's bones. The maximum keeps the run from moving back over bones
        // already done.
        runStart = std::max(runStart, childNode.firstBone + childNode.boneCount);
    }
    if (runStart < end)
    {
        ComputeBlendWeights(workspace, hierarchy, runStart);
        EvaluateBoneRange(workspace, hierarchy, runStart, end);
    }
    // Pops this node's entries so that its siblings do not blend with them. The ancestors' entries
    // below the mark stay.
    workspace.BlendList.SetSize(mark);
}

void MeshHierarchyInstance::EvaluateBoneRange(MeshEvaluationWorkspace& workspace,
                                              const MeshHierarchy& hierarchy, i32 first, i32 end)
{
    const DynarraySafe<MeshBlendEntry>& list = workspace.BlendList;
    // Expects ComputeBlendWeights to have run for this range. If no entry is active, firstActive
    // equals the list size and the bones fall back to their bind matrices.
    i32 firstActive = 0;
    while (firstActive < list.Size() && !list[firstActive].Active)
        ++firstActive;
    for (i32 bone = first; bone < end; ++bone)
        EvaluateBone(workspace, hierarchy, firstActive, bone);
}

void MeshHierarchyInstance::EvaluateBone(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy,
                                         i32 firstActive, i32 bone)
{
    const DynarraySafe<MeshBlendEntry>& list = workspace.BlendList;
    const MeshBone& boneInfo = hierarchy.GetBone(bone);
    const Matrix& bind = hierarchy.GetBindMatrix(bone);
    Matrix local;
    // A driving bone keeps its bind matrix and its pose goes to RootDelta instead; otherwise the
    // mesh would move inside the entity as well as with it.
    if ((boneInfo.flags & MeshBone::kFlagDriving) == 0)
    {
        Quaternion rotation;
        Vector position;
        Vector scale;
        float total = 0.0f;
        for (i32 i = firstActive; i < list.Size(); ++i)
        {
            const MeshBlendEntry& entry = list[i];
            if (!entry.Active)
                continue;
            const AnimationBonePose* pose = entry.Animation->FindBonePose(bone);
            if (pose == nullptr)
                continue;
            // The first pose is taken whole and the later ones are mixed in by their share of the
            // running total. Weights 0.5, 0.25 and 0.25 give t = 1/3 and then 1/4, which leaves
            // positions and scales with shares of 0.5, 0.25 and 0.25. An animation without a pose
            // for this bone adds nothing to the total, so the others share its part.
            if (total == 0.0f)
            {
                rotation = pose->rotation;
                position = pose->position;
                scale = pose->scale;
                total = entry.Weight;
                continue;
            }
            total += entry.Weight;
            const float t = entry.Weight / total;
            rotation.Slerp(rotation, pose->rotation, t);
            position = position + (pose->position - position) * t;
            scale = scale + (pose->scale - scale) * t;
        }
        // Poses are relative to the bind matrix, so a bone no animation poses uses that matrix as
        // it is.
        if (total > 0.0f)
            MultiplyRows(local, PoseMatrix(rotation, position, scale), bind);
        else
            local = bind;
    }
    else
    {
        local = bind;
        const u32 drives = BaseAnimation::kStateDrivesPosition | BaseAnimation::kStateDrivesRotation;
        // Root motion is not blended. The loop does not stop at the first match, so the last
        // driving animation in the list, from the deepest node, sets the delta.
        for (i32 i = firstActive; i < list.Size(); ++i)
        {
            const BaseAnimation* animation = list[i].Animation;
            if (!animation->HasState(drives))
                continue;
            const AnimationBonePose* pose = animation->FindBonePose(bone);
            if (pose == nullptr)
                continue;
            const Vector offset = pose->position;
            // Turns the offset into the bind matrix's axes without adding its translation, as only
            // the movement is wanted.
            const Vector moved = bind.rows[0] * offset.x + bind.rows[1] * offset.y + bind.rows[2] * offset.z;
            MultiplyRows(workspace.RootDelta, PoseMatrix(pose->rotation, moved, pose->scale),
                         animation->GetReferenceMatrix());
        }
    }
    const i32 parent = boneInfo.parent;
    // The parent has a lower index, so its matrix is ready. A bone without a parent has no case of
    // its own: it reads the slot at kNoParent, which must exist and hold the space the root bones
    // start from.
    MultiplyRows(workspace.BoneMatrices[bone], local, workspace.BoneMatrices[parent]);

    const i32 palette = boneInfo.paletteIndex;
    // The instance's palette can be smaller than the hierarchy's, and is empty after a failed
    // allocation, so both limits are tested.
    if (palette >= 0 && static_cast<u32>(palette) < m_paletteCount &&
        static_cast<u32>(palette) < hierarchy.GetPaletteCount())
    {
        Matrix skinning;
        MultiplyRows(skinning, hierarchy.GetPaletteMatrix(palette), workspace.BoneMatrices[bone]);
        // Each entry is 12 floats, so entry 2 starts at float 24. The matrix is stored by columns,
        // with the translation at positions 3, 7 and 11, and the fourth column is left out.
        float* out = m_skinningMatrices.Data + palette * 12;
        for (i32 column = 0; column < 3; ++column)
        {
            out[column * 4 + 0] = skinning.rows[0][column];
            out[column * 4 + 1] = skinning.rows[1][column];
            out[column * 4 + 2] = skinning.rows[2][column];
            out[column * 4 + 3] = skinning.rows[3][column];
        }
    }
}

// The reference points into the cache, so it should be copied before another bone is requested,
// since an insertion can move the entries.
const Matrix& MeshHierarchyInstance::GetBoneMatrix(MeshEvaluationWorkspace& workspace, i32 bone,
                                                   const MeshHierarchy& hierarchy,
                                                   float hierarchyTranslationScale)
{
    if (bone < 0 || bone >= static_cast<i32>(hierarchy.GetBoneCount()))
        return Matrix::ONE;
    // Finds the first entry not below bone, which is also where a new one belongs. With bones 2, 5
    // and 9 cached, asking for 6 ends at index 2, so the list stays sorted.
    i32 low = 0;
    i32 high = m_boneCache.Size();
    while (low < high)
    {
        const i32 middle = (low + high) / 2;
        if (m_boneCache[middle].Bone < bone)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == m_boneCache.Size() || m_boneCache[low].Bone != bone)
    {
        MeshCachedBone cached;
        cached.Bone = bone;
        if (m_boneCache.InsertAt(cached, low) < 0)
            return Matrix::ONE;
        // This frame may already have been evaluated without the new bone, so it has to run again.
        // When asked from within an evaluation, the entry is filled only as that evaluation ends.
        InvalidateEvaluation();
    }
    Evaluate(workspace, hierarchy, hierarchyTranslationScale, nullptr);
    return m_boneCache[low].Model;
}

void MeshHierarchyInstance::SetSkinnedPositionCache(const float* positions, u32 vertexCount, u32 frame,
                                                    u32 generation)
{
    // Only the pointer is kept, not a copy. The frame and generation stored with it decide how
    // long it may be used.
    m_skinnedPositions = positions;
    m_skinnedPositionCount = positions != nullptr ? vertexCount : 0;
    m_skinnedPositionFrame = frame;
    m_skinnedPositionGeneration = generation;
}

const float* MeshHierarchyInstance::GetSkinnedPositionCache(u32& vertexCount) const
{
    vertexCount = 0;
    // The positions count only in the frame and arena generation they were stored with. Otherwise
    // the result is null with a count of 0.
    if (m_skinnedPositions == nullptr || m_skinnedPositionFrame != RenderFrontEnd::GetFrameNumber() ||
        m_skinnedPositionGeneration != FrameScratchArena::GetGeneration())
        return nullptr;
    vertexCount = m_skinnedPositionCount;
    return m_skinnedPositions;
}
