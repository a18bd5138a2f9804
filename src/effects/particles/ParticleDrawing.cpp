// Particle drawing: the device objects, filling a system's vertices into the
// frame's dynamic buffer and its one indexed draw. Render thread.

#include "core/log/GameConsole.h"
#include "core/profiler/Profiler.h"
#include "effects/EffectSoftness.h"
#include "effects/particles/ParticlePool.h"
#include "effects/particles/ParticleSystemContext.h"
#include "effects/particles/ParticleVertex.h"
#include "effects/particles/ParticleVertexBuilding.h"
#include "reflection/config/ProjectConfig.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/states/DeviceBuffers.h"
#include "rendercore/states/VertexDeclaration.h"
#include "renderer/RenderFrontEnd.h"
#include "renderer/VornexRenderer.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "renderer/passes/DeviceObjectRelease.h"
#include "renderer/passes/RendererCullKinds.h"

#include <cmath>

namespace
{
// Face camera modes that orient the quads by the owner's rows, and the
// camera-facing one.
constexpr u32 kFaceLocalX = 0;
constexpr u32 kFaceLocalY = 1;
constexpr u32 kFaceLocalZ = 2;
constexpr u32 kFaceCamera = 3;
constexpr u32 kSortReverse = 1;

// Depth test less-or-equal (Z buffer read) or always; never a depth write.
constexpr u32 kDepthStencilRead = 2;
constexpr u32 kDepthStencilAlways = 0;
// Stage 0, clamped in U and V, bilinear.
constexpr u32 kParticleSamplerMode = 7;
// Blocks of the 32-byte aligned write offset.
constexpr u32 kWriteAlignment = 32;

constexpr const char* kMeshParticlesMessage =
    "Mesh particles have been disabled during code refactor. Sorry :(";

// "ParticleVertexPerObject": the model-view-projection matrix the device
// fills (auto-constant kind 1 at offset 0), then the fog and softness rows
// and the four node colours.
struct ParticleVertexConstants
{
    Matrix ModelViewProjMatrix;
    Vector FogParams;
    Vector SoftnessParams;
    Vector NodeColors[4];
};
static_assert(sizeof(ParticleVertexConstants) == 160);
constexpr u32 kParticleVertexAuto[] = {1, 0, 0};

Vector Column(const Matrix& m, int column)
{
    return Vector(m[0][column], m[1][column], m[2][column], m[3][column]);
}
} // namespace

ParticleDrawingObjects& GetParticleDrawingObjects()
{
    static ParticleDrawingObjects s_objects;
    return s_objects;
}

VertexDeclarationDesc ParticleVertexDeclaration()
{
    VertexDeclarationDesc description;
    description.Init();
    description.elements[0] = VertexElement::Make(0, 0, d3d::kDeclFloat3, d3d::kUsagePosition);
    description.elements[1] = VertexElement::Make(0, 12, d3d::kDeclUByte4N, d3d::kUsageColor);
    description.elements[2] = VertexElement::Make(0, 16, d3d::kDeclUByte4N, d3d::kUsageTexCoord);
    description.stride0 = sizeof(ParticleVertex);
    return description;
}

void ParticleSystemContext::CreateDeviceObjects(RenderingDeviceBase& device)
{
    ReleaseDeviceObjects();
    ParticleDrawingObjects& objects = GetParticleDrawingObjects();
    objects.Declaration = device.GetVertexDeclaration(ParticleVertexDeclaration());
    const u64 bytes = static_cast<u64>(g_projectConfig.GetMaxRenderedParticles()) * kParticleQuadBytes;
    // A configuration past what one buffer can address keeps the largest
    // whole number of quads that fits.
    constexpr u64 kLargestBuffer = 0x7FFFFFFFull / kParticleQuadBytes * kParticleQuadBytes;
    objects.BufferBytes = static_cast<u32>(bytes < kLargestBuffer ? bytes : kLargestBuffer);
    for (DeviceVertexBuffer*& buffer : objects.Buffers)
        buffer = objects.BufferBytes != 0
                     ? device.CreateVertexBuffer(nullptr, objects.BufferBytes, true, false)
                     : nullptr;
    objects.Current = 0;
    objects.WriteOffset = 0;
    objects.WriteFrame = RenderFrontEnd::GetFrameNumber();
}

