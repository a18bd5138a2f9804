/*
 * Owns the animations playing on one mesh, in one list per tree node, and starts, reuses, fades
 * and queries them. StartAnimation takes ownership once the animation is in the list. Stopping
 * only begins a fade; UpdateNodeAnimations deletes the animation during a later evaluation, and
 * Clear deletes whatever is left. Finishing can call scripts that add to the same list, so loops
 * that may trigger it go by index. The lists follow the node count given at construction, so
 * methods test a node index before using it.
 */
#include "scene/animation/MeshHierarchyInstance.h"

#include "core/clock/InterpolatedFloat.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationCallbackObject.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/animation/MeshHierarchy.h"

namespace
{
constexpr u32 kReuseFlags = ANIMFLAG_IGNORESAME | ANIMFLAG_IGNORESAMEINDEX | ANIMFLAG_IGNORESAMEMASK;

bool MatchesRequest(const AnimationParams& running, const AnimationParams& request)
{
    // Only the request's flags choose what is compared, and one matching criterion is enough.
    return ((request.Flags & ANIMFLAG_IGNORESAME) != 0 && running.Id == request.Id) ||
           ((request.Flags & ANIMFLAG_IGNORESAMEINDEX) != 0 &&
            running.AnimationIndex == request.AnimationIndex) ||
           ((request.Flags & ANIMFLAG_IGNORESAMEMASK) != 0 && running.CoexistMask == request.CoexistMask);
}

bool SelectsId(const BaseAnimation& animation, i32 id)
{
    // The id -1 stands for all animations of the node.
    return id == -1 || animation.GetParams().Id == id;
}
} // namespace

MeshHierarchyInstance::MeshHierarchyInstance(u32 paletteCount, u32 treeNodeCount, MeshEntity* owner)
    : m_owner(owner)
{
    SetPaletteCount(paletteCount);
    m_nodeAnimations.Grow(static_cast<i32>(treeNodeCount), false);
}

MeshHierarchyInstance::~MeshHierarchyInstance()
{
    Clear();
}

void MeshHierarchyInstance::Clear()
{
    Unmount(nullptr);
    m_mounts.Free();
    // Animations are deleted directly, without Finish or OnRemoved. The lists are emptied but
    // their number stays, so node indexes remain valid after a Clear.
    for (Dynarray<BaseAnimation*>& animations : m_nodeAnimations)
    {
        for (BaseAnimation* animation : animations)
        {
            animation->ClearState(BaseAnimation::kStateAttached);
            delete animation;
        }
        animations.Free();
    }
    // The drive counts are reset by hand because the animations that carried the matching state
    // bits are gone.
    m_positionDriveCount = 0;
    m_rotationDriveCount = 0;
    m_skinningMatrices.Free();
    m_paletteCount = 0;
    m_boneCache.Free();
    m_driveTarget.Release();
    SetSkinnedPositionCache(nullptr, 0, 0, 0);
}

