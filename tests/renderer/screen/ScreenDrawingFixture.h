#pragma once
// The program's renderer with the shipped shaders, a draw recorder on its
// device and a pixel camera over the 640 x 360 back buffer (x to the right,
// y downwards, as the UI draws), for the screen-drawing tests.
#include "core/math/Matrix.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/screen/RecordingDrawObserver.h"
#include "support/RunningRenderer.h"
#include "support/image/RgbaImage.h"

#include <functional>

class ScreenDrawingTest : public RendererWithShaders
{
protected:
    static constexpr i32 kWidth = 640;
    static constexpr i32 kHeight = 360;

    void SetUp() override
    {
        if (!StartRenderer("vx-screen-drawing", kWidth, kHeight) && !m_skipReason.empty())
            GTEST_SKIP() << m_skipReason;
        testsupport::RenderThreadCall install([&] { Renderer().GetDevice().SetDrawObserver(&m_recorder); });
    }
    void TearDown() override
    {
        if (Renderer().IsRunning())
            testsupport::RenderThreadCall remove([&] { Renderer().GetDevice().SetDrawObserver(nullptr); });
        StopRenderer();
    }

    // The UI's camera: pixels of the back buffer, top-left origin.
    static Matrix PixelProjection()
    {
        Matrix projection;
        projection.LoadOrthoOffCenterLH(0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight), 0.0f,
                                        0.0f, 1.0f);
        return projection;
    }

    // Runs `draw` on the render thread inside a frame on the back buffer
    // (cleared to black), with the pixel camera installed and the recorder
    // emptied first; with `picture` the back buffer is read into it before
    // the frame ends (alpha set opaque, as the window shows it).
    void DrawFrame(const std::function<void()>& draw, testsupport::RgbaImage* picture = nullptr)
    {
        testsupport::RenderThreadCall call(
            [&]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                device.BeginFrame(nullptr);
                device.BeginRenderPhase(kBackBufferPhase, nullptr, 0);
                Renderer()._SetCameraMatrices(Matrix::ONE, PixelProjection(), Matrix::ONE);
                device.SelectDepthStencilState(0, 0);
                m_recorder.Clear();
                draw();
                if (picture != nullptr)
                {
                    glBindFramebuffer(GL_READ_FRAMEBUFFER, device.GetBackBufferFramebuffer());
                    glReadBuffer(GL_COLOR_ATTACHMENT0);
                    glPixelStorei(GL_PACK_ALIGNMENT, 1);
                    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, picture->pixels.data());
                }
                device.EndRenderPhase(kBackBufferPhase);
                device.EndFrame();
            });
        if (picture != nullptr)
            for (size_t i = 3; i < picture->pixels.size(); i += 4)
                picture->pixels[i] = 255;
    }

    // The unit square scaled to w x h pixels, turned by `degrees` about its
    // centre and placed with its centre at (x, y).
    static Matrix PixelRect(float x, float y, float w, float h, float degrees = 0.0f)
    {
        Matrix scale;
        scale.LoadScale(Vector(w, h, 1.0f, 1.0f));
        Matrix centre;
        centre.LoadTranslation(-0.5f * w, -0.5f * h, 0.0f);
        Matrix turn;
        turn.LoadZRotation(degrees);
        Matrix place;
        place.LoadTranslation(x, y, 0.0f);
        Matrix m;
        m.Mul(centre, scale);
        m.Mul(turn, m);
        m.Mul(place, m);
        return m;
    }

    // A placement without scale (for the stacks, which take the size apart).
    static Matrix PixelPlacement(float x, float y, float degrees = 0.0f)
    {
        Matrix turn;
        turn.LoadZRotation(degrees);
        Matrix place;
        place.LoadTranslation(x, y, 0.0f);
        Matrix m;
        m.Mul(place, turn);
        return m;
    }

    static constexpr u32 kBackBufferPhase = 23;
    screentest::RecordingDrawObserver m_recorder;
};
