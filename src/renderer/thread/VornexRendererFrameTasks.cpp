// The frame's tasks: their producers on the main thread and their handlers
// on the render thread (ids 15, 18-20, 22, 23 and 25-29).
#include "core/math/ColorSpace.h"
#include "reflection/config/ConfigRecords.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/VornexRenderer.h"
#include "renderer/post/PostProcessor.h"

namespace
{
// Producer and handler both count with these sizes; the matrices and planes travel as raw bytes,
// so both sides must agree on them.
constexpr u32 kFrameMatrixBytes = 64;
constexpr u32 kFrustumBlockBytes = 96;

// The owner is the renderer that RegisterFrameTasks put in the table. The cast is unchecked, so
// these handlers must not be registered with another type of owner.
VornexRenderer& FrameTaskOwner(void* owner)
{
    return *static_cast<VornexRenderer*>(owner);
}

Matrix ReadFrameMatrix(RenderTaskReader& payload)
{
    Matrix m;
    payload.Read(&m, kFrameMatrixBytes);
    return m;
}

// Takes 8 bytes: four one-byte channels and a float. ReadOutlineColour must read the same types in
// the same order.
void WriteOutlineColour(RenderTaskWriter& writer, const HDRColor& colour)
{
    writer.Write(colour.r);
    writer.Write(colour.g);
    writer.Write(colour.b);
    writer.Write(colour.a);
    writer.Write(colour.intensity);
}

void FrontToBackSortingTask(void* owner, RenderTaskReader& payload)
{
    FrameTaskOwner(owner).MutableFrameState().frontToBackSorting = payload.Read<u8>() != 0;
}

void BeginFrameTask(void* owner, RenderTaskReader& payload)
{
    // Pointer and flag are read in separate statements because C++ does not fix the order in which
    // call arguments are evaluated, and the payload has to be read in the order it was written.
    DeviceSwapChain* target = payload.ReadPointer<DeviceSwapChain>();
    const bool screenDrawingOnly = payload.Read<u8>() != 0;
    FrameTaskOwner(owner)._BeginFrame(target, screenDrawingOnly);
}

void EndFrameTask(void* owner, RenderTaskReader&)
{
    FrameTaskOwner(owner)._EndFrame();
}

void OutlineMaskTask(void* owner, RenderTaskReader& payload)
{
    FrameTaskOwner(owner).MutableFrameState().outlineMask = payload.Read<u32>();
}

// The counterpart of WriteOutlineColour; each call moves the reader on to the next colour.
HDRColor ReadOutlineColour(RenderTaskReader& payload)
{
    HDRColor colour;
    colour.r = payload.Read<u8>();
    colour.g = payload.Read<u8>();
    colour.b = payload.Read<u8>();
    colour.a = payload.Read<u8>();
    colour.intensity = payload.Read<float>();
    return colour;
}

// The 40 bytes SetOutlineParams wrote, in its order, replace the outline
// parameters whole.
void OutlineParamsTask(void*, RenderTaskReader& payload)
{
    // Filled locally and handed over once complete, so the post processor gets all four colours
    // and both floats together.
    PostOutlineParameters parameters;
    parameters.hostile = ReadOutlineColour(payload);
    parameters.friendly = ReadOutlineColour(payload);
    parameters.neutral = ReadOutlineColour(payload);
    parameters.hero = ReadOutlineColour(payload);
    parameters.dilationKernelSize = payload.Read<float>();
    parameters.softness = payload.Read<float>();
    GetPostProcessor().SetOutlineParameters(parameters);
}

void PostProcessingTask(void* owner, RenderTaskReader& payload)
{
    FrameTaskOwner(owner)._RunPostProcessing(payload.Read<u32>());
}

void BrightnessTask(void* owner, RenderTaskReader& payload)
{
    FrameTaskOwner(owner)._SetBrightness(payload.Read<float>());
}

// Reads view, projection, third matrix and frustum planes in the order SetCameraMatrices wrote
// them. The planes are the ones the main thread computed, copied into the frame state.
void CameraMatricesTask(void* owner, RenderTaskReader& payload)
{
    VornexRenderer& renderer = FrameTaskOwner(owner);
    const Matrix view = ReadFrameMatrix(payload);
    const Matrix projection = ReadFrameMatrix(payload);
    const Matrix third = ReadFrameMatrix(payload);
    renderer._SetCameraMatrices(view, projection, third);
    payload.Read(renderer.MutableFrameState().frustumPlanes, kFrustumBlockBytes);
}

// The four floats must stay in the order in which SetCameraParameters writes them; being of one
// type, a swap would go unnoticed.
void CameraParametersTask(void* owner, RenderTaskReader& payload)
{
    RenderSideFrameState& frame = FrameTaskOwner(owner).MutableFrameState();
    frame.nearZ = payload.Read<float>();
    frame.farZ = payload.Read<float>();
    frame.fovDegrees = payload.Read<float>();
    frame.aspect = payload.Read<float>();
}

// _BeginFrame sets this value back to 0, so it has to be queued after the frame's begin task to
// have an effect in that frame.
void CameraValueTask(void* owner, RenderTaskReader& payload)
{
    FrameTaskOwner(owner).MutableFrameState().cameraValue = payload.Read<float>();
}

// Updates the render thread's own copy, which _RunPostProcessing uses to choose the chain. It
// changes in task order, later than the value RenderJobDevice holds.
void VisualisationModeTask(void* owner, RenderTaskReader& payload)
{
    RenderSideFrameState& frame = FrameTaskOwner(owner).MutableFrameState();
    const u32 mode = payload.Read<u32>();
    if (mode != frame.visualisationMode)
        frame.visualisationMode = mode;
}

struct FrameTaskEntry
{
    u32 id;
    RenderTaskHandler handler;
};

// A new frame task needs a row here, or RegisterFrameTasks gives its id no handler.
constexpr FrameTaskEntry kFrameTasks[] = {
    {kRenderTaskEnableFrontToBackSorting, &FrontToBackSortingTask},
    {kRenderTaskBeginFrame, &BeginFrameTask},
    {kRenderTaskEndFrame, &EndFrameTask},
    {kRenderTaskSetOutlineMask, &OutlineMaskTask},
    {kRenderTaskSetOutlineParams, &OutlineParamsTask},
    {kRenderTaskRunPostProcessing, &PostProcessingTask},
    {kRenderTaskSetBrightness, &BrightnessTask},
    {kRenderTaskSetCameraMatrices, &CameraMatricesTask},
    {kRenderTaskSetCameraParameters, &CameraParametersTask},
    {kRenderTaskSetCameraValue, &CameraValueTask},
    {kRenderTaskSetVisualisationMode, &VisualisationModeTask},
};
} // namespace

