// Scene gathering: the producers of render tasks 40, 63 and 41 on the main
// thread, their handlers, and what tasks 40, 63 and 38 do on the render
// thread.
#include "rendercore/RenderTaskStream.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/RenderingContextBase.h"
#include "renderer/SceneSubmissionObserver.h"
#include "renderer/VornexRenderer.h"

namespace
{
constexpr u32 kGatherPayloadBytes = RenderTaskWriter::kPointerBytes + 4;
constexpr u32 kScenePassPayloadBytes = RenderTaskWriter::kVectorBytes + 4;

VornexRenderer& SceneTaskOwner(void* owner)
{
    return *static_cast<VornexRenderer*>(owner);
}
} // namespace

void VornexRenderer::BeginSceneGathering()
{
    if (m_sceneObserver != nullptr)
        m_sceneObserver->OnBeginSceneGathering();
    if (m_running)
        GetRenderThread().BeginTask(kRenderTaskBeginSceneGathering, 0);
}

void VornexRenderer::GatherRenderingContext(RenderingContextBase* context, u32 flags)
{
    if (m_sceneObserver != nullptr)
        m_sceneObserver->OnGatherRenderingContext(context, flags);
    if (!m_running || context == nullptr)
        return;
    RenderTaskWriter writer(GetRenderThread().BeginTask(kRenderTaskGatherContext, kGatherPayloadBytes));
    writer.WritePointer(context);
    writer.Write(flags);
}

void VornexRenderer::RenderScenePass(u32 flags, const Vector* clearColour)
{
    if (m_sceneObserver != nullptr)
        m_sceneObserver->OnRenderScenePass(flags);
    if (!m_running)
        return;
    const Vector colour = clearColour != nullptr ? *clearColour : Vector(0.0f, 0.0f, 0.0f, 0.0f);
    RenderTaskWriter writer(GetRenderThread().BeginTask(kRenderTaskRenderScenePass, kScenePassPayloadBytes));
    writer.Write(&colour, RenderTaskWriter::kVectorBytes);
    writer.Write(flags);
}

void VornexRenderer::BeginSceneGatheringTask(void* owner, RenderTaskReader&)
{
    SceneTaskOwner(owner)._BeginSceneGathering();
}

void VornexRenderer::GatherRenderingContextTask(void* owner, RenderTaskReader& payload)
{
    RenderingContextBase* context = payload.ReadPointer<RenderingContextBase>();
    const u32 flags = payload.Read<u32>();
    SceneTaskOwner(owner)._GatherRenderingContext(context, flags);
}

void VornexRenderer::RenderScenePassTask(void* owner, RenderTaskReader& payload)
{
    Vector clearColour;
    payload.Read(&clearColour, RenderTaskWriter::kVectorBytes);
    const u32 flags = payload.Read<u32>();
    SceneTaskOwner(owner)._RenderScenePass(flags, clearColour);
}

void VornexRenderer::RegisterSceneTasks(bool on)
{
    void* owner = on ? this : nullptr;
    RenderTaskTable::Register(kRenderTaskBeginSceneGathering, on ? &BeginSceneGatheringTask : nullptr, owner);
    RenderTaskTable::Register(kRenderTaskGatherContext, on ? &GatherRenderingContextTask : nullptr, owner);
    RenderTaskTable::Register(kRenderTaskRenderScenePass, on ? &RenderScenePassTask : nullptr, owner);
}

SceneViewPoint VornexRenderer::_GetSceneViewPoint() const
{
    // The camera-to-world matrix: its third row is the forward axis, its
    // fourth the camera position.
    const Matrix& cameraToWorld = m_renderCamera.GetInverseView();
    SceneViewPoint view;
    view.position = cameraToWorld.rows[3];
    view.position.w = 1.0f;
    view.forward = cameraToWorld.rows[2];
    view.forward.w = 0.0f;
    return view;
}

void VornexRenderer::_BeginSceneGathering()
{
    m_sceneLists.BeginGathering();
}

void VornexRenderer::_GatherRenderingContext(RenderingContextBase* context, u32 flags)
{
    if (context == nullptr)
        return;
    if (m_sceneLists.IsGathering())
    {
        m_sceneLists.Submit(*context, flags, _GetSceneViewPoint(), m_frame.outlineMask);
        return;
    }
    // Outside a window the context draws where the render thread stands;
    // without an open device there is nothing to draw with.
    if (m_devicePresents)
        context->_Render(Vector(1.0f, 1.0f, 1.0f, 1.0f), flags, kScenePassImmediate);
}

void VornexRenderer::_AddLight(const RendererLightData* light)
{
    m_sceneLists.AddLight(light);
}
