#pragma once
#include "platform/Types.h"

// The render thread's services that the layers below the drawing code call:
// handing over and flushing render tasks, the texture resolution level, and
// servicing the streaming file readers while a caller waits.
//
// No render thread exists yet: tasks run where they are posted, so a flush
// has nothing to wait for. Any thread.
namespace RenderCore
{
// Hands the render thread its pending tasks; with `wait`, returns once they
// have run.
void FlushTasks(bool wait);

// The texture resolution level chosen at start-up, 0 (lowest) to 4.
u32 GetTextureResolutionLevel();
void SetTextureResolutionLevel(u32 level);

// Lets every streaming file reader advance its background reads. Called
// between resource commands and while waits poll.
void ServiceStreamingReaders();
} // namespace RenderCore
