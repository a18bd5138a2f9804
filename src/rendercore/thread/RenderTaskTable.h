#pragma once
#include "platform/Types.h"
#include "rendercore/thread/RenderFrameTiming.h"

class RenderTaskReader;

// The render task ids and what their payloads hold. Ids are 0 to 63; the
// render thread runs a few of them itself (hand-overs, deferred calls,
// object hooks, jobs, the end of a frame and the frame clocks) and hands
// every other listed id to the handler registered for it by the library
// that owns it. A listed id of fixed payload without a handler skips its
// payload; an id that is not listed, or a variable one without a handler,
// cannot be framed and ends its block.
enum RenderTaskId : u32
{
    kRenderTaskEndBlock = 0,
    kRenderTaskEndBlockAndDrain = 1,
    kRenderTaskInitDevice = 2,
    kRenderTaskCreatePassStates = 3,
    kRenderTaskReleaseDeviceObjects = 4,
    kRenderTaskCloseDevice = 5,
    kRenderTaskChangeDeviceSettings = 6,
    kRenderTaskResetShadowCasterGrid = 7,
    kRenderTaskSetShadowCasterGridHeight = 8,
    kRenderTaskRequestDeviceReset = 9,
    kRenderTaskSetRendererDelegate = 10,
    kRenderTaskEnableFrontToBackSorting = 15,
    kRenderTaskInvalidateCachedState = 16,
    kRenderTaskSetVisibleLayers = 17,
    kRenderTaskBeginFrame = 18,
    kRenderTaskEndFrame = 19,
    kRenderTaskSetOutlineMask = 20,
    kRenderTaskSetOutlineParams = 22,
    kRenderTaskRunPostProcessing = 23,
    kRenderTaskRenderShadowMap = 24,
    kRenderTaskSetBrightness = 25,
    kRenderTaskSetCameraMatrices = 26,
    kRenderTaskSetCameraParameters = 27,
    kRenderTaskSetCameraValue = 28,
    kRenderTaskSetVisualisationMode = 29,
    kRenderTaskSetLoadingScreen = 13,
    kRenderTaskPresent = 31,
    kRenderTaskFrameTiming = 33,
    kRenderTaskAddLight = 38,
    kRenderTaskDeferred = 39,
    kRenderTaskBeginSceneGathering = 40,
    kRenderTaskRenderScenePass = 41,
    kRenderTaskObjectHook = 42,
    kRenderTaskJob = 43,
    kRenderTaskDebugBox = 47,
    kRenderTaskDebugBoxEx = 48,
    kRenderTaskDebugShape = 49,
    kRenderTaskDebugSpheres = 51,
    kRenderTaskDebugCone = 52,
    kRenderTaskDebugCylinder = 53,
    kRenderTaskDebugDirection = 54,
    kRenderTaskDebugAxes = 55,
    kRenderTaskDebugFlag = 57,
    kRenderTaskDebugMesh = 58,
    kRenderTaskDebugMeshBones = 59,
    kRenderTaskDebugMeshWireframe = 60,
    kRenderTaskDebugMeshWireframeBones = 61,
    kRenderTaskDebugParticles = 62,
    kRenderTaskGatherContext = 63,
    kRenderTaskIdCount = 64,
};

// Runs one task on the render thread; reads exactly the task's payload.
using RenderTaskHandler = void (*)(void* owner, RenderTaskReader& payload);

namespace RenderTaskTable
{
// The payload of an id whose length depends on what it carries (deferred
// calls, the bone arrays of mesh debug views).
inline constexpr u32 kVariablePayload = 0xFFFFFFFEu;
// An id the table does not list: free ids, and ids of 64 and above.
inline constexpr u32 kUnlisted = 0xFFFFFFFFu;

// The payload bytes of `id`, or one of the two values above.
u32 PayloadBytes(u32 id);

// Registers the handler of a listed id with a fixed payload; a later
// registration replaces an earlier one, null removes it. False (logged) for
// ids the render thread runs itself, variable ids and unlisted ones. Call
// while no tasks of that id are in flight (at start-up and close).
bool Register(u32 id, RenderTaskHandler handler, void* owner);
// The same for a listed id of variable payload that the thread does not run
// itself (the mesh debug views with bones): the handler frames its own
// payload. Its reader spans the rest of the block; the handler reads the
// length its producer wrote into the payload and then exactly the bytes
// that length gives, and the block goes on behind what it read. Without a
// handler such an id cannot be framed and ends its block. False (logged)
// for every other id.
bool RegisterSelfFramed(u32 id, RenderTaskHandler handler, void* owner);
// Render thread: runs the registered handler; false when there is none.
bool Run(u32 id, RenderTaskReader& payload);

// Listeners of the frame clocks (task 33); see RenderFrameTimingListener. Up to
// kMaxTimingListeners; the same pair registers once. Start-up and close.
inline constexpr u32 kMaxTimingListeners = 16;
bool AddTimingListener(RenderFrameTimingListener listener, void* owner, bool hearsPausedUpdates);
void RemoveTimingListener(RenderFrameTimingListener listener, void* owner);
// Render thread.
void NotifyTimingListeners(const RenderFrameTiming& timing);
} // namespace RenderTaskTable
