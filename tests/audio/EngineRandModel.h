#pragma once
#include "platform/Types.h"

// The engine's Rand worked beside it (state x 214013 + 2531011, bits 16..30),
// so a test can predict the draws of a seeded run.
class EngineRandModel
{
public:
    explicit EngineRandModel(u32 seed) : m_state(seed) {}
    u32 Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return (m_state >> 16) & 0x7FFFu;
    }

private:
    u32 m_state;
};
