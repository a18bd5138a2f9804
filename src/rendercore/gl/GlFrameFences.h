#pragma once
#include "platform/Types.h"

// Two fences that alternate frame by frame: each frame's end issues the
// current one, and after the present the device switches to the other (the
// one issued a frame earlier) and waits for it, so the render thread runs at
// most about one frame ahead of the GPU. Render thread, with the device's
// context current; the destructor makes no GL call, so owners release it.
class GlFrameFences
{
public:
    GlFrameFences() = default;
    GlFrameFences(const GlFrameFences&) = delete;
    GlFrameFences& operator=(const GlFrameFences&) = delete;

    // Replaces the current slot's fence by one issued now.
    void IssueCurrent();
    void SwitchToOther() { m_current ^= 1u; }
    // True when the current slot holds no fence or its fence has signalled.
    // `flush` pushes the queued commands to the GPU first (the first poll of
    // a wait must, or the fence may never signal).
    bool PollCurrent(bool flush);
    // True when neither slot holds a fence that has not signalled.
    bool AllSignalled() const;
    bool HasFence(u32 slot) const { return slot < 2 && m_fences[slot] != nullptr; }
    void Release();

private:
    void* m_fences[2] = {nullptr, nullptr}; // GLsync
    u32 m_current = 0;
};
