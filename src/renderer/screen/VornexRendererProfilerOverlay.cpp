// The profiler overlay's drawing on the render thread: its device objects
// (made with the pass states, released with the device objects) and the
// panels the profiler places each frame.
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/profiler/ProfilerOverlayRenderer.h"
#include "core/text/CodePage.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/passes/DeviceObjectRelease.h"
#include "renderer/screen/ProfilerTitleRow.h"
#include "resources/fonts/ResourceFont.h"

#include <algorithm>
#include <cstring>

namespace
{
// The panel buffer: the outline as a line strip from vertex 0 (six lines:
// the title divider, right, bottom, left, top, and back down to the
// divider), then the background as a two-triangle strip from vertex 7.
constexpr float kOverlayPanelVertices[VornexRenderer::kProfilerPanelVertices][3] = {
    {0, 18, 0},   {210, 18, 0}, {210, 80, 0}, {0, 80, 0}, {0, 0, 0},    {210, 0, 0},
    {210, 18, 0}, {0, 0, 0},    {210, 0, 0},  {0, 80, 0}, {210, 80, 0},
};
constexpr u32 kOverlayOutlineStart = 0;
constexpr u32 kOverlayOutlineLines = 6;
constexpr u32 kOverlayBackgroundStart = 7;
constexpr u32 kOverlayBackgroundTriangles = 2;

// The graph: vertex 2i at (i, height of sample i), vertex 2i + 1 at (i,
// -1/59), which the graph matrix below puts one pixel under the graph's
// zero line. One array, the render thread's only.
constexpr u32 kOverlayGraphSamples = ProfilerHistory::kSampleCount;
float g_overlayGraphVertices[2 * kOverlayGraphSamples][3];
constexpr float kOverlayGraphBottom = -0.016949153f;
// Graph vertex (x, y) lands on panel + (x + 1, 78 - 59 y).
constexpr float kOverlayGraphLeft = 1.0f;
constexpr float kOverlayGraphZero = 78.0f;
constexpr float kOverlayGraphScale = 59.0f;

// Managed pool, not dynamic: the buffer survives device resets.
constexpr u32 kOverlayBufferUsage = 0;
constexpr u32 kOverlayBufferPoolManaged = 1;
constexpr u32 kOverlayBlendOpaque = 0;
constexpr u32 kOverlayBlendAlpha = 1;
constexpr u8 kOverlayStateFlag = 1;
constexpr u32 kOverlayAllColourWrites = 15;
// The panels' depth-stencil entries: no depth for the background, and the
// plain entry for the lines; no culling.
constexpr u32 kOverlayBackgroundDepthMode = 2;
constexpr u32 kOverlayLinesDepthMode = 0;
constexpr u32 kOverlayCullNone = 0;

// "SimpleVertexPerDrawCall", with its model-view-projection matrix filled
// from the camera and the draw's object matrix.
struct OverlaySimpleConstants
{
    Matrix ModelViewProjection;
    Vector MappingTransform;
    Vector Color;
};
static_assert(sizeof(OverlaySimpleConstants) == 96);
constexpr u32 kOverlayAutoConstants[] = {1, 0, 0};

// The title row: between the panel's top edge (y 0) and the divider (y
// 18), one pixel clear of each; its text at most 20 pixels high.
constexpr float kOverlayTitleTop = 1.5f;
constexpr float kOverlayTitleHeight = 15.5f;
constexpr u32 kOverlayLargestTextSize = 20;
constexpr float kOverlayTextX = 2.0f;
constexpr float kOverlayStatisticsRight = 208.0f;
// Kept clear between a name and the statistics.
constexpr float kOverlayNameGap = 4.0f;
constexpr i32 kOverlayNameUnits = 128;
constexpr u32 kOverlayTextBlend = 1;

Matrix OverlayPanelMatrix(const ProfilerPanel& panel)
{
    Matrix matrix;
    matrix.LoadTranslation(panel.X, panel.Y, 0.0f);
    return matrix;
}

Matrix OverlayGraphMatrix(const ProfilerPanel& panel)
{
    Matrix matrix = Matrix::ONE;
    matrix.rows[1] = Vector(0.0f, -kOverlayGraphScale, 0.0f, 0.0f);
    matrix.rows[3] = Vector(panel.X + kOverlayGraphLeft, panel.Y + kOverlayGraphZero, 0.0f, 1.0f);
    return matrix;
}

Matrix OverlayTextMatrix(float x, float y)
{
    Matrix matrix;
    matrix.LoadTranslation(x, y, 0.0f);
    return matrix;
}
} // namespace

