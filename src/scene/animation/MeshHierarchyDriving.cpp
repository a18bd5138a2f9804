/*
 * Lets an animation's root motion move an entity instead of the mesh inside it. StartDriving marks
 * the animation, counts it and, for the first driver, records where the entity stood. During
 * evaluation EvaluateBone leaves the motion since the start in RootDelta, and ApplyRootMotion then
 * places the entity from that record. The two drive counts must match the state bits on the
 * animations, since they alone decide whether the entity is moved.
 */
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/animation/MeshEvaluationWorkspace.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/entities/EntityTransformMath.h"

namespace
{
constexpr u32 kDriveFlags = ANIMFLAG_POSITIONDRIVE | ANIMFLAG_ROTATIONDRIVE;

i32 FindDrivingBone(const MeshHierarchy& hierarchy)
{
    const i32 count = static_cast<i32>(hierarchy.GetBoneCount());
    for (i32 bone = 0; bone < count; ++bone)
    {
        if ((hierarchy.GetBone(bone).flags & MeshBone::kFlagDriving) != 0)
            return bone;
    }
    return -1;
}
} // namespace

Entity* MeshHierarchyInstance::GetDriveTarget() const
{
    return m_driveTarget.Get();
}

// Falls back to the owner when the target handle yields nothing. The result is null when there is
// no owner either.
Entity* MeshHierarchyInstance::GetDrivenEntity() const
{
    if (Entity* target = m_driveTarget.Get())
        return target;
    return m_owner;
}

// Call this before StartDriving: the reference is captured there with this offset and is not
// refreshed here. The inverse is kept so that ApplyRootMotion need not compute it for each
// evaluation.
void MeshHierarchyInstance::SetDriveTarget(Entity* target, const Matrix& offset)
{
    m_driveTarget = target;
    m_driveOffset = offset;
    m_inverseDriveOffset.Inverse(offset);
}

void MeshHierarchyInstance::StartDriving(const MeshHierarchy& hierarchy, BaseAnimation& animation,
                                         float animationScale, float hierarchyTranslationScale)
{
    const u32 flags = animation.GetParams().Flags;
    if ((flags & kDriveFlags) == 0)
        return;
    if ((flags & ANIMFLAG_BACKWARDS) != 0)
    {
        // Played backwards the motion starts at the end pose: measure the
        // root delta from there.
        const i32 bone = FindDrivingBone(hierarchy);
        if (bone >= 0)
        {
            Quaternion rotation;
            Vector position;
            Vector scale;
            animation.GetEndPose(bone, rotation, position, scale);
            position.Transform(hierarchy.GetBindMatrix(bone));
            // A driving bone without a parent takes the animation's own scale, a deeper one the
            // hierarchy's translation scale.
            const float factor = hierarchy.GetBone(bone).parent == MeshBone::kNoParent
                                     ? animationScale
                                     : hierarchyTranslationScale;
            position = Vector(position.x * factor, position.y * factor, position.z * factor, position.w);
            Matrix pose;
            pose.LoadQuaternionTranslationScale(rotation, position, scale);
            Matrix reference;
            // A pose multiplied by its own inverse is the identity, so the delta measured against
            // the end pose starts from nothing.
            reference.Inverse(pose);
            animation.SetReferenceMatrix(reference);
        }
    }
    // Only the first driver records the reference. Recording it again while another animation
    // drives would add the distance already covered a second time.
    if (m_positionDriveCount == 0 && m_rotationDriveCount == 0)
    {
        const Entity* driven = GetDrivenEntity();
        const Matrix world = driven ? driven->GetGlobalLocationMatrix() : Matrix::ONE;
        MultiplyRows(m_driveReference, m_driveOffset, world);
    }
    // The count and the state bit change together, which lets the stop methods take back exactly
    // what was added.
    if ((flags & ANIMFLAG_POSITIONDRIVE) != 0)
    {
        ++m_positionDriveCount;
        animation.SetState(BaseAnimation::kStateDrivesPosition);
    }
    if ((flags & ANIMFLAG_ROTATIONDRIVE) != 0)
    {
        ++m_rotationDriveCount;
        animation.SetState(BaseAnimation::kStateDrivesRotation);
    }
}

// Works from the state bits, so a second call, or a call for an animation that never drove, leaves
// the counts alone.
void MeshHierarchyInstance::StopDrivingAnimation(BaseAnimation& animation)
{
    if (animation.HasState(BaseAnimation::kStateDrivesPosition))
    {
        animation.ClearState(BaseAnimation::kStateDrivesPosition);
        --m_positionDriveCount;
    }
    if (animation.HasState(BaseAnimation::kStateDrivesRotation))
    {
        animation.ClearState(BaseAnimation::kStateDrivesRotation);
        --m_rotationDriveCount;
    }
}

void MeshHierarchyInstance::StopDriving(i32 treeNode, bool rotationToo)
{
    if (!IsValidNode(treeNode))
        return;
    for (BaseAnimation* animation : m_nodeAnimations[treeNode])
    {
        if (animation->HasState(BaseAnimation::kStateDrivesPosition))
        {
            animation->ClearState(BaseAnimation::kStateDrivesPosition);
            --m_positionDriveCount;
        }
        // Without rotationToo an animation can go on turning the entity after it has stopped
        // moving it.
        if (rotationToo && animation->HasState(BaseAnimation::kStateDrivesRotation))
        {
            animation->ClearState(BaseAnimation::kStateDrivesRotation);
            --m_rotationDriveCount;
        }
    }
}

void MeshHierarchyInstance::ApplyRootMotion(MeshEvaluationWorkspace& workspace)
{
    if (m_positionDriveCount <= 0 && m_rotationDriveCount <= 0)
        return;
    Entity* driven = GetDrivenEntity();
    if (driven == nullptr)
        return;
    // The result is inverse offset * RootDelta * (offset * start world), which gives the start
    // world back for an identity delta. With translations only, a start at x = 10, an offset of y
    // = 1 and a delta of x = 2, the reference is (10, 1), moved is (12, 1) and placed is (12, 0).
    Matrix moved;
    MultiplyRows(moved, workspace.RootDelta, m_driveReference);
    Matrix placed;
    MultiplyRows(placed, m_inverseDriveOffset, moved);
    Matrix world = driven->GetGlobalLocationMatrix();
    // Only the driven part is replaced: row 3 is the position and rows 0 to 2 are the axes, so the
    // other part keeps the entity's current value.
    if (m_positionDriveCount > 0)
        world.rows[3] = placed.rows[3];
    if (m_rotationDriveCount > 0)
    {
        world.rows[0] = placed.rows[0];
        world.rows[1] = placed.rows[1];
        world.rows[2] = placed.rows[2];
    }
    driven->SetGlobalLocationMatrix(world);
    // The workspace was set up before this move, so its copy is renewed for the steps that follow.
    if (driven == m_owner)
        workspace.WorldMatrix = world;
}