void MeshHierarchyInstance::SetPaletteCount(u32 paletteCount)
{
    if (!m_skinningMatrices.SetSize(static_cast<i32>(paletteCount * 12)))
    {
        // With a count of 0 EvaluateBone skips its palette writes, so a failed allocation costs
        // the skinning but not the bone matrices.
        m_paletteCount = 0;
        m_skinningMatrices.Free();
        return;
    }
    m_paletteCount = paletteCount;
    // Identity in the column layout EvaluateBone writes, so entries not yet evaluated leave
    // vertices unmoved.
    static constexpr float kIdentityColumns[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    for (u32 entry = 0; entry < paletteCount; ++entry)
    {
        for (u32 i = 0; i < 12; ++i)
            m_skinningMatrices[static_cast<i32>(entry * 12 + i)] = kIdentityColumns[i];
    }
}

bool MeshHierarchyInstance::IsValidNode(i32 treeNode) const
{
    return treeNode >= 0 && treeNode < m_nodeAnimations.Size();
}

// ---- Starting and stopping ----

bool MeshHierarchyInstance::StartAnimation(const MeshHierarchy& hierarchy, const NameString& treeNode,
                                           BaseAnimation* animation, float animationScale,
                                           float hierarchyTranslationScale)
{
    const i32 node = hierarchy.FindTreeNode(treeNode);
    // On false the animation was neither stored nor deleted, so it still belongs to the caller.
    if (animation == nullptr || !IsValidNode(node) || node >= static_cast<i32>(hierarchy.GetTreeNodeCount()))
        return false;
    animation->Bind(hierarchy, node, hierarchy.GetTreeNode(node).firstBone);

    const AnimationParams& params = animation->GetParams();
    Dynarray<BaseAnimation*>& animations = m_nodeAnimations[node];
    // Finishing may call back into scripts that start more animations here,
    // so the list is walked by index.
    for (i32 i = 0; i < animations.Size(); ++i)
    {
        // Two animations coexist when their masks share a bit: 1 and 3 do, 1 and 2 do not. A mask
        // of 0 shares none, so it replaces everything on the node. The old animation gets the new
        // one's attack time as its blend-out, which makes the two fades overlap.
        if ((animations[i]->GetParams().CoexistMask & params.CoexistMask) == 0)
            animations[i]->Finish(hierarchy, *this, params.AttackTime);
    }

    animation->SetState(BaseAnimation::kStateAttached);
    animation->FadeWeight(1.0f, params.AttackTime, INTERPOLATION_SINE);
    if ((params.Flags & ANIMFLAG_STARTAFTERATTACK) != 0)
        animation->SetState(BaseAnimation::kStateWaitingForAttack);
    // Added only after the loop above, so the new animation is not compared with itself.
    if (animations.Add(animation) < 0)
    {
        animation->ClearState(BaseAnimation::kStateAttached | BaseAnimation::kStateWaitingForAttack);
        return false;
    }
    // Comes after the successful add, so an animation that is not in the list never raises the
    // drive counts.
    StartDriving(hierarchy, *animation, animationScale, hierarchyTranslationScale);
    // Without this, a frame that was already evaluated would keep its result and the new animation
    // would not show in it.
    InvalidateEvaluation();
    return true;
}

bool MeshHierarchyInstance::ReuseAnimation(i32 treeNode, const AnimationParams& params)
{
    // True means a running animation has taken over the request, so no new one is needed.
    if ((params.Flags & kReuseFlags) == 0 || !IsValidNode(treeNode))
        return false;
    Dynarray<BaseAnimation*>& animations = m_nodeAnimations[treeNode];
    bool reused = false;
    for (BaseAnimation* animation : animations)
    {
        if (!MatchesRequest(animation->GetParams(), params))
            continue;
        if (!animation->IsFinishing())
        {
            animation->SetParams(params);
            reused = true;
        }
        else if ((animation->GetParams().Flags & ANIMFLAG_LOOP) != 0)
        {
            // A looping animation that is fading out is brought back. The fade takes only the
            // missing part of the attack time: from weight 0.25 with an attack time of 2 it lasts
            // 1.5. A finishing animation that does not loop is not reused.
            animation->ClearState(BaseAnimation::kStateFinishing);
            animation->FadeWeight(1.0f, (1.0f - animation->GetFadeWeight()) * params.AttackTime,
                                  INTERPOLATION_SINE);
            animation->SetParams(params);
            reused = true;
        }
    }
    if (!reused)
        return false;

    for (i32 i = 0; i < animations.Size(); ++i)
    {
        BaseAnimation* animation = animations[i];
        const AnimationParams& running = animation->GetParams();
        // The reused animations now hold the request's parameters and so match it, which keeps
        // this pass from ending them.
        if (MatchesRequest(running, params) || (running.CoexistMask & params.CoexistMask) != 0 ||
            animation->IsFinishing())
            continue;
        if (!animation->HasState(BaseAnimation::kStateFinishingSent))
        {
            // The bit is set before the callback, so a script that comes back here does not get
            // the message twice.
            animation->SetState(BaseAnimation::kStateFinishingSent);
            if (AnimationCallbackObject* callback = running.CallbackObject.Get())
                callback->OnAnimationFinishing(running.Id, false);
        }
        animation->SetState(BaseAnimation::kStateFinishing);
        animation->FadeWeight(0.0f, (1.0f - animation->GetFadeWeight()) * params.AttackTime,
                              INTERPOLATION_SINE);
    }
    return true;
}

void MeshHierarchyInstance::StopAnimations(const MeshHierarchy& hierarchy, i32 treeNode, i32 id,
                                           float blendOut)
{
    if (!IsValidNode(treeNode))
        return;
    Dynarray<BaseAnimation*>& animations = m_nodeAnimations[treeNode];
    for (i32 i = 0; i < animations.Size(); ++i)
    {
        BaseAnimation* animation = animations[i];
        // Those already finishing are left out, so their fade does not restart.
        if (!animation->IsFinishing() && SelectsId(*animation, id))
            animation->Finish(hierarchy, *this, blendOut);
    }
}

void MeshHierarchyInstance::StopAllAnimations(const MeshHierarchy& hierarchy, i32 treeNode, float blendOut)
{
    if (!IsValidNode(treeNode))
        return;
    Dynarray<BaseAnimation*>& animations = m_nodeAnimations[treeNode];
    for (i32 i = 0; i < animations.Size(); ++i)
        animations[i]->Finish(hierarchy, *this, blendOut);
}

// ---- Setters by id ----

void MeshHierarchyInstance::SetProgress(i32 treeNode, i32 id, float progress)
{
    if (!IsValidNode(treeNode))
        return;
    // Animations that are fading out are included, and so they are in the next three setters.
    for (BaseAnimation* animation : m_nodeAnimations[treeNode])
    {
        if (SelectsId(*animation, id))
            animation->GetParams().OverrideProgress = progress;
    }
}

void MeshHierarchyInstance::SetSpeedMultiplier(i32 treeNode, i32 id, float multiplier)
{
    if (!IsValidNode(treeNode))
        return;
    for (BaseAnimation* animation : m_nodeAnimations[treeNode])
    {
        if (SelectsId(*animation, id))
            animation->GetParams().SpeedMultiplier = multiplier;
    }
}

void MeshHierarchyInstance::SetTimeFlags(i32 treeNode, i32 id, u32 flags)
{
    if (!IsValidNode(treeNode))
        return;
    for (BaseAnimation* animation : m_nodeAnimations[treeNode])
    {
        if (SelectsId(*animation, id))
            animation->SetTimeFlags(flags);
    }
}

void MeshHierarchyInstance::ToggleBackwards(i32 treeNode, i32 id)
{
    if (!IsValidNode(treeNode))
        return;
    for (BaseAnimation* animation : m_nodeAnimations[treeNode])
    {
        if (SelectsId(*animation, id))
            animation->ToggleBackwards();
    }
}

void MeshHierarchyInstance::SetRootProgress(float progress)
{
    if (!IsValidNode(0))
        return;
    // Only the first animation that is not finishing is changed.
    for (BaseAnimation* animation : m_nodeAnimations[0])
    {
        if (!animation->IsFinishing())
        {
            animation->GetParams().OverrideProgress = progress;
            return;
        }
    }
}

// ---- Queries ----

u32 MeshHierarchyInstance::GetStateBits(i32 treeNode, i32 id, u32 mask) const
{
    if (!IsValidNode(treeNode))
        return 0;
    // The first animation selected decides, even if none of its masked bits are set.
    for (const BaseAnimation* animation : m_nodeAnimations[treeNode])
    {
        if (SelectsId(*animation, id))
            return animation->GetState() & mask;
    }
    return 0;
}

float MeshHierarchyInstance::GetProgress(i32 id) const
{
    // -1 reports that nothing matched, since 0 can be a real progress.
    if (!IsValidNode(0))
        return -1.0f;
    for (const BaseAnimation* animation : m_nodeAnimations[0])
    {
        if (!animation->IsFinishing() && SelectsId(*animation, id))
            return animation->GetProgress();
    }
    return -1.0f;
}

void MeshHierarchyInstance::GetRootAnimationState(MeshRootAnimationState& out) const
{
    // Nothing is written to out when no animation qualifies, so the caller has to fill in its
    // defaults beforehand.
    if (!IsValidNode(0))
        return;
    for (const BaseAnimation* animation : m_nodeAnimations[0])
    {
        if (animation->IsFinishing())
            continue;
        const AnimationParams& params = animation->GetParams();
        out.AnimationIndex = params.AnimationIndex;
        out.Loop = (params.Flags & ANIMFLAG_LOOP) != 0;
        out.Progress = animation->GetProgress();
        out.AttackTime = params.AttackTime;
        return;
    }
}

float MeshHierarchyInstance::GetSyncProgress(i32 treeNode, u32 mask) const
{
    if (!IsValidNode(treeNode))
        return 0.0f;
    // The first animation sharing a mask bit counts, even one that is fading out. A result of 0
    // can therefore also mean that none was found.
    for (const BaseAnimation* animation : m_nodeAnimations[treeNode])
    {
        if ((animation->GetParams().CoexistMask & mask) != 0)
            return animation->GetProgress();
    }
    return 0.0f;
}

const AnimationParams* MeshHierarchyInstance::GetRootQueueParameters() const
{
    // Looks only at the oldest animation on node 0. The pointer leads into that animation, so it
    // must not be kept beyond its deletion.
    if (!IsValidNode(0) || m_nodeAnimations[0].IsEmpty())
        return nullptr;
    const AnimationParams& params = m_nodeAnimations[0][0]->GetParams();
    return (params.Flags & ANIMFLAG_QUEUE) != 0 ? &params : nullptr;
}

i32 MeshHierarchyInstance::GetNodeAnimationCount(i32 treeNode) const
{
    return IsValidNode(treeNode) ? m_nodeAnimations[treeNode].Size() : 0;
}

BaseAnimation* MeshHierarchyInstance::GetNodeAnimation(i32 treeNode, i32 index) const
{
    if (!IsValidNode(treeNode) || index < 0 || index >= m_nodeAnimations[treeNode].Size())
        return nullptr;
    // The instance keeps ownership, and a later evaluation may delete the animation.
    return m_nodeAnimations[treeNode][index];
}

void MeshHierarchyInstance::SetTargetingAngles(float horizontal, float vertical)
{
    // The angles reach the workspace at its next reset. Nothing is invalidated here, so a frame
    // already evaluated keeps the old ones.
    m_targetingAngles[0] = horizontal;
    m_targetingAngles[1] = vertical;
}
