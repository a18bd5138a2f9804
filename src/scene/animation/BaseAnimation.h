#pragma once
#include "core/clock/InterpolatedFloat.h"
#include "core/math/Matrix.h"
#include "core/math/Quaternion.h"
#include "core/math/Vector.h"
#include "core/time/Time.h"
#include "core/weak/SafePointerRoot.h"
#include "platform/Types.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/animation/AnimationParams.h"

#include <memory>

class GameTimer;
class MeshEvaluationWorkspace;
class MeshHierarchy;
class MeshHierarchyInstance;
struct TargetingMode;

// One bone's sampled pose in its parent's space.
struct AnimationBonePose
{
    Quaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
    Vector position{0.0f, 0.0f, 0.0f, 0.0f};
    Vector scale{1.0f, 1.0f, 1.0f, 0.0f};
};

// The common part of every animation running on a mesh entity: a copy of its
// start request, its blend weight fading on its own clock, its state bits,
// and one pose per bone it drives. The hierarchy instance owns it, updates it
// once per evaluation and deletes it once it has finished fading out.
// Subclasses bind to a skeleton and fill the poses. Main thread.
class BaseAnimation : public SafePointerRoot
{
public:
    // State bits.
    static constexpr u32 kStateAttached = 0x1;
    // Fading out; removed by the hierarchy instance once the fade is done.
    static constexpr u32 kStateFinishing = 0x2;
    static constexpr u32 kStateProcedural = 0x4;
    static constexpr u32 kStateFinishingSent = 0x8;
    static constexpr u32 kStateDrivesPosition = 0x10;
    static constexpr u32 kStateDrivesRotation = 0x20;
    static constexpr u32 kStateCooldownSent = 0x40;
    // The clock stands still until the blend-in is complete.
    static constexpr u32 kStateWaitingForAttack = 0x80;

    // Ends the bone list and marks "no pose slot" in the slot map; also the
    // largest bone count + 1.
    static constexpr u8 kNoBone = 255;
    static constexpr u32 kBoneTableSize = 255;

    // Copies the request (new references on both weak pointers, the
    // follow-up queue entry by entry); weight 0 and not fading, reference
    // matrix identity, no poses, no custom timer, every bone unbound.
    explicit BaseAnimation(const AnimationParams& params);
    ~BaseAnimation() override;
    BaseAnimation(const BaseAnimation&) = delete;
    BaseAnimation& operator=(const BaseAnimation&) = delete;

    // The operations subclasses refine, in this order.

    // Builds the bone list, slot map and pose buffer for the bones of
    // `hierarchy` the animation drives, starting at tree node `treeNode`
    // whose first bone is `firstBone`. The base unbinds every bone.
    virtual void Bind(const MeshHierarchy& hierarchy, i32 treeNode, i32 firstBone);
    // Once per evaluation. The base advances the weight fade and ends the
    // wait for the blend-in once the fade is over; subclasses call it first,
    // then advance their position and fill their poses.
    virtual void Update(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy,
                        MeshHierarchyInstance& instance);
    // Adds aiming rotations to the poses. The base does nothing.
    virtual void ApplyTargetingMode(MeshEvaluationWorkspace& workspace, const TargetingMode& mode);
    // The pose at the end of the animation for `bone`. The base answers the
    // identity rotation, zero position and unit scale.
    virtual void GetEndPose(i32 bone, Quaternion& rotation, Vector& position, Vector& scale) const;
    // Takes a reused start request's parameters.
    virtual void SetParams(const AnimationParams& params);
    // Root-motion speed in units per second at speed multiplier 1; the base
    // has none.
    virtual float GetMovementSpeed() const;
    // The last call before the hierarchy instance deletes the animation.
    virtual void OnRemoved(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy,
                           MeshHierarchyInstance& instance);

