#pragma once
// The fixture of device tests: a hidden OpenGL window of the back buffer's
// size and a RenderingDeviceDirectXPC started on it as the renderer starts
// it (Init, ConfigurePresentation, Reset, SetFrameConfiguration,
// CreateRenderTargets), all on the test's thread, with a frame begun on the
// back buffer. Where no OpenGL 3.3 core context can be made the test is
// skipped, saying why, as image tests are (testsupport::GlTest).
//
// Derived fixtures choose the size in their constructor:
//     class MyTest : public devicetest::DeviceTest
//     { protected: MyTest() : DeviceTest(800, 480) {} };
#include "platform/window/Window.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "support/gl/GlCore.h"
#include "support/image/RgbaImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace devicetest
{
class DeviceTest : public ::testing::Test
{
public:
    // The frame configuration of a plain `width` x `height` back buffer:
    // render size the same, reduced size half of it, no letterbox.
    static RenderingDeviceBase::FrameConfiguration MakeFrameConfiguration(u32 width, u32 height)
    {
        RenderingDeviceBase::FrameConfiguration frame;
        frame.backBufferWidth = frame.renderWidth = frame.letterboxWidth = width;
        frame.backBufferHeight = frame.renderHeight = frame.letterboxHeight = height;
        frame.reducedWidth = width >> 1;
        frame.reducedHeight = height >> 1;
        return frame;
    }

protected:
    explicit DeviceTest(u32 width = 64, u32 height = 64) : m_width(width), m_height(height) {}

    void SetUp() override
    {
        if (!m_window.Create("vx-device-test", 0, 0, static_cast<i32>(m_width), static_cast<i32>(m_height),
                             platform::WindowSurface::OpenGL))
            GTEST_SKIP() << "no OpenGL window for device tests: " << platform::DisplayError();
        if (!m_device.Init(&m_window))
            GTEST_SKIP() << "no OpenGL 3.3 core device on the test window";
        m_device.ConfigurePresentation(&m_window, m_width, m_height, false, false, 0);
        m_device.Reset(&m_window);
        m_device.SetFrameConfiguration(MakeFrameConfiguration(m_width, m_height));
        m_device.CreateRenderTargets();
        ASSERT_NE(m_device.GetBackBufferFramebuffer(), 0u) << "no back buffer";
        m_device.BeginFrame(nullptr);
    }

    void TearDown() override
    {
        DeleteQuadProgram();
        m_device.Shutdown();
        m_window.Destroy();
    }

    // The back buffer as drawn, top row first: the device's framebuffers
    // keep the picture's top in their first row, so nothing is flipped.
    testsupport::RgbaImage ReadBackBuffer() const
    {
        testsupport::RgbaImage image(m_width, m_height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_device.GetBackBufferFramebuffer());
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height), GL_RGBA,
                     GL_UNSIGNED_BYTE, image.pixels.data());
        return image;
    }

    // Fills the clip-space rectangle (x right, y up, as the renderer's
    // matrices produce it) with one colour through the current viewport,
    // with a program and vertex array of its own; blend, depth, stencil and
    // cull states are left as they are. Draws into the bound framebuffer.
    void DrawQuad(float left, float top, float right, float bottom, const float colour[4])
    {
        if (m_quadProgram == 0)
            MakeQuadProgram();
        const float corners[8] = {left, top, right, top, left, bottom, right, bottom};
        glUseProgram(m_quadProgram);
        glUniform4fv(glGetUniformLocation(m_quadProgram, "colour"), 1, colour);
        glBindVertexArray(m_quadArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_quadBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindVertexArray(0);
        glUseProgram(0);
    }

    platform::Window m_window;
    RenderingDeviceDirectXPC m_device;
    u32 m_width;
    u32 m_height;

private:
    static GLuint CompileQuadShader(GLenum kind, const char* source)
    {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint compiled = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        EXPECT_EQ(compiled, GL_TRUE) << "the test's quad shader does not compile";
        return shader;
    }

    void MakeQuadProgram()
    {
        const GLuint vertex =
            CompileQuadShader(GL_VERTEX_SHADER, "#version 330 core\n"
                                                "layout(location = 0) in vec2 corner;\n"
                                                "void main() { gl_Position = vec4(corner, 0.5, 1.0); }\n");
        const GLuint pixel = CompileQuadShader(GL_FRAGMENT_SHADER, "#version 330 core\n"
                                                                   "uniform vec4 colour;\n"
                                                                   "out vec4 result;\n"
                                                                   "void main() { result = colour; }\n");
        m_quadProgram = glCreateProgram();
        glAttachShader(m_quadProgram, vertex);
        glAttachShader(m_quadProgram, pixel);
        glLinkProgram(m_quadProgram);
        glDeleteShader(vertex);
        glDeleteShader(pixel);
        glGenVertexArrays(1, &m_quadArray);
        glGenBuffers(1, &m_quadBuffer);
    }

    void DeleteQuadProgram()
    {
        if (m_quadProgram == 0)
            return;
        glDeleteProgram(m_quadProgram);
        glDeleteVertexArrays(1, &m_quadArray);
        glDeleteBuffers(1, &m_quadBuffer);
        m_quadProgram = m_quadArray = m_quadBuffer = 0;
    }

    GLuint m_quadProgram = 0;
    GLuint m_quadArray = 0;
    GLuint m_quadBuffer = 0;
};
} // namespace devicetest
