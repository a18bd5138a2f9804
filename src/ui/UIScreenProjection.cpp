// The screen's canvas and how it maps onto the display each frame: the
// projections, the letterbox or pillarbox fit, the pixel snap, the frame's
// submission to the render thread, the canvas conversions and the display's
// physical resolution.
#include "reflection/config/ProjectConfig.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/thread/MainSideCamera.h"
#include "resources/Resource.h"
#include "resources/ResourceManager.h"
#include "ui/UIReferenceSize.h"
#include "ui/UIScreen.h"
#include "ui/elements/UITextBase.h"

#include <algorithm>
#include <cmath>

namespace
{
Vector g_physicalResolution{0.0f, 0.0f, 0.0f, 0.0f};

// The smallest w a projected point is divided by.
constexpr float kMinProjectedW = 0.0001f;

// How much of the window the canvas spans in canvas units, per axis: the
// UI screen size widened on the axis where the window is relatively longer.
// A window of zero size maps like one of the canvas's shape.
void FittedSpan(bool fits, u32 displayWidth, u32 displayHeight, float& spanX, float& spanY)
{
    const float uiWidth = UIScreen::GetUIScreenWidth();
    const float uiHeight = UIScreen::GetUIScreenHeight();
    spanX = uiWidth;
    spanY = uiHeight;
    if (!fits || displayWidth == 0 || displayHeight == 0 || uiHeight <= 0.0f)
        return;
    const float canvasAspect = uiWidth / uiHeight;
    const float displayAspect = static_cast<float>(displayWidth) / static_cast<float>(displayHeight);
    if (canvasAspect >= displayAspect)
        spanY = uiHeight * (canvasAspect / displayAspect);
    else
        spanX = uiWidth * (displayAspect / canvasAspect);
}

// Fonts are about to change size: every text lets go of its font here and
// on the render side, the render thread and the resource thread finish what
// they hold, and unused fonts are evicted.
void ReleaseTextFonts()
{
    for (UITextBase* text = UITextBase::GetFirstText(); text; text = text->GetNextText())
        text->ReleaseFont();
    GetVornexRenderer().FlushTasks(true);
    ResourceManager& resources = ResourceManager::Get();
    if (!resources.IsInitialised())
        return;
    resources.RequestEviction(1u << kResourceFont, 0, 0, 0);
    resources.Flush();
}
} // namespace

float UIScreen::GetUIScreenWidth()
{
    return UIReferenceSize::Width;
}

float UIScreen::GetUIScreenHeight()
{
    return UIReferenceSize::Height;
}

void UIScreen::ComputeFit(float displayWidth, float displayHeight, float canvasWidth, float canvasHeight,
                          float& fitX, float& fitY)
{
    fitX = 1.0f;
    fitY = 1.0f;
    if (!(displayWidth > 0.0f) || !(canvasHeight > 0.0f))
        return;
    // Above 1 the display is narrower than the canvas.
    const float a = (displayHeight * canvasWidth) / (displayWidth * canvasHeight);
    if (a > 1.0f)
        fitY = 1.0f / a;
    else
        fitX = a;
}

bool UIScreen::ComputeProjection(u32 displayWidth, u32 displayHeight, Matrix& view, Matrix& perspective,
                                 Matrix& orthographic, Matrix& pixelSnap, float& canvasWidth,
                                 float& canvasHeight, float& fitX, float& fitY) const
{
    // A minimised window (or a collapsed canvas) would divide by zero below;
    // the caller keeps the last projection instead.
    if (displayWidth == 0 || displayHeight == 0)
        return false;
    const float w = static_cast<float>(displayWidth);
    const float h = static_cast<float>(displayHeight);
    const float uiWidth = GetUIScreenWidth();
    const float uiHeight = GetUIScreenHeight();
    const float width = (m_usesPhysicalResolution ? w : uiWidth) * m_canvasScaleX;
    const float height = (m_usesPhysicalResolution ? h : uiHeight) * m_canvasScaleY;
    if (!(width > 0.0f) || !(height > 0.0f) || (m_fitsAspectRatio && !(uiWidth > 0.0f && uiHeight > 0.0f)))
        return false;

    const float zNear = width * g_projectConfig.m_uiScreenZNearMult;
    const float zFar = width * g_projectConfig.m_uiScreenZFarMult;
    // Bottom and top swapped against the usual order: canvas y grows down.
    perspective.LoadPerspectiveOffCenterLH(-width * 0.5f, width * 0.5f, height * 0.5f, -height * 0.5f, zNear,
                                           zFar);
    orthographic.LoadOrthoOffCenterLH(-width * 0.5f, width * 0.5f, height * 0.5f, -height * 0.5f, zNear,
                                      zFar);

    fitX = 1.0f;
    fitY = 1.0f;
    if (m_fitsAspectRatio)
    {
        ComputeFit(w, h, uiWidth, uiHeight, fitX, fitY);
        Matrix fit;
        fit.LoadScale(Vector(fitX, fitY, 1.0f, 1.0f));
        perspective.Mul(fit, perspective);
        orthographic.Mul(fit, orthographic);
    }

    // The canvas's top-left corner at the frustum's left edge on the near
    // plane: canvas z 0 shows unscaled, positive z lies farther away.
    view.LoadTranslation(-width * 0.5f, -height * 0.5f, zNear);

    // The canvas origin lands on a pixel corner. Direct3D 9 samples pixel
    // centres half a pixel off its corners and so adds half a pixel on each
    // axis; the GL device's texel-centre offset is 0, so only the fractional
    // part of the origin's pixel position is taken back.
    Vector origin(0.0f, 0.0f, 0.0f, 1.0f);
    origin.Transform(view);
    origin.Transform(perspective);
    const float invW = 1.0f / std::max(origin.w, kMinProjectedW);
    const float pixelX = (origin.x * invW * 0.5f + 0.5f) * w;
    const float pixelY = (origin.y * invW * 0.5f + 0.5f) * h;
    const float fractionX = pixelX - std::floor(pixelX);
    const float fractionY = pixelY - std::floor(pixelY);
    pixelSnap.LoadTranslation(-2.0f * fractionX / w, -2.0f * fractionY / h, 0.0f);

    canvasWidth = width;
    canvasHeight = height;
    return true;
}