    // Seconds this update advances: 0 while waiting for the blend-in, else
    // the last step of the custom timer, else of the clock the flags choose.
    float GetTimeStep() const;
    // Current time of the animation's clock (same choice as GetTimeStep).
    Time GetClockTime() const;
    // Fades the weight to `target` over `duration` seconds of the
    // animation's clock with an InterpolationKind; a duration <= 0 sets it at
    // once and stops any fade.
    void FadeWeight(float target, float duration, u32 kind);
    // Makes the animation finish: the first call (and only that one) sends
    // OnAnimationFinishing(Id, false) unless a finishing event went out
    // already, tells `instance` it no longer drives, and fades out over
    // `blendOut` seconds.
    void Finish(const MeshHierarchy& hierarchy, MeshHierarchyInstance& instance, float blendOut);
    // Replaces the clock bits of Flags with those of `flags`.
    void SetTimeFlags(u32 flags);
    // Runs the animation on `timer` (null: back to the clock bits, which are
    // cleared either way, i.e. the game timer).
    void SetTimer(const GameTimer* timer);
    void ToggleBackwards();

    // False when `bone` has no pose slot; else copies that pose.
    bool GetBonePose(i32 bone, Quaternion& rotation, Vector& position, Vector& scale) const;
    // The pose slot of `bone`, null when the animation has none for it.
    // Inline: the hierarchy evaluation asks it for every bone and blend entry.
    const AnimationBonePose* FindBonePose(i32 bone) const
    {
        const u8 slot = GetBoneSlot(bone);
        return slot == kNoBone || slot >= m_poseCount ? nullptr : &m_poses[slot];
    }

    const AnimationParams& GetParams() const { return m_params; }
    AnimationParams& GetParams() { return m_params; }

    u32 GetState() const { return m_state; }
    bool HasState(u32 bits) const { return (m_state & bits) != 0; }
    void SetState(u32 bits) { m_state |= bits; }
    void ClearState(u32 bits) { m_state &= ~bits; }
    bool IsFinishing() const { return HasState(kStateFinishing); }
    bool IsProcedural() const { return HasState(kStateProcedural); }

    // The fade value, without WeightMultiplier, as of the last fade update.
    float GetFadeWeight() const { return m_weight.GetCurrentValue(); }
    // The blend weight: fade value x WeightMultiplier.
    float GetBlendWeight() const { return m_weight.GetCurrentValue() * m_params.WeightMultiplier; }
    bool IsFadeActive() const { return m_weight.IsActive(); }

    // Position / length, 0..1, as of the last update.
    float GetProgress() const { return m_progress; }

    // Root-motion reference used when driving backwards.
    const Matrix& GetReferenceMatrix() const { return m_referenceMatrix; }
    void SetReferenceMatrix(const Matrix& matrix) { m_referenceMatrix = matrix; }

    const GameTimer* GetCustomTimer() const { return m_customTimer; }

    // Bone indices in pose order, ended by kNoBone unless all 255 entries
    // are bones (GetPoseCount is the length either way).
    const u8* GetBoneList() const { return m_boneList; }
    // Pose index of a bone, kNoBone for none.
    u8 GetBoneSlot(i32 bone) const
    {
        return bone >= 0 && bone < static_cast<i32>(kBoneTableSize) ? m_boneSlots[bone] : kNoBone;
    }
    u32 GetPoseCount() const { return m_poseCount; }
    const AnimationBonePose* GetPoses() const { return m_poses.get(); }

protected:
    // Both bone tables back to "unbound" and the pose buffer freed.
    void UnbindBones();
    // Takes the bone list (`count` bone indices, pose order), fills the slot
    // map and allocates one identity pose per bone. False (logged, nothing
    // bound) for a count above the table size or the index kNoBone.
    bool BindBones(const u8* bones, u32 count);
    AnimationBonePose* GetMutablePoses() { return m_poses.get(); }
    void SetProgress(float progress) { m_progress = progress; }
    // The animation's clock as chosen by its flags and custom timer.
    AnimationClock GetClock() const { return AnimationClocks::FromFlags(m_params.Flags); }

private:
    Matrix m_referenceMatrix = Matrix::ONE;
    AnimationParams m_params;
    InterpolatedFloat m_weight;
    u32 m_state = 0;
    float m_progress = 0.0f;
    std::unique_ptr<AnimationBonePose[]> m_poses;
    u32 m_poseCount = 0;
    const GameTimer* m_customTimer = nullptr;
    u8 m_boneList[kBoneTableSize];
    u8 m_boneSlots[kBoneTableSize];
};
