// The video engine's drawing: the "Video" pipeline objects and the frame as
// one screen quad, letterboxed. Render thread, except the letterbox
// arithmetic.
#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/screen/ScreenQuadPipelineState.h"
#include "renderer/screen/ScreenQuadVertex.h"
#include "renderer/video/VideoEngine.h"

namespace
{
// The blend table's opaque row: the frame covers what it is drawn over.
constexpr u32 kVideoBlendMode = 0;
// Sampler state of the three planes; cull-table entry "none".
constexpr u32 kPlaneSamplerMode = 3;
constexpr u32 kNoCulling = 0;

// The "VideoVertexPerObject" block: the quad's placement in clip space and
// the mapping of its texture coordinates onto the planes (xy scale, zw
// offset).
struct VideoVertexConstants
{
    Matrix modelViewProjection = Matrix::ONE;
    Vector uvOffsets{1.0f, 1.0f, 0.0f, 0.0f};
};
static_assert(sizeof(VideoVertexConstants) == 80, "VideoVertexPerObject is five registers");

// The unit screen quad: the whole viewport in clip space, corners clockwise
// from the top left (clip y points up), the planes' first row at the top.
ScreenQuadVertex UnitScreenCorner(float x, float y, float u, float v)
{
    ScreenQuadVertex corner;
    for (float& channel : corner.colour)
        channel = 1.0f;
    corner.position[0] = x;
    corner.position[1] = y;
    corner.texCoord[0] = u;
    corner.texCoord[1] = v;
    return corner;
}

const ScreenQuadVertex kUnitScreenQuad[4] = {
    UnitScreenCorner(-1.0f, 1.0f, 0.0f, 0.0f),
    UnitScreenCorner(1.0f, 1.0f, 1.0f, 0.0f),
    UnitScreenCorner(1.0f, -1.0f, 1.0f, 1.0f),
    UnitScreenCorner(-1.0f, -1.0f, 0.0f, 1.0f),
};
} // namespace

void VideoEngine::ComputeLetterboxScale(u32 viewportWidth, u32 viewportHeight, u32 frameWidth,
                                        u32 frameHeight, float& scaleX, float& scaleY)
{
    scaleX = 1.0f;
    scaleY = 1.0f;
    if (viewportWidth == 0 || viewportHeight == 0 || frameWidth == 0 || frameHeight == 0)
        return;
    const float f = static_cast<float>(viewportHeight) / static_cast<float>(frameHeight);
    const float g = static_cast<float>(viewportWidth) / static_cast<float>(frameWidth);
    const float m = f < g ? f : g;
    scaleX = m / g;
    scaleY = m / f;
}

void VideoEngine::CreatePipelineObjects()
{
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    if (!device.HasDevice())
        return;
    // Fresh references each time: a second start-up keeps what the first
    // made alive until the device's caches go, and a device closed without
    // a shutdown has already deleted what these pointers named.
    m_pipelineState = MakeScreenQuadPipelineState(device, kShaderVideo, kVideoBlendMode, true, "Video");
    m_declaration = m_pipelineState != nullptr
                        ? device.GetVertexDeclaration(ScreenQuadDeclarationDescription())
                        : nullptr;
    if (m_pipelineState == nullptr)
        GameConsole::PrintErrorMessage(kChannelRenderer,
                                       "The video pipeline state cannot be made: no \"Video\" shader");
}

void VideoEngine::ReleasePipelineObjects()
{
    if (m_pipelineState != nullptr)
        m_pipelineState->Release();
    m_pipelineState = nullptr;
    if (m_declaration != nullptr)
        m_declaration->Release();
    m_declaration = nullptr;
}

void VideoEngine::DrawFrame()
{
    if (m_player == nullptr || !m_framePresent || m_pipelineState == nullptr || m_declaration == nullptr)
        return;
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    if (!device.HasDevice())
        return;
    device.BeginRenderPhase(kVideoRenderPhase, nullptr, 0);
    device.ApplyPipelineState(m_pipelineState);
    device.SelectDepthStencilState(0, 0);
    device.SetCullMode(kNoCulling);

    VideoVertexConstants constants;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    ComputeLetterboxScale(device.GetViewportWidth(), device.GetViewportHeight(), m_frameWidth, m_frameHeight,
                          scaleX, scaleY);
    constants.modelViewProjection.LoadScale(Vector(scaleX, scaleY, 1.0f, 1.0f));
    u32 backBufferWidth = 0;
    u32 backBufferHeight = 0;
    device.GetTargetSize(RenderingDeviceBase::kTargetBackBufferSize, backBufferWidth, backBufferHeight);
    const float texel = device.GetTexelCenterOffset();
    constants.uvOffsets =
        Vector(1.0f, 1.0f, backBufferWidth != 0 ? texel / static_cast<float>(backBufferWidth) : 0.0f,
               backBufferHeight != 0 ? texel / static_cast<float>(backBufferHeight) : 0.0f);
    device.SetVertexShaderConstants(kShaderBlockPerObject, &constants, sizeof(constants), nullptr,
                                    Matrix::ONE);

    for (u32 plane = 0; plane < kPlaneCount; ++plane)
        device.SetTexture(plane, m_planes[plane], kPlaneSamplerMode);
    device.SetClientQuadGeometry(m_declaration, kUnitScreenQuad);
    device.DrawIndexed(d3d::kTriangleList, 4, 0, 2);
    device.EndRenderPhase(kVideoRenderPhase);
}