void ParticleSystemContext::ReleaseDeviceObjects()
{
    ParticleDrawingObjects& objects = GetParticleDrawingObjects();
    for (DeviceVertexBuffer*& buffer : objects.Buffers)
        ReleaseDeviceBuffer(buffer);
    ReleaseStateObject(objects.Declaration);
    objects.BufferBytes = 0;
    objects.WriteOffset = 0;
}

void ParticleSystemContext::_Render(const Matrix& ownerMatrix, const Vector& colour)
{
    VornexRenderer& renderer = GetVornexRenderer();
    m_lastDrawnFrame = RenderFrontEnd::GetFrameNumber();
    if (!m_inActiveList)
    {
        // Drawn while idle or parked: back into the pass, its particles
        // restored by the next update; nothing to draw this frame.
        if (renderer.GetEffectsQualityLevel() >= m_minimumQuality)
        {
            _LinkActive();
            m_restorePending = true;
        }
        return;
    }
    // In the system's own time, which emission compares it with: how long
    // ago, in simulated seconds, the system was last seen.
    m_lastDrawClock = m_simulatedTime;
    if (m_count == 0)
        return;
    ProfilerScope timing(GetProfiler(), kCounterParticleRenderTime);
    if (m_meshLink)
        GameConsole::PrintErrorMessage(kChannelRenderer, "%s", kMeshParticlesMessage);
    // Shaders queued on the resource worker may finish after the init call.
    if (!_MakePipelineState())
        return;
    const i32 offset = _FillVertices(ownerMatrix);
    if (offset < 0)
        return;

    renderer.SetDepthBias(0.0f);
    renderer.SetCullMode(kRendererCullNone);
    renderer.SelectDepthStencilState(m_parameters.ZBufferRead ? kDepthStencilRead : kDepthStencilAlways, 0);

    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    const ParticleDrawingObjects& objects = GetParticleDrawingObjects();
    DeviceVertexBuffer* buffer = objects.Buffers[objects.Current];
    device.SetGeometryBuffers(objects.Declaration, buffer, nullptr, static_cast<u32>(offset), 0);
    device.ApplyPipelineState(m_pipelineState);
    device.SetTexture(0, m_textureObject, kParticleSamplerMode);

    const Matrix model = m_parameters.LocalSpace ? m_unscaledTransform : Matrix::ONE;
    ParticleVertexConstants vertexConstants{};
    const Vector& fog = renderer.GetSceneFogVector();
    vertexConstants.FogParams = Column(model, 1) * fog.x + Vector(0.0f, 0.0f, 0.0f, fog.y);
    vertexConstants.SoftnessParams = EffectSoftnessRow(model);
    for (int node = 0; node < 4; ++node)
        vertexConstants.NodeColors[node] = Vector::Mul4(m_parameters.NodeColors[node], colour);
    device.SetVertexShaderConstants(kShaderBlockPerObject, &vertexConstants, sizeof(vertexConstants),
                                    kParticleVertexAuto, model);
    Vector pixelConstants = m_parameters.PixelConstants;
    device.SetPixelShaderConstants(kShaderBlockPerObject, &pixelConstants, sizeof(pixelConstants), nullptr,
                                   model);

    // The shared quad index list covers a bounded number of quads: a larger
    // system is drawn in runs of that many, each from its own vertex offset.
    constexpr u32 kQuadsPerDraw = RenderingDeviceBase::kQuadIndexQuads;
    for (u32 drawn = 0; drawn < m_count; drawn += kQuadsPerDraw)
    {
        const u32 quads = m_count - drawn < kQuadsPerDraw ? m_count - drawn : kQuadsPerDraw;
        if (drawn != 0)
            device.SetGeometryBuffers(objects.Declaration, buffer, nullptr,
                                      static_cast<u32>(offset) + drawn * kParticleQuadBytes, 0);
        device.DrawIndexed(d3d::kTriangleList, quads * 4, 0, quads * 2);
    }
}

