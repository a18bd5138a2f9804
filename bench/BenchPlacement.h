#pragma once
#include "platform/Types.h"

// The classic linear congruential generator, so every run of a benchmark
// places its entities the same.
class Placement
{
public:
    explicit Placement(u32 seed = 12345) : m_state(seed) {}

    // A value in [0, range).
    float Next(float range)
    {
        m_state = m_state * 214013u + 2531011u;
        return range * static_cast<float>((m_state >> 16) & 0x7FFF) / 32768.0f;
    }

private:
    u32 m_state;
};
