/*
 * Keeps GL sync objects in two slots: a fence is queued behind a frame's commands, polled later
 * without blocking, and deleted when its slot is issued again or released.
 */
#include "rendercore/gl/GlFrameFences.h"

#include "rendercore/gl/GlCore.h"

namespace
{
GLsync FenceAsSync(void* fence)
{
    return static_cast<GLsync>(fence);
}
} // namespace

void GlFrameFences::IssueCurrent()
{
    if (m_fences[m_current] != nullptr)
        glDeleteSync(FenceAsSync(m_fences[m_current]));
    m_fences[m_current] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool GlFrameFences::PollCurrent(bool flush)
{
    void* fence = m_fences[m_current];
    if (fence == nullptr)
        return true;
    // The timeout of 0 makes this a poll that returns at once; repeating it is left to the caller.
    const GLenum status = glClientWaitSync(FenceAsSync(fence), flush ? GL_SYNC_FLUSH_COMMANDS_BIT : 0, 0);
    // A failed wait (a fence GL no longer knows) cannot signal later either.
    return status != GL_TIMEOUT_EXPIRED;
}

bool GlFrameFences::AllSignalled() const
{
    for (void* fence : m_fences)
    {
        if (fence == nullptr)
            continue;
        // Starting from signalled means a query that fails and writes nothing counts as done.
        GLint status = GL_SIGNALED;
        glGetSynciv(FenceAsSync(fence), GL_SYNC_STATUS, 1, nullptr, &status);
        if (status != GL_SIGNALED)
            return false;
    }
    return true;
}

void GlFrameFences::Release()
{
    for (void*& fence : m_fences)
    {
        if (fence != nullptr)
            glDeleteSync(FenceAsSync(fence));
        fence = nullptr;
    }
    m_current = 0;
}
