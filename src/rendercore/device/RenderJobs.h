#pragma once
#include "platform/Types.h"
#include "rendercore/device/ResourceQueue.h"

class CommandBuffer;
class RDRefCountedObject;
class RenderTaskReader;
class RenderThread;
class VornexRendererObject;
struct RenderingTexture;

// The renderer's posting operations for device work, for any library that
// loads or releases render-side things.
//
// The Post* functions do nothing for a null pointer; otherwise they post a
// delete-when-done job (through the render-task stream with `taskStream`,
// else through the resource queue) and return at once. Task-stream posts from
// a thread that does not write render tasks go through the queue.
namespace RenderJobs
{
void PostTextureAddRef(RenderingTexture* texture, bool taskStream);
void PostTextureDeletion(RenderingTexture* texture, bool taskStream);
void PostPipelineStateRelease(RDRefCountedObject* state, bool taskStream);
void PostObjectDeletion(VornexRendererObject* object, bool taskStream);

// Render task 42, which runs the object's render-thread hook at this point
// of the stream. On the render thread itself, and without a render thread,
// the hook runs at once; from a thread that does not write tasks it runs
// through the resource queue.
void PostObjectHook(VornexRendererObject* object);

// A queued call: `function` runs on the render thread with `value`, after
// every job and call queued before it, and reads the data pointer and then
// the `extraBytes` the caller writes into the returned ring between the two
// calls (the queue's lock is held in between). Null, logged, for a payload
// the queue can never hold or when the render thread finds the queue full;
// EndQueuedCall must then not follow.
CommandBuffer* BeginQueuedCall(ResourceQueueCall function, const void* data, u32 value, u32 extraBytes);
void EndQueuedCall();

// Consumes an 8-byte payload and does nothing else: for queued calls, and for
// deferred render calls, whose only payload is a pointer.
void SkipPointerPayload(RenderThread* thread, u32 value, CommandBuffer& queue);
void SkipPointerPayload(u32 subCommand, RenderTaskReader& payload);
} // namespace RenderJobs
