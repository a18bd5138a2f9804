#pragma once
#include "AnimationClockTestKit.h"
#include "ReferenceAnimationKit.h"
#include "scene/MeshEntity.h"
#include "scene/animation/MeshEvaluationWorkspace.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/animation/XSIAnimation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A keyframe animation on a small skeleton, updated by hand on clocks the
// test ticks: bones named in order, each the child of the one before (the
// first has no parent), identity bind matrices.
namespace xsitest
{
struct FrameSpec
{
    float time;
    const char* sound = nullptr;
    const char* item = nullptr;
    u32 action = MeshTemplateAnimationFrameData::kItemActionNone;
};

inline DynarraySafe<MeshTemplateAnimationFrameData> Frames(std::initializer_list<FrameSpec> specs)
{
    DynarraySafe<MeshTemplateAnimationFrameData> frames;
    for (const FrameSpec& spec : specs)
    {
        MeshTemplateAnimationFrameData frame;
        frame.m_timeStamp = spec.time;
        frame.m_soundEvent.Set(spec.sound);
        frame.m_itemName.Set(spec.item);
        frame.m_itemAction = spec.action;
        frames.Add(frame);
    }
    return frames;
}

// What an animation is made from, besides its parameters.
struct Timing
{
    float length = 1.0f;
    float trimmed = 0.0f;
    float cooldown = 0.0f;
    float movementSpeed = 0.0f;
};

class XSIRig
{
public:
    // `keyTable` in the data build's key-table text; empty for no resource.
    explicit XSIRig(std::initializer_list<const char*> bones = {"Root", "Spine", "Arm"},
                    const std::string& keyTable = std::string(), MeshEntity* owner = nullptr)
    {
        std::vector<MeshBone> records(bones.size());
        std::vector<Matrix> binds(bones.size(), Matrix::ONE);
        u8 index = 0;
        for (const char* name : bones)
        {
            records[index].name.Set(name);
            records[index].parent = index == 0 ? MeshBone::kNoParent : static_cast<u8>(index - 1);
            ++index;
        }
        EXPECT_TRUE(hierarchy.SetSkeleton(records.data(), binds.data(), static_cast<u32>(records.size()),
                                          nullptr, 0));
        if (!keyTable.empty())
            resource = referencekit::ResourceFromKeyTable("Test", keyTable);
        instance = std::make_unique<MeshHierarchyInstance>(0, 1, owner);
        workspace.Reset(&hierarchy, 1.0f, nullptr, nullptr, nullptr, 0.0f, 0.0f);
    }

    // Makes (and binds) the animation, replacing any earlier one.
    XSIAnimation& Start(const AnimationParams& params, const Timing& timing = Timing(),
                        const DynarraySafe<MeshTemplateAnimationFrameData>& frames = {},
                        MeshTemplate* meshTemplate = nullptr, i32 animationIndex = 0)
    {
        animation = std::make_unique<XSIAnimation>(params, resource.get(), timing.length,
                                                   timing.movementSpeed, meshTemplate, animationIndex, frames,
                                                   timing.trimmed, timing.cooldown);
        animation->Bind(hierarchy, 0, 0);
        return *animation;
    }

    // One frame of `seconds` on every clock, then one update.
    void Step(float seconds)
    {
        clocks.TickAll(seconds);
        animation->Update(workspace, hierarchy, *instance);
    }

    // Holds the animation at `progress` (OverrideProgress) for one update of
    // no time.
    void SampleAt(float progress)
    {
        animation->GetParams().OverrideProgress = progress;
        Step(0.0f);
    }

    const AnimationBonePose& Pose(i32 bone) const
    {
        const AnimationBonePose* pose = animation->FindBonePose(bone);
        EXPECT_NE(nullptr, pose) << "bone " << bone;
        static const AnimationBonePose none;
        return pose != nullptr ? *pose : none;
    }

    TestAnimationClocks clocks;
    MeshHierarchy hierarchy;
    MeshEvaluationWorkspace workspace;
    std::unique_ptr<ResourceAnimation> resource;
    std::unique_ptr<MeshHierarchyInstance> instance;
    std::unique_ptr<XSIAnimation> animation;
};

inline AnimationParams Params(u32 flags)
{
    AnimationParams params;
    params.Flags = flags;
    return params;
}
} // namespace xsitest