i32 ParticleSystemContext::_FillVertices(const Matrix& ownerMatrix)
{
    ParticleDrawingObjects& objects = GetParticleDrawingObjects();
    const ParticlePool& pool = GetParticlePool();
    // The update pass starts each frame's buffer, but it does not run while
    // the frame clocks are paused: a frame it did not start starts here, so
    // that paused frames do not pile their blocks up until nothing fits.
    const u32 frame = RenderFrontEnd::GetFrameNumber();
    if (objects.WriteOffset != 0 && objects.WriteFrame != frame)
        objects.SwitchBuffers();
    DeviceVertexBuffer* buffer = objects.Buffers[objects.Current & 1u];
    const u64 bytes = static_cast<u64>(m_count) * kParticleQuadBytes;
    if (bytes == 0 || buffer == nullptr || objects.WriteOffset + bytes > objects.BufferBytes)
        return -1;
    if (pool.Ring == nullptr || m_first >= pool.Capacity || m_count > pool.Capacity)
        return -1;

    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    ParticleBuildChunk chunk;
    chunk.AxisA = Vector(1.0f, 0.0f, 0.0f, 0.0f);
    chunk.AxisB = Vector(0.0f, 0.0f, 1.0f, 0.0f);
    const Matrix& cameraWorld = device.GetCameraMatrix(1);
    switch (m_parameters.FaceCameraMode)
    {
    case kFaceLocalX:
        chunk.AxisA = particlevertices::NormalisedOrZero(ownerMatrix[1]);
        chunk.AxisB = particlevertices::NormalisedOrZero(ownerMatrix[2]);
        break;
    case kFaceLocalY:
        chunk.AxisA = particlevertices::NormalisedOrZero(ownerMatrix[0]);
        chunk.AxisB = particlevertices::NormalisedOrZero(ownerMatrix[2]);
        break;
    case kFaceLocalZ:
        chunk.AxisA = particlevertices::NormalisedOrZero(ownerMatrix[0]);
        chunk.AxisB = particlevertices::NormalisedOrZero(ownerMatrix[1]);
        break;
    case kFaceCamera:
    {
        Matrix k = cameraWorld;
        if (m_parameters.LocalSpace)
            k.Mul(m_inverseTransform, cameraWorld); // the camera's world first, then into the emitter
        chunk.AxisA = particlevertices::NormalisedOrZero(k[0]);
        chunk.AxisB = -particlevertices::NormalisedOrZero(k[1]);
        break;
    }
    default:
        break;
    }
    // The velocity-aligned quads turn towards the camera as the particles
    // see it: for a local-space system, in the axes its vertices are drawn
    // with (the unscaled transform).
    chunk.CameraPosition = cameraWorld[3];
    if (m_parameters.LocalSpace)
    {
        Matrix toEmitter;
        toEmitter.Inverse(m_unscaledTransform);
        chunk.CameraPosition.Transform3D(toEmitter);
    }

    const u32 lockFlags = objects.WriteOffset == 0 ? 0u : RenderingDeviceDirectXBase::kLockNoOverwrite;
    auto* vertices = static_cast<ParticleVertex*>(
        device.LockBuffer(buffer, objects.WriteOffset, static_cast<u32>(bytes), lockFlags));
    if (vertices == nullptr)
        return -1;

    chunk.Now = Time::ToSeconds(m_simulatedTime - m_timeOrigin);
    const ParticleVertexBuilder build = SelectParticleVertexBuilder(*this);
    const u32 capacity = pool.Capacity;
    // Chunks never cross the ring's end: forward from the first particle, or
    // with "Reverse" backward from the newest.
    const bool reverse = m_parameters.SortMode == kSortReverse;
    chunk.Direction = reverse ? -1 : 1;
    u32 index = reverse ? (m_first + m_count - 1) % capacity : m_first;
    u32 left = m_count;
    chunk.Out = vertices;
    while (left != 0)
    {
        const u32 room = reverse ? index + 1 : capacity - index;
        chunk.Count = left < room ? left : room;
        chunk.First = pool.Ring + index;
        build(*this, chunk);
        chunk.Out += chunk.Count * 4;
        left -= chunk.Count;
        index = reverse ? capacity - 1 : 0;
    }
    device.UnlockBuffer(buffer);

    const u32 start = objects.WriteOffset;
    objects.WriteFrame = frame;
    objects.WriteOffset =
        static_cast<u32>((start + bytes + kWriteAlignment - 1) / kWriteAlignment * kWriteAlignment);
    Profiler& profiler = GetProfiler();
    profiler.AddCounterValue(kCounterPartOnScr, static_cast<float>(m_count));
    profiler.AddCounterValue(kCounterDynamicGeometry, static_cast<float>(bytes) / 1024.0f);
    return static_cast<i32>(start);
}