void VornexRenderer::_CreateProfilerOverlayStates()
{
    RenderingDeviceDirectXPC& device = *m_device;
    if (!device.HasDevice())
        return;
    for (u32 i = 0; i < kOverlayGraphSamples; ++i)
    {
        const float x = static_cast<float>(i);
        g_overlayGraphVertices[2 * i][0] = x;
        g_overlayGraphVertices[2 * i][1] = 0.0f;
        g_overlayGraphVertices[2 * i][2] = 0.0f;
        g_overlayGraphVertices[2 * i + 1][0] = x;
        g_overlayGraphVertices[2 * i + 1][1] = kOverlayGraphBottom;
        g_overlayGraphVertices[2 * i + 1][2] = 0.0f;
    }
    if (m_profilerPanelBuffer == nullptr)
        m_profilerPanelBuffer = CreateVertexBuffer(sizeof(kOverlayPanelVertices), kOverlayBufferUsage,
                                                   kOverlayBufferPoolManaged, kOverlayPanelVertices);
    const VertexDeclarationDesc declaration =
        PipelineStateSets::DeclarationDescription(PipelineStateSets::kDeclarationPosition);
    if (m_profilerOverlayDeclaration == nullptr)
        m_profilerOverlayDeclaration = device.GetVertexDeclaration(declaration);
    const ShaderPair& simple = GetShaderManager().GetBuiltInShader(kShaderSimple);
    if (simple.vertexObject == nullptr || simple.pixelObject == nullptr)
        return;
    const u32 blends[kProfilerOverlayStates] = {kOverlayBlendAlpha, kOverlayBlendOpaque};
    for (u32 i = 0; i < kProfilerOverlayStates; ++i)
    {
        if (m_profilerOverlayStates[i] != nullptr)
            continue;
        PipelineStateKey key;
        key.vertexShader = simple.vertexObject;
        key.pixelShader = simple.pixelObject;
        key.blendMode = blends[i];
        key.stateFlag = kOverlayStateFlag;
        key.SetColorWriteMask(kOverlayAllColourWrites);
        m_profilerOverlayStates[i] = device.GetPipelineState(key, declaration, "Simple");
    }
}

void VornexRenderer::_ReleaseProfilerOverlayStates()
{
    ReleaseDeviceBuffer(m_profilerPanelBuffer);
    ReleaseStateObject(m_profilerOverlayDeclaration);
    for (RenderingPipelineStateBase*& state : m_profilerOverlayStates)
        ReleaseStateObject(state);
}

