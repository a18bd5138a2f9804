#pragma once
// The render walk under the program's renderer: a screen's tree drawn on the
// 640 x 360 back buffer of the screen-drawing fixture with a canvas of any
// size, letterboxed or pillarboxed as the screen's projection fits it, and
// elements that record what the walk hands their Render.
#include "rendercore/RenderTaskStream.h"
#include "renderer/screen/ScreenDrawingFixture.h"
#include "support/image/RgbaImage.h"
#include "ui/UIElement.h"
#include "ui/UIElementCommands.h"
#include "ui/UIFrameState.h"
#include "ui/UIScreen.h"

#include <functional>
#include <memory>
#include <vector>

namespace uiwalk
{
// Posts `work` to the render thread behind everything posted so far,
// without waiting; `work` must live until a waiting flush.
inline void PostToRenderThread(const std::function<void()>& work)
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        [](u32, RenderTaskReader& reader) { (*reader.ReadPointer<const std::function<void()>>())(); }, 0,
        RenderTaskWriter::kPointerBytes);
    writer.WritePointer(&work);
}

constexpr float kDisplayWidth = 640.0f;
constexpr float kDisplayHeight = 360.0f;

// A canvas of width x height units on the display: the fit that keeps its
// aspect ratio, and the camera the screen's projection gives it (the canvas
// origin at the top-left corner of the frustum's near plane, y downwards).
struct Canvas
{
    float width = kDisplayWidth;
    float height = kDisplayHeight;
    float fitX = 1.0f;
    float fitY = 1.0f;
    Matrix view;
    Matrix perspective;
    Matrix orthographic;

    // The normalised device point of a canvas point, shifted by an
    // alignment offset.
    float NdcX(float x, float offsetX = 0.0f) const { return (2.0f * x / width - 1.0f) * fitX + offsetX; }
    float NdcY(float y, float offsetY = 0.0f) const { return (1.0f - 2.0f * y / height) * fitY + offsetY; }
    // The back-buffer pixel (y downwards) of a normalised device point.
    static i32 PixelX(float ndcX) { return static_cast<i32>((ndcX + 1.0f) * 0.5f * kDisplayWidth); }
    static i32 PixelY(float ndcY) { return static_cast<i32>((1.0f - ndcY) * 0.5f * kDisplayHeight); }
};

inline Canvas CanvasOnDisplay(float width, float height)
{
    Canvas canvas;
    canvas.width = width;
    canvas.height = height;
    const float a = (kDisplayHeight * width) / (kDisplayWidth * height);
    canvas.fitX = a > 1.0f ? 1.0f : a;
    canvas.fitY = a > 1.0f ? 1.0f / a : 1.0f;
    const float nearZ = width;
    const float farZ = 10.0f * width;
    Matrix fit;
    fit.LoadScale(Vector(canvas.fitX, canvas.fitY, 1.0f, 1.0f));
    canvas.perspective.LoadPerspectiveOffCenterLH(-width * 0.5f, width * 0.5f, height * 0.5f, -height * 0.5f,
                                                  nearZ, farZ);
    canvas.perspective.Mul(fit, canvas.perspective);
    canvas.orthographic.LoadOrthoOffCenterLH(-width * 0.5f, width * 0.5f, height * 0.5f, -height * 0.5f,
                                             nearZ, farZ);
    canvas.orthographic.Mul(fit, canvas.orthographic);
    canvas.view.LoadTranslation(-width * 0.5f, -height * 0.5f, nearZ);
    return canvas;
}

// What one Render call was handed, with the projection in use then.
struct RenderCall
{
    int label = 0;
    Matrix anchored;
    Vector colour;
    u8 parity = 0;
    Matrix projection;
};

// A plain element that logs its Render calls (render thread; read them after
// the frame) and then draws as the base does.
class WalkProbe : public UIElement
{
public:
    WalkProbe(int label, std::vector<RenderCall>* log) : m_label(label), m_log(log) {}

    void Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity) override
    {
        if (m_log != nullptr)
            m_log->push_back({m_label, anchoredMatrix, color, parity,
                              GetVornexRenderer().GetRenderCamera().GetProjection()});
        UIElement::Render(anchoredMatrix, color, parity);
    }
    // Raises bits of the render state word (the modal bit), as SetModal
    // posts them.
    void PostRenderState(u32 bits)
    {
        RenderTaskWriter writer = BeginElementCommand(kUICommandRaiseState, sizeof(u32));
        writer.Write(bits);
    }
    int Label() const { return m_label; }

private:
    int m_label;
    std::vector<RenderCall>* m_log;
};

class UIWalkTest : public ScreenDrawingTest
{
protected:
    void SetUp() override
    {
        m_misread = RenderTaskStream::GetMisreadTaskCount();
        ScreenDrawingTest::SetUp();
    }
    void TearDown() override
    {
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misread) << "a payload was misread";
        m_elements.clear();
        ScreenDrawingTest::TearDown();
    }

    // A probe of the screen's tree, appended to `parent`, placed at (x, y)
    // with the size (w, h).
    WalkProbe& Add(UIElement& parent, int label, float x, float y, float w, float h,
                   const Vector& colour = Vector(1.0f, 1.0f, 1.0f, 1.0f))
    {
        m_elements.push_back(std::make_unique<WalkProbe>(label, &m_calls));
        WalkProbe& probe = *m_elements.back();
        parent.AddChild(&probe);
        probe.SetPosition(x, y);
        probe.SetSize(w, h);
        probe.SetLinearColor(colour);
        probe.SetColorMode(UICOLOR_STATIC);
        return probe;
    }

    // Posts the UI camera as the screen's frame does, then draws the
    // screen's tree inside a frame of the back buffer (read into `picture`
    // when given) and takes over the hit areas it gathered.
    void DrawScreen(UIScreen& screen, const Canvas& canvas, testsupport::RgbaImage* picture = nullptr,
                    const Vector& pointer = Vector(0.0f, 0.0f, 0.0f, 1.0f))
    {
        Renderer().SetCameraMatrices(canvas.view, canvas.perspective, Matrix::ONE);
        RenderTaskStream::FlushTasks(true);
        m_calls.clear();
        DrawFrame(
            [&]
            {
                Renderer()._SetCameraMatrices(canvas.view, canvas.perspective, Matrix::ONE);
                const Time now = Time::Now();
                GetUIFrameState().Set(canvas.perspective, canvas.orthographic, now, now, now, canvas.width,
                                      canvas.height, canvas.fitX, canvas.fitY, pointer);
                screen._DrawFrame();
            },
            picture);
        screen.UpdatePointedElement(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    }

    std::vector<int> RenderedLabels() const
    {
        std::vector<int> labels;
        for (const RenderCall& call : m_calls)
            labels.push_back(call.label);
        return labels;
    }
    const RenderCall* CallOf(int label) const
    {
        for (const RenderCall& call : m_calls)
            if (call.label == label)
                return &call;
        return nullptr;
    }
    std::vector<i32> HitAreaIds(const UIScreen& screen) const
    {
        std::vector<i32> ids;
        for (i32 i = 0; i < screen.GetHitAreaCount(); ++i)
            ids.push_back(screen.GetHitArea(i).elementId);
        return ids;
    }

    std::vector<RenderCall> m_calls;
    std::vector<std::unique_ptr<WalkProbe>> m_elements;

private:
    u64 m_misread = 0;
};
} // namespace uiwalk
