// Replication of a mesh entity's root animation: the owner side writes the
// animation the root node plays into another entity's multiplayer
// properties every frame; the proxy side starts the animation those
// properties name and pins it to the replicated progress.
#include "scene/MeshEntity.h"

#include "scene/animation/AnimationParams.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/replication/MPPropertySet.h"

#include <algorithm>

namespace
{
// The animation index that stands for "none" in the packed word's 7 bits.
constexpr u32 kPackedNoAnimation = 127;
constexpr u32 kPackedLoopBit = 0x80;

// A fraction in 255ths, rounded. Values outside 0..1 (an attack time of
// several seconds, say) saturate instead of spilling into the next byte.
u32 PackFraction(float fraction)
{
    const float clamped = std::clamp(fraction, 0.0f, 1.0f);
    return static_cast<u32>(clamped * 255.0f + 0.5f);
}

const MPValue* PropertyValue(const MPPropertySet* set, i32 index)
{
    const MPProperty* property = set ? set->Get(index) : nullptr;
    return property ? &property->GetValue() : nullptr;
}
} // namespace

void MeshEntity::OnReplicatedAnim(MPPropertySet* set, i32 index)
{
    const MPValue* value = PropertyValue(set, index);
    if (!value)
        return;
    const MPAnimValue& anim = value->Anim;
    if (anim.Index == kNoAnimationIndex || anim.Index == m_lastReplicatedAnimation)
        return;
    AnimationParams params;
    params.Flags = ANIMFLAG_SMOOTHGAMEPLAYTIME | (anim.Looping ? ANIMFLAG_LOOP : 0u);
    params.AttackTime = anim.Value;
    // Progress replicated before the animation itself holds the new animation
    // where the owner's is.
    params.OverrideProgress = m_rootAnimationProgress;
    _StartAnimation("root", anim.Index, &params);
    // Remembered even when the start failed, so that a slot this mesh cannot
    // play is not retried on every change of the property.
    m_lastReplicatedAnimation = anim.Index;
}

void MeshEntity::OnReplicatedAnimProgress(MPPropertySet* set, i32 index)
{
    if (const MPValue* value = PropertyValue(set, index))
        SetRootAnimProgress(value->Float);
}

void MeshEntity::SetRootAnimProgress(float progress)
{
    m_rootAnimationProgress = progress;
    if (m_activeInstance)
        m_activeInstance->SetRootProgress(progress);
}

u32 MeshEntity::GetReplicatedEncAnimData() const
{
    MeshRootAnimationState state;
    if (m_activeInstance)
        m_activeInstance->GetRootAnimationState(state);
    if (state.AnimationIndex < 0)
        return kPackedNoAnimation;
    const u32 index = static_cast<u32>(state.AnimationIndex) & kPackedNoAnimation;
    const u32 animation = index | (state.Loop ? kPackedLoopBit : 0u);
    return animation | (PackFraction(state.AttackTime) << 8) | (PackFraction(state.Progress) << 16);
}

void MeshEntity::SetReplicationLink(Entity* owner, u8 animProperty, u8 progressProperty)
{
    m_replicationOwner = owner;
    m_replicatedAnimProperty = animProperty;
    m_replicatedProgressProperty = progressProperty;
}

void MeshEntity::ReplicateAnimation()
{
    Entity* owner = m_replicationOwner.Get();
    if (!owner || !m_activeInstance)
        return;
    // The state read below is this frame's only after an evaluation; Animate
    // evaluates at most once per frame, so the renderer's pass costs nothing
    // more.
    Animate();
    MeshRootAnimationState state;
    m_activeInstance->GetRootAnimationState(state);
    if (state.AnimationIndex < 0)
        return;
    MPAnimValue anim;
    anim.Value = state.AttackTime;
    anim.Index = static_cast<u8>(state.AnimationIndex);
    anim.Looping = state.Loop;
    owner->MPPropSetAnim(m_replicatedAnimProperty, anim);
    owner->MPPropSetFloat(m_replicatedProgressProperty, state.Progress, 0);
}

void MeshEntity::PostUpdate()
{
    ReplicateAnimation();
}
