#pragma once
#include "platform/Types.h"

// The render thread's services that the layers below the drawing code call:
// handing over and flushing render tasks, the texture resolution level, and
// servicing the streaming file readers while a caller waits.
namespace RenderCore
{
// Main thread: hands the render thread its pending tasks; with `wait`,
// returns once they have run.
void FlushTasks(bool wait);

// The texture resolution level chosen at start-up, 0 (lowest) to 4.
u32 GetTextureResolutionLevel();
void SetTextureResolutionLevel(u32 level);

// Lets every streaming file reader advance its background reads: tops them
// up when called on the thread that serves them (the resource manager's),
// does nothing elsewhere. Called between resource commands and while waits
// poll.
void ServiceStreamingReaders();
} // namespace RenderCore
