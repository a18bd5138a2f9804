#pragma once
#include "core/thread/BaseThread.h"

// The physical world has no simulation on this platform: every operation is
// a no-op and nothing sets its active flag. It exists so that the game object
// can make the same calls at start-up, scene switches and updates.
class PhysicalWorld
{
public:
    // Any thread; does nothing.
    void Step(float seconds);
    // Main thread, from the game's close. Flushes the physics worker and
    // clears the flag, only when the flag is set (which it never is).
    void Release();
    bool IsActive() const { return m_active; }
    float Factor() const { return m_factor; }
    u32 Value() const { return m_value; }

private:
    bool m_active = false;
    float m_factor = 1.0f;
    u32 m_value = 0;
};

// The "Physics" worker: 8 KiB ring, no producer lock, 33 ms wait. Nothing
// starts it or posts to it; were it started, each tick would drain its ring
// and step the physical world by 1/30 s unless gameplay is paused.
class PhysicsThread : public BaseThread
{
public:
    using PausedQuery = bool (*)();
    static constexpr float kStepSeconds = 1.0f / 30.0f;

    PhysicsThread();
    // Stops a started worker while its Tick is still this class's.
    ~PhysicsThread() override;

    // Set by the game object: answers whether the gameplay timer is paused.
    // Null means "not paused".
    static void SetGameplayPausedQuery(PausedQuery query);

protected:
    void Tick() override;
};

extern PhysicalWorld g_physicalWorld;
extern PhysicsThread g_physicsThread;
