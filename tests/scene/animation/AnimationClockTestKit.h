#pragma once
#include "core/clock/GameTimer.h"
#include "scene/animation/AnimationCallbackObject.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/animation/BaseAnimation.h"

#include <vector>

// Timers a test ticks itself, installed as the animation clocks for the
// object's lifetime.
struct TestAnimationClocks
{
    GameTimer game;
    GameTimer gameplay;
    GameTimer smoothGame;
    GameTimer smoothGameplay;
    GameTimer system;
    ScopedAnimationClocks installed{
        AnimationClockSet{&game, &gameplay, &smoothGame, &smoothGameplay, &system}};

    // One frame of `step` seconds on every timer.
    void TickAll(float step)
    {
        for (GameTimer* timer : {&game, &gameplay, &smoothGame, &smoothGameplay, &system})
            timer->Tick(step);
    }
};

// Records the events an animation sends.
class RecordingAnimationCallback : public AnimationCallbackObject
{
public:
    struct Event
    {
        bool cooldown;
        i32 id;
        bool reachedEnd;
    };

    void OnAnimationFinishing(i32 id, bool reachedEnd) override { events.push_back({false, id, reachedEnd}); }
    void OnAnimationCooldown(i32 id) override { events.push_back({true, id, false}); }

    std::vector<Event> events;
};

// A running animation with fixed poses on the bones it is told to bind.
class FixedPoseAnimation : public BaseAnimation
{
public:
    explicit FixedPoseAnimation(const AnimationParams& params) : BaseAnimation(params) {}

    bool BindList(const std::vector<u8>& bones)
    {
        return BindBones(bones.data(), static_cast<u32>(bones.size()));
    }
    void SetPose(u32 slot, const AnimationBonePose& pose) { GetMutablePoses()[slot] = pose; }
};
