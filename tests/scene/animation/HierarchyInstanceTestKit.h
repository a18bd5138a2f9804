#pragma once
#include "core/clock/GameTimer.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/animation/BaseAnimation.h"

#include <functional>
#include <vector>

// In a namespace of its own: other animation tests keep similar helpers.
namespace hierarchy_instance_kit
{
// A running animation that holds the same poses on the bones it is given,
// counting what the hierarchy instance does to it: enough to check blending,
// ownership and evaluation without keyframe data.
class InstanceFixedPoseAnimation : public BaseAnimation
{
public:
    struct BonePose
    {
        i32 bone;
        AnimationBonePose pose;
    };

    // Counters that outlive the animation (the instance deletes it).
    struct Record
    {
        i32 updates = 0;
        i32 removed = 0;
        i32 destroyed = 0;
        i32 setParams = 0;
    };

    InstanceFixedPoseAnimation(const AnimationParams& params, std::vector<BonePose> poses, Record* record = nullptr,
                       float movementSpeed = 0.0f, bool procedural = false)
        : BaseAnimation(params), m_poses(std::move(poses)), m_record(record), m_movementSpeed(movementSpeed)
    {
        if (procedural)
            SetState(kStateProcedural);
    }
    ~InstanceFixedPoseAnimation() override
    {
        if (m_record)
            ++m_record->destroyed;
    }

    void Bind(const MeshHierarchy& hierarchy, i32 treeNode, i32 firstBone) override
    {
        BaseAnimation::Bind(hierarchy, treeNode, firstBone);
        std::vector<u8> bones;
        for (const BonePose& pose : m_poses)
            bones.push_back(static_cast<u8>(pose.bone));
        if (!BindBones(bones.data(), static_cast<u32>(bones.size())))
            return;
        for (size_t i = 0; i < m_poses.size(); ++i)
            GetMutablePoses()[i] = m_poses[i].pose;
    }
    void Update(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy,
                MeshHierarchyInstance& instance) override
    {
        BaseAnimation::Update(workspace, hierarchy, instance);
        if (m_record)
            ++m_record->updates;
        if (onUpdate)
            onUpdate();
    }
    void SetParams(const AnimationParams& params) override
    {
        BaseAnimation::SetParams(params);
        if (m_record)
            ++m_record->setParams;
    }
    float GetMovementSpeed() const override { return m_movementSpeed; }
    void OnRemoved(MeshEvaluationWorkspace&, const MeshHierarchy&, MeshHierarchyInstance&) override
    {
        if (m_record)
            ++m_record->removed;
    }
    void GetEndPose(i32 bone, Quaternion& rotation, Vector& position, Vector& scale) const override
    {
        BaseAnimation::GetEndPose(bone, rotation, position, scale);
        for (const BonePose& pose : m_poses)
        {
            if (pose.bone == bone)
            {
                rotation = pose.pose.rotation;
                position = pose.pose.position;
                scale = pose.pose.scale;
            }
        }
    }

    // Run after every update, e.g. to start animations from inside an
    // evaluation.
    std::function<void()> onUpdate;

private:
    std::vector<BonePose> m_poses;
    Record* m_record;
    float m_movementSpeed;
};

// A translation pose (identity rotation, unit scale).
inline AnimationBonePose MovedPose(float x, float y, float z)
{
    AnimationBonePose pose;
    pose.position = Vector(x, y, z, 0.0f);
    return pose;
}

// Game and engine timers the test ticks itself, installed as the animation
// clocks for its lifetime.
class InstanceTestClocks
{
public:
    InstanceTestClocks() : m_scope(MakeSet()) {}

    // One frame of `seconds` on both clocks.
    void Step(float seconds)
    {
        game.Tick(seconds);
        engine.Tick(seconds);
    }

    GameTimer game;
    GameTimer engine;

private:
    AnimationClockSet MakeSet()
    {
        AnimationClockSet set;
        set.game = &game;
        set.gameplay = &game;
        set.smoothGame = &game;
        set.smoothGameplay = &game;
        set.system = &engine;
        return set;
    }

    ScopedAnimationClocks m_scope;
};
} // namespace hierarchy_instance_kit