// Switching off overwrites each entry with a null handler and a null owner, so the table keeps no
// pointer to this renderer. That has to happen before the renderer is destroyed.
void VornexRenderer::RegisterFrameTasks(bool on)
{
    for (const FrameTaskEntry& entry : kFrameTasks)
        RenderTaskTable::Register(entry.id, on ? entry.handler : nullptr, on ? this : nullptr);
}

void VornexRenderer::SetCameraMatrices(const Matrix& view, const Matrix& projection, const Matrix& third)
{
    // Computed even when the render thread is not running, so the main thread's camera is current
    // either way, and the planes sent below belong to these matrices.
    m_mainCamera.Compute(view, projection);
    if (!m_running)
        return;
    // 3 * 64 + 96 = 288 bytes, which the four writes below fill exactly.
    RenderTaskWriter writer(GetRenderThread().BeginTask(kRenderTaskSetCameraMatrices,
                                                        3 * kFrameMatrixBytes + kFrustumBlockBytes));
    writer.Write(&view, kFrameMatrixBytes);
    writer.Write(&projection, kFrameMatrixBytes);
    writer.Write(&third, kFrameMatrixBytes);
    writer.Write(m_mainCamera.FrustumPlanes, kFrustumBlockBytes);
}

// The main-side copies are kept even when no task can be sent; the 16 bytes are the four floats.
void VornexRenderer::SetCameraParameters(float nearZ, float farZ, float fovDegrees, float aspect)
{
    m_mainNearZ = nearZ;
    m_mainFarZ = farZ;
    m_mainFov = fovDegrees;
    m_mainAspect = aspect;
    if (!m_running)
        return;
    RenderTaskWriter writer(GetRenderThread().BeginTask(kRenderTaskSetCameraParameters, 16));
    writer.Write(nearZ);
    writer.Write(farZ);
    writer.Write(fovDegrees);
    writer.Write(aspect);
}

