/*
 * Keeps what running animations share: a weight fading on a chosen clock, state bits, and two bone
 * tables with a pose buffer. Update moves the fade on, and GetTimeStep says how far the animation
 * may advance. A pose lookup goes from bone to slot to pose, so tables, buffer and count must
 * change together, as UnbindBones and BindBones do. Finish reports the ending, stops the driving
 * and starts the fade to zero.
 */
#include "scene/animation/BaseAnimation.h"

#include "core/clock/GameTimer.h"
#include "core/log/GameConsole.h"
#include "scene/animation/AnimationCallbackObject.h"
#include "scene/animation/MeshHierarchyInstance.h"

#include <cstring>

BaseAnimation::BaseAnimation(const AnimationParams& params) : m_params(params)
{
    // A byte fill sets whole entries only because both tables hold u8.
    std::memset(m_boneList, kNoBone, sizeof(m_boneList));
    std::memset(m_boneSlots, kNoBone, sizeof(m_boneSlots));
}

BaseAnimation::~BaseAnimation() = default;

void BaseAnimation::Bind(const MeshHierarchy& hierarchy, i32 treeNode, i32 firstBone)
{
    (void)hierarchy;
    (void)treeNode;
    (void)firstBone;
    UnbindBones();
}

void BaseAnimation::Update(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy,
                           MeshHierarchyInstance& instance)
{
    (void)workspace;
    (void)hierarchy;
    (void)instance;
    // Called to advance the fade; the value is dropped here and read later through
    // GetCurrentValue.
    m_weight.GetValue(GetClockTime());
    if (!m_weight.IsActive())
        ClearState(kStateWaitingForAttack);
}

void BaseAnimation::ApplyTargetingMode(MeshEvaluationWorkspace& workspace, const TargetingMode& mode)
{
    (void)workspace;
    (void)mode;
}

void BaseAnimation::GetEndPose(i32 bone, Quaternion& rotation, Vector& position, Vector& scale) const
{
    (void)bone;
    const AnimationBonePose rest;
    rotation = rest.rotation;
    position = rest.position;
    scale = rest.scale;
}

void BaseAnimation::SetParams(const AnimationParams& params)
{
    m_params = params;
}

float BaseAnimation::GetMovementSpeed() const
{
    return 0.0f;
}

void BaseAnimation::OnRemoved(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy,
                              MeshHierarchyInstance& instance)
{
    (void)workspace;
    (void)hierarchy;
    (void)instance;
}

float BaseAnimation::GetTimeStep() const
{
    // Only the step is held at zero. GetClockTime keeps running, otherwise the blend-in could not
    // complete and the wait would not end.
    if (HasState(kStateWaitingForAttack))
        return 0.0f;
    if (m_customTimer)
        return m_customTimer->GetElapsedGameTime();
    return AnimationClocks::GetStep(GetClock());
}

Time BaseAnimation::GetClockTime() const
{
    if (m_customTimer)
        return m_customTimer->GetGameTime();
    return AnimationClocks::GetTime(GetClock());
}

void BaseAnimation::FadeWeight(float target, float duration, u32 kind)
{
    m_weight.Start(GetClockTime(), target, duration, kind);
}

void BaseAnimation::Finish(const MeshHierarchy& hierarchy, MeshHierarchyInstance& instance, float blendOut)
{
    (void)hierarchy;
    if (IsFinishing())
        return;
    if (!HasState(kStateFinishingSent))
    {
        // Set before the callback runs, so a nested Finish from inside it does not send the event
        // twice.
        SetState(kStateFinishingSent);
        if (AnimationCallbackObject* callback = m_params.CallbackObject.Get())
            callback->OnAnimationFinishing(m_params.Id, false);
    }
    SetState(kStateFinishing);
    instance.StopDrivingAnimation(*this);
    FadeWeight(0.0f, blendOut, INTERPOLATION_INVHALFSINE);
}

void BaseAnimation::SetTimeFlags(u32 flags)
{
    // A custom timer still takes precedence, so the new bits choose the clock only while none is
    // set.
    m_params.Flags = (m_params.Flags & ~kAnimFlagClockBits) | AnimationParams::ClockBits(flags);
}

void BaseAnimation::SetTimer(const GameTimer* timer)
{
    m_params.Flags &= ~kAnimFlagClockBits;
    m_customTimer = timer;
}

void BaseAnimation::ToggleBackwards()
{
    m_params.Flags ^= ANIMFLAG_BACKWARDS;
}

bool BaseAnimation::GetBonePose(i32 bone, Quaternion& rotation, Vector& position, Vector& scale) const
{
    const AnimationBonePose* pose = FindBonePose(bone);
    if (!pose)
        return false;
    rotation = pose->rotation;
    position = pose->position;
    scale = pose->scale;
    return true;
}

void BaseAnimation::UnbindBones()
{
    std::memset(m_boneList, kNoBone, sizeof(m_boneList));
    std::memset(m_boneSlots, kNoBone, sizeof(m_boneSlots));
    m_poses.reset();
    m_poseCount = 0;
}

bool BaseAnimation::BindBones(const u8* bones, u32 count)
{
    // Clears m_boneList first, so `bones` must not point into it.
    UnbindBones();
    if (count > kBoneTableSize)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Animation binds %u bones; at most %u fit", count,
                                       kBoneTableSize);
        return false;
    }
    for (u32 i = 0; i < count; ++i)
    {
        if (bones[i] == kNoBone)
        {
            GameConsole::PrintErrorMessage(kChannelEngine, "Animation binds bone index %u, which is no bone",
                                           static_cast<u32>(bones[i]));
            UnbindBones();
            return false;
        }
        // For bones 4, 7, 4 the list keeps all three and three poses are allocated, but slot 4
        // ends as 2 and slot 7 as 1; pose 0 is then out of reach of FindBonePose.
        m_boneList[i] = bones[i];
        // Two tracks of one name bind one bone twice: the later pose wins.
        m_boneSlots[bones[i]] = static_cast<u8>(i);
    }
    // An empty binding succeeds without a buffer; the zero pose count makes FindBonePose return
    // null.
    if (count == 0)
        return true;
    m_poses.reset(new AnimationBonePose[count]);
    m_poseCount = count;
    return true;
}
