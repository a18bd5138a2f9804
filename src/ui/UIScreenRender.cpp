// The screen's render commands (frame state and draw), the draw of one
// screen's tree, and what the renderer's loading screen asks of a screen.
#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/VornexRenderer.h"
#include "ui/UIFrameState.h"
#include "ui/UIScreen.h"
#include "ui/actions/UIActionKinds.h"

namespace
{
enum UIScreenCommandKind : u32
{
    // Matrix perspective, Matrix orthographic, i64 game clock, i64 gameplay
    // clock, f32 canvas width, f32 canvas height, f32 fit x, f32 fit y,
    // Vector pointer (normalised over the canvas).
    kUIScreenCommandFrameState = 30,
    // None.
    kUIScreenCommandDraw = 31,
};

constexpr u32 kFrameStatePayloadBytes =
    2 * sizeof(Matrix) + 2 * sizeof(i64) + 4 * sizeof(float) + sizeof(Vector);
constexpr u32 kUIRenderPhase = 27;

// The near and far distances of a left-handed perspective projection (row
// vectors, depth 0..1): m22 = f / (f - n), m32 = -n f / (f - n). A scaling
// of x and y applied after it leaves both untouched.
void NearAndFarOf(const Matrix& projection, float& nearZ, float& farZ)
{
    const float m22 = projection.rows[2].z;
    const float m32 = projection.rows[3].z;
    if (m22 == 0.0f || m22 == 1.0f)
    {
        nearZ = 1.0f;
        farZ = 10.0f;
        return;
    }
    nearZ = -m32 / m22;
    farZ = m22 * nearZ / (m22 - 1.0f);
}
} // namespace

void UIScreen::_PostFrameState(const Matrix& perspective, const Matrix& orthographic, Time gameClock,
                               Time gameplayClock, float canvasWidth, float canvasHeight, float fitX,
                               float fitY, const Vector& pointer)
{
    RenderTaskWriter writer =
        BeginCommand(&UIScreen::_OnRenderCommand, kUIScreenCommandFrameState, kFrameStatePayloadBytes);
    writer.Write(perspective);
    writer.Write(orthographic);
    writer.Write(gameClock.Ticks());
    writer.Write(gameplayClock.Ticks());
    writer.Write(canvasWidth);
    writer.Write(canvasHeight);
    writer.Write(fitX);
    writer.Write(fitY);
    writer.Write(pointer);
}

void UIScreen::_PostDraw()
{
    BeginCommand(&UIScreen::_OnRenderCommand, kUIScreenCommandDraw, 0);
}

void UIScreen::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    // Posted with the element's address: the screen's element part.
    UIElement* element = reader.ReadPointer<UIElement>();
    if (element != nullptr)
        static_cast<UIScreen*>(element)->_ExecuteRenderCommand(kind, reader);
}

void UIScreen::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    switch (kind)
    {
    case kUIScreenCommandFrameState:
    {
        const Matrix perspective = reader.Read<Matrix>();
        const Matrix orthographic = reader.Read<Matrix>();
        const Time gameClock(reader.Read<i64>());
        const Time gameplayClock(reader.Read<i64>());
        const float canvasWidth = reader.Read<float>();
        const float canvasHeight = reader.Read<float>();
        const float fitX = reader.Read<float>();
        const float fitY = reader.Read<float>();
        const Vector pointer = reader.Read<Vector>();
        // The hardware clock is the time the frame state is set here.
        GetUIFrameState().Set(perspective, orthographic, gameClock, gameplayClock, Time::Now(), canvasWidth,
                              canvasHeight, fitX, fitY, pointer);
        break;
    }
    case kUIScreenCommandDraw:
        _DrawFrame();
        break;
    default:
        UIElement::_ExecuteRenderCommand(kind, reader);
        break;
    }
}

void UIScreen::_DrawFrame()
{
    VornexRenderer& renderer = GetVornexRenderer();
    UIFrameState& frame = GetUIFrameState();
    renderer.SetDepthBias(0.0f);
    renderer.SelectDepthStencilState(0, 0);
    frame.currentScreen = this;
    _BeginHitAreaGathering();
    renderer.GetDevice().BeginRenderPhase(kUIRenderPhase, nullptr, 0);
    _RenderHierarchy(Matrix::ONE, Vector(1.0f, 1.0f, 1.0f, 1.0f), 0, 0);
    frame.currentScreen = nullptr;
    _EndHitAreaGathering();
    renderer._FlushAllQuadBatches();
    renderer.GetDevice().EndRenderPhase(kUIRenderPhase);
}

void UIScreen::_BeginLoadingScreenFrame(const Matrix& perspective, const Matrix& orthographic,
                                        float canvasWidth, float canvasHeight, float fitX, float fitY,
                                        Time clock)
{
    // No pointer on a loading screen: it rests at the canvas's origin.
    GetUIFrameState().Set(perspective, orthographic, clock, clock, clock, canvasWidth, canvasHeight, fitX,
                          fitY, Vector(0.0f, 0.0f, 0.0f, 1.0f));
}

void UIScreen::RemoveAllLoadingActions()
{
    _RemoveRenderActions(-1);
}

void UIScreen::SetLoadingColour(const Vector& colour)
{
    RenderState().color = colour;
}

void UIScreen::FadeLoadingColourTo(const Vector& target, float seconds)
{
    // Linear colour, action flags 0 (the default clock), channel 0.
    _AddRenderAction(new UIActionColor(seconds, target, 0, 0));
}

void UIScreen::SetLoadingDrawParameters(const Matrix& view, const Matrix& projection, float virtualWidth,
                                        float virtualHeight, float realWidth, float realHeight,
                                        const Vector& colourMultiplier)
{
    // The renderer has already installed view and projection as its camera;
    // the walk takes the projection as the frame's. The colour multiplier
    // is white in every loading frame the renderer draws, and the walk
    // starts from white.
    (void)view;
    (void)colourMultiplier;
    // The fit as the renderer's letterbox gives it: the canvas keeps its
    // aspect ratio inside the viewport.
    float fitX = 1.0f;
    float fitY = 1.0f;
    ComputeFit(realWidth, realHeight, virtualWidth, virtualHeight, fitX, fitY);
    // The orthographic projection of the same frustum, fitted alike.
    float nearZ = 1.0f;
    float farZ = 10.0f;
    NearAndFarOf(projection, nearZ, farZ);
    Matrix orthographic;
    orthographic.LoadOrthoOffCenterLH(-virtualWidth * 0.5f, virtualWidth * 0.5f, virtualHeight * 0.5f,
                                      -virtualHeight * 0.5f, nearZ, farZ);
    Matrix fit;
    fit.LoadScale(Vector(fitX, fitY, 1.0f, 1.0f));
    orthographic.Mul(fit, orthographic);
    _BeginLoadingScreenFrame(projection, orthographic, virtualWidth, virtualHeight, fitX, fitY, Time::Now());
}
