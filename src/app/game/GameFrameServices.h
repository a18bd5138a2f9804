#pragma once
#include "core/time/Time.h"
#include "platform/Types.h"

class GameTimer;

// One queued input event as the input manager reports it.
struct InputEvent
{
    i32 Kind = 0;
    u32 Value = 0;
};

// The services of other subsystems that the frame update calls: the engine
// core's step, input, the UI screen stack, entity blenders, the camera
// controller and the resource manager's load state. The
// program wires the real subsystems behind it as they come; every default is
// what the update needs when the service is absent. Main thread only.
class GameFrameServices
{
public:
    virtual ~GameFrameServices() = default;

    // Resource manager: every queued load has completed (a scene switch may
    // finish loading).
    virtual bool AllQueuedLoadsCompleted() { return true; }

    // The engine core's step: renderer time values, the frame scratch arena, the
    // system-clock scheduler, the script collector and the store SDK.
    virtual void EngineUpdate(const GameTimer& smoothGame, float smoothGameStep,
                              const GameTimer& smoothGameplay, float smoothGameplayStep, bool sceneHidden)
    {
        (void)smoothGame;
        (void)smoothGameStep;
        (void)smoothGameplay;
        (void)smoothGameplayStep;
        (void)sceneHidden;
    }
    virtual void UpdateEntityBlenders() {}
    virtual void UpdateCameraController() {}

    // Input manager. UpdateInputDevices answers whether the device set changed.
    virtual bool UpdateInputDevices(Time engineTime)
    {
        (void)engineTime;
        return false;
    }
    virtual i32 GetQueuedInputEventCount() { return 0; }
    virtual InputEvent GetQueuedInputEvent(i32 index)
    {
        (void)index;
        return {};
    }
    virtual void ClearInputEvents() {}
    // Mouse events still queued: the input update runs once more.
    virtual bool HasQueuedMouseEvents() { return false; }
    virtual void RemoveEndedTaps() {}

    // UI screen stack.
    virtual bool IsGameplayPausedByScreen() { return false; }
    virtual bool IsSceneHiddenByScreen() { return false; }
    virtual void UpdateHover() {}
    virtual void UpdateGamepadFocus() {}
};
