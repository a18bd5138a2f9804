#pragma once

// The script profiler's one-step window: a profiling request arms it, the
// step's "OnTick" switches an armed window to recording and the same step's
// "OnAfterTick" ends it, so one request covers exactly one simulation step.
// Main thread.
class ScriptProfilerWindow
{
public:
    enum class State
    {
        Idle,
        Armed,
        Recording,
    };

    void Arm() { m_state = State::Armed; }
    void BeginProfiledTick()
    {
        if (m_state == State::Armed)
            m_state = State::Recording;
    }
    void EndProfiledTick()
    {
        if (m_state == State::Recording)
            m_state = State::Idle;
    }
    State GetState() const { return m_state; }

private:
    State m_state = State::Idle;
};

// The script host's profiler window.
ScriptProfilerWindow& GetScriptProfilerWindow();
