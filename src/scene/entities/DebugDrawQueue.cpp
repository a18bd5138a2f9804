/*
 * Keeps the installed debug draw queue and the editor helper scale in plain variables without
 * locking; the queue is not owned, so replacing it deletes nothing.
 */
#include "scene/entities/DebugDrawQueue.h"

namespace
{
DebugDrawQueue* g_debugDrawQueue = nullptr;
float g_editorHelperScale = 1.0f;
} // namespace

DebugDrawQueue* GetDebugDrawQueue()
{
    return g_debugDrawQueue;
}

void SetDebugDrawQueue(DebugDrawQueue* queue)
{
    g_debugDrawQueue = queue;
}

float GetEditorHelperScale()
{
    return g_editorHelperScale;
}

void SetEditorHelperScale(float scale)
{
    g_editorHelperScale = scale;
}