void UIScreen::SubmitFrame(u32 displayWidth, u32 displayHeight, Time gameClock, Time gameplayClock,
                           const Vector& pointer)
{
    VornexRenderer& renderer = GetVornexRenderer();
    // The game camera, for the tracked elements.
    const Matrix gameView = renderer.GetViewMatrix();
    const Matrix gameProjection = renderer.GetProjectionMatrix();

    Matrix view;
    Matrix perspective;
    Matrix orthographic;
    Matrix pixelSnap;
    float width = 0.0f;
    float height = 0.0f;
    float fitX = 1.0f;
    float fitY = 1.0f;
    if (!ComputeProjection(displayWidth, displayHeight, view, perspective, orthographic, pixelSnap, width,
                           height, fitX, fitY))
        return;
    OnProjectionComputed(width, height, view, perspective, pixelSnap, fitX, fitY);

    // The UI camera is the render thread's; the main side keeps the game
    // camera, so that a screen drawn after this one (and the scene code of
    // the next frame) still reads the game's matrices.
    const MainSideCamera gameCamera = renderer.GetMainCamera();
    renderer.SetCameraMatrices(view, perspective, pixelSnap);
    renderer.SetMainCamera(gameCamera);
    GetRendererSceneData().BeginUISceneParameters();

    const Vector canvasPointer((pointer.x - 0.5f) / fitX + 0.5f, (pointer.y - 0.5f) / fitY + 0.5f, pointer.z,
                               pointer.w);
    _PostFrameState(perspective, orthographic, gameClock, gameplayClock, width, height, fitX, fitY,
                    canvasPointer);
    UpdateEntityTracking(gameView, gameProjection);
    _PostDraw();
    GetRendererSceneData().EndUISceneParameters();
}

void UIScreen::ScreenToCanvas(const Vector& position, u32 displayWidth, u32 displayHeight, Vector& out) const
{
    float spanX = 0.0f;
    float spanY = 0.0f;
    FittedSpan(m_fitsAspectRatio, displayWidth, displayHeight, spanX, spanY);
    out = Vector(spanX * position.x + (GetUIScreenWidth() - spanX) * 0.5f,
                 spanY * position.y + (GetUIScreenHeight() - spanY) * 0.5f, position.z, position.w);
}

void UIScreen::CanvasToScreen(const Vector& point, u32 displayWidth, u32 displayHeight, Vector& out) const
{
    float spanX = 0.0f;
    float spanY = 0.0f;
    FittedSpan(m_fitsAspectRatio, displayWidth, displayHeight, spanX, spanY);
    // A zero UI screen size has no window position: the origin stands in.
    out = Vector(spanX != 0.0f ? (point.x - (GetUIScreenWidth() - spanX) * 0.5f) / spanX : 0.0f,
                 spanY != 0.0f ? (point.y - (GetUIScreenHeight() - spanY) * 0.5f) / spanY : 0.0f, point.z,
                 point.w);
}

bool UIScreen::WorldToCanvas(const Vector& point, u32 displayWidth, u32 displayHeight, const Matrix& view,
                             const Matrix& projection, Vector& out) const
{
    Vector clip = point;
    clip.Transform(view);
    clip.Transform(projection);
    if (clip.w < 0.0f)
        return false;
    const float invW = 1.0f / std::max(clip.w, kMinProjectedW);
    const Vector window(clip.x * invW * 0.5f + 0.5f, 0.5f - clip.y * invW * 0.5f, 0.0f, 1.0f);
    Vector canvas;
    ScreenToCanvas(window, displayWidth, displayHeight, canvas);
    out = Vector(canvas.x, canvas.y, 0.0f, 1.0f);
    return true;
}

void UIScreen::SetPhysicalScreenResolution(i32 width, i32 height, bool reloadFonts, bool relayoutTexts)
{
    if (reloadFonts)
        ReleaseTextFonts();
    g_physicalResolution = Vector(static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f);
    if (relayoutTexts)
    {
        for (UITextBase* text = UITextBase::GetFirstText(); text; text = text->GetNextText())
            text->ReloadFont();
    }
}

const Vector& UIScreen::GetPhysicalScreenResolution()
{
    return g_physicalResolution;
}

void UIScreen::RefreshAllTexts()
{
    for (UITextBase* text = UITextBase::GetFirstText(); text; text = text->GetNextText())
        text->RefreshText();
}

void UIScreen::ReloadAllTextFonts()
{
    ReleaseTextFonts();
    for (UITextBase* text = UITextBase::GetFirstText(); text; text = text->GetNextText())
        text->ReloadFontAndText();
}