void VornexRenderer::SetCameraValue(float value)
{
    m_mainCameraValue = value;
    if (m_running)
        RenderTaskWriter(GetRenderThread().BeginTask(kRenderTaskSetCameraValue, 4)).Write(value);
}

// RenderJobDevice and the colour space switch at once on the calling thread, while the frame state
// follows when the task runs. Only mode 0 uses linear colour space.
void VornexRenderer::SetVisualisationMode(u32 mode)
{
    m_visualizationMode = mode;
    RenderJobDevice::SetVisualizationMode(mode);
    SetLinearColorSpace(mode == 0);
    if (m_running)
        RenderTaskWriter(GetRenderThread().BeginTask(kRenderTaskSetVisualisationMode, 4)).Write(mode);
}

// No main-side copy is kept: a call made while the renderer is not running is lost and has to be
// repeated later.
void VornexRenderer::EnableFrontToBackSorting(bool on)
{
    if (m_running)
        RenderTaskWriter(GetRenderThread().BeginTask(kRenderTaskEnableFrontToBackSorting, 1))
            .Write(static_cast<u8>(on ? 1 : 0));
}

void VornexRenderer::BeginFrame(DeviceSwapChain* target, bool screenDrawingOnly)
{
    if (!m_running)
        return;
    RenderTaskWriter writer(
        GetRenderThread().BeginTask(kRenderTaskBeginFrame, RenderTaskWriter::kPointerBytes + 1));
    // Only the pointer travels, so the swap chain has to stay alive until the render thread has
    // run the task.
    writer.WritePointer(target);
    writer.Write(static_cast<u8>(screenDrawingOnly ? 1 : 0));
}

void VornexRenderer::EndFrame()
{
    // The task has no payload, so beginning it is all there is to do.
    if (m_running)
        GetRenderThread().BeginTask(kRenderTaskEndFrame, 0);
}

void VornexRenderer::SetOutlineMask(u32 mask)
{
    if (m_running)
        RenderTaskWriter(GetRenderThread().BeginTask(kRenderTaskSetOutlineMask, 4)).Write(mask);
}

void VornexRenderer::SetOutlineParams(const OutlineParams& params)
{
    if (!m_running)
        return;
    // Four colours of 8 bytes and two floats make the 40 bytes. The order hostile, friendly,
    // neutral, hero is the one OutlineParamsTask reads.
    RenderTaskWriter writer(GetRenderThread().BeginTask(kRenderTaskSetOutlineParams, 40));
    WriteOutlineColour(writer, params.m_colorHostile);
    WriteOutlineColour(writer, params.m_colorFriendly);
    WriteOutlineColour(writer, params.m_colorNeutral);
    WriteOutlineColour(writer, params.m_colorHero);
    writer.Write(params.m_dilatationKernelSize);
    writer.Write(params.m_softness);
}

void VornexRenderer::RunPostProcessing(u32 flags)
{
    // With full-screen effects off only bit 0 survives: 7 becomes 1 and 6 becomes 0. The task is
    // sent even with 0, because its handler also opens the phase in which the UI draws.
    if (!m_fullScreenEffectsEnabled)
        flags &= 1u;
    if (m_running)
        RenderTaskWriter(GetRenderThread().BeginTask(kRenderTaskRunPostProcessing, 4)).Write(flags);
}

// The value is remembered on the main side in any case, but reaches _SetBrightness only through
// the task, so not while the renderer is stopped.
void VornexRenderer::SetBrightness(float brightness)
{
    m_mainBrightness = brightness;
    if (m_running)
        RenderTaskWriter(GetRenderThread().BeginTask(kRenderTaskSetBrightness, 4)).Write(brightness);
}