void VornexRenderer::_DrawProfilerPanels(const ResourceFont& font, const ProfilerPanel* panels, u32 count)
{
    RenderingPipelineStateBase* background = m_profilerOverlayStates[kProfilerOverlayBackground];
    RenderingPipelineStateBase* lines = m_profilerOverlayStates[kProfilerOverlayLines];
    if (count == 0 || panels == nullptr || background == nullptr || lines == nullptr ||
        m_profilerPanelBuffer == nullptr)
        return;
    RenderingDeviceDirectXPC& device = *m_device;
    OverlaySimpleConstants constants{};

    SetDepthBias(0.0f);
    device.SelectDepthStencilState(kOverlayBackgroundDepthMode, 0);
    device.SetCullMode(kOverlayCullNone);
    device.ApplyPipelineState(background);
    device.SetMeshGeometry(m_profilerOverlayDeclaration, m_profilerPanelBuffer, nullptr, nullptr);
    constants.Color = Vector(0.0f, 0.0f, 0.0f, 0.5f);
    for (u32 p = 0; p < count; ++p)
    {
        device.SetVertexShaderConstants(kShaderBlockPerDrawCall, &constants, sizeof(constants),
                                        kOverlayAutoConstants, OverlayPanelMatrix(panels[p]));
        device.DrawPrimitives(d3d::kTriangleStrip, kOverlayBackgroundStart, kOverlayBackgroundTriangles);
    }

    device.SelectDepthStencilState(kOverlayLinesDepthMode, 0);
    device.ApplyPipelineState(lines);
    device.SetMeshGeometry(m_profilerOverlayDeclaration, m_profilerPanelBuffer, nullptr, nullptr);
    constants.Color = Vector(0.0f, 0.0f, 1.0f, 1.0f);
    for (u32 p = 0; p < count; ++p)
    {
        device.SetVertexShaderConstants(kShaderBlockPerDrawCall, &constants, sizeof(constants),
                                        kOverlayAutoConstants, OverlayPanelMatrix(panels[p]));
        device.DrawPrimitives(d3d::kLineStrip, kOverlayOutlineStart, kOverlayOutlineLines);
    }

    constants.Color = Vector(0.0f, 1.0f, 0.0f, 1.0f);
    for (u32 p = 0; p < count; ++p)
    {
        for (u32 k = 0; k < kOverlayGraphSamples; ++k)
            g_overlayGraphVertices[2 * k][1] = panels[p].Heights[k];
        device.SetClientGeometry(m_profilerOverlayDeclaration, g_overlayGraphVertices, nullptr);
        device.SetVertexShaderConstants(kShaderBlockPerDrawCall, &constants, sizeof(constants),
                                        kOverlayAutoConstants, OverlayGraphMatrix(panels[p]));
        device.DrawPrimitives(d3d::kLineList, 0, kOverlayGraphSamples);
    }

    // The title row's text, laid out from the font drawn with: its size
    // and line from the font's glyphs, so that any font stays inside the
    // row, and a name cut with an ellipsis where it would run into the
    // statistics.
    const ProfilerTitleText title =
        LayOutProfilerTitleText(font, kOverlayTitleTop, kOverlayTitleHeight, kOverlayLargestTextSize);
    const Vector white(1.0f, 1.0f, 1.0f, 1.0f);
    const Vector noOutline(0.0f, 0.0f, 0.0f, 0.0f);
    const u32 size = title.PixelSize;
    for (u32 p = 0; p < count; ++p)
    {
        const ProfilerPanel& panel = panels[p];
        const float top = panel.Y + title.OriginY;
        float statisticsLeft = kOverlayStatisticsRight;
        if (panel.Statistics[0] != '\0')
        {
            Vector extent;
            font.GetTextSize(panel.Statistics, size, extent, 0, -1, true);
            statisticsLeft = kOverlayStatisticsRight - extent.x;
            font.DrawText(panel.Statistics, size, OverlayTextMatrix(panel.X + statisticsLeft, top), white,
                          white, false, noOutline, 0, kOverlayTextBlend, 0);
        }
        unichar name[kOverlayNameUnits];
        if (panel.Name == nullptr || !ToWide(name, kOverlayNameUnits - 1, panel.Name, kCodePageUtf8))
            continue;
        name[std::min<i32>(WideLength(panel.Name, static_cast<i32>(std::strlen(panel.Name))),
                           kOverlayNameUnits - 1)] = 0;
        const float room =
            statisticsLeft - (panel.Statistics[0] != '\0' ? kOverlayNameGap : 0.0f) - kOverlayTextX;
        const ProfilerNameFit fit = FitProfilerName(font, size, name, room);
        const float left = panel.X + kOverlayTextX;
        if (fit.Characters > 0)
            font.DrawTextW(name, size, OverlayTextMatrix(left, top), white, white, false, noOutline, 0,
                           kOverlayTextBlend, 0, fit.Characters, nullptr, 0.0f, 1.0f);
        if (fit.Ellipsis != nullptr)
            font.DrawTextW(fit.Ellipsis, size, OverlayTextMatrix(left + fit.Width, top), white, white, false,
                           noOutline, 0, kOverlayTextBlend, 0, -1, nullptr, 0.0f, 1.0f);
    }
}
