/*
 * Ties a GL shader object's lifetime to its wrapper and numbers each wrapper.
 */
#include "rendercore/states/DeviceShader.h"

#include "rendercore/gl/GlCore.h"

#include <atomic>

namespace
{
u64 NewShaderIdentity()
{
    // Relaxed order suffices: only uniqueness matters, and counting starts at 1.
    static std::atomic<u64> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

DeviceShader::DeviceShader(Stage stage, u32 glShader)
    : m_stage(stage), m_glShader(glShader), m_identity(NewShaderIdentity())
{
}

DeviceShader::~DeviceShader()
{
    if (m_glShader != 0)
        glDeleteShader(m_glShader);
}
