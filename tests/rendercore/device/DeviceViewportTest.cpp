// Viewports, letterboxing, scissors and the stencil setters of the device,
// checked through what GL was told and through pictures of the back buffer.
#include "rendercore/device/DeviceFixture.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "support/gl/GlCore.h"
#include "support/image/ImageCompare.h"
#include "support/image/RgbaImage.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace devicetest
{
namespace
{
const float kViewportRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};

// The picture of a `width` x `height` back buffer that is black but for the
// rectangle [left, right) x [top, bottom), rows from the top.
testsupport::RgbaImage BlackWithRectangle(u32 width, u32 height, u32 left, u32 top, u32 right, u32 bottom,
                                          const std::array<u8, 4>& colour)
{
    testsupport::RgbaImage image(width, height, 0, 0, 0, 255);
    for (u32 y = top; y < bottom; ++y)
    {
        for (u32 x = left; x < right; ++x)
        {
            u8* pixel = image.At(x, y);
            for (int c = 0; c < 4; ++c)
                pixel[c] = colour[c];
        }
    }
    return image;
}

std::array<GLint, 4> ViewportInGl()
{
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return viewport;
}

// A 160 x 90 back buffer with a letterbox 20 pixels in from each side.
RenderingDeviceBase::FrameConfiguration LetterboxedFrame(bool on)
{
    RenderingDeviceBase::FrameConfiguration frame = DeviceTest::MakeFrameConfiguration(160, 90);
    frame.letterboxOn = on ? 1 : 0;
    frame.letterboxAmount = on ? 1.0f : 0.0f;
    frame.letterboxX = 20;
    frame.letterboxY = 0;
    frame.letterboxWidth = 120;
    frame.letterboxHeight = 90;
    frame.renderWidth = 120;
    frame.renderHeight = 90;
    return frame;
}
} // namespace

class DeviceViewportTest : public DeviceTest
{
protected:
    DeviceViewportTest() : DeviceTest(160, 90) {}
};

TEST_F(DeviceViewportTest, AQuadAtTheTopLeftReadsBackAtTheTopLeft)
{
    const std::array<u8, 4> red = {255, 0, 0, 255};
    const struct
    {
        const char* name;
        bool throughViewport;
    } cases[] = {{"a viewport over the top-left quarter", true}, {"clip-space x < 0, y > 0", false}};
    for (const auto& c : cases)
    {
        m_device.ClearFrame(0.0f, 0.0f, 0.0f, 1.0f);
        if (c.throughViewport)
        {
            m_device.SetViewport(0, 0, 80, 45, 0.0f, 1.0f);
            DrawQuad(-1.0f, 1.0f, 1.0f, -1.0f, kViewportRed);
        }
        else
        {
            m_device.SetViewportSize(160, 90);
            DrawQuad(-1.0f, 1.0f, 0.0f, 0.0f, kViewportRed);
        }
        const testsupport::ImageComparison comparison = testsupport::CompareImages(
            ReadBackBuffer(), BlackWithRectangle(160, 90, 0, 0, 80, 45, red), 0, 0, "top-left");
        EXPECT_TRUE(comparison.matches) << c.name << ": " << comparison.message;
    }
}

TEST_F(DeviceViewportTest, ALetterboxedClearLeavesTheBarsBlack)
{
    m_device.SetFrameConfiguration(LetterboxedFrame(true));
    m_device.ClearFrame(0.0f, 0.0f, 0.0f, 1.0f);
    m_device.SetViewportForTarget(RenderingDeviceBase::kTargetBackBufferSize);
    // The clear of a phase over the viewport: a quad filling it.
    DrawQuad(-1.0f, 1.0f, 1.0f, -1.0f, kViewportRed);
    const testsupport::ImageComparison comparison = testsupport::CompareImages(
        ReadBackBuffer(), BlackWithRectangle(160, 90, 20, 0, 140, 90, {255, 0, 0, 255}), 0, 0, "letterbox");
    EXPECT_TRUE(comparison.matches) << comparison.message;
}

TEST_F(DeviceViewportTest, OnlyAFullBackBufferViewportIsLetterboxed)
{
    struct Case
    {
        const char* name;
        bool letterbox;
        i32 x, y;
        u32 width, height;
        std::array<GLint, 4> inGl;
    };
    const Case cases[] = {
        {"full back buffer, letterbox on", true, 0, 0, 160, 90, {20, 0, 120, 90}},
        {"full size at an offset, letterbox on", true, 4, 2, 160, 90, {24, 2, 120, 90}},
        {"smaller viewport, letterbox on", true, 10, 5, 100, 50, {10, 5, 100, 50}},
        {"width of the back buffer only", true, 0, 0, 160, 45, {0, 0, 160, 45}},
        {"full back buffer, letterbox off", false, 0, 0, 160, 90, {0, 0, 160, 90}},
    };
    for (const Case& c : cases)
    {
        m_device.SetFrameConfiguration(LetterboxedFrame(c.letterbox));
        m_device.SetViewportSize(1, 1);
        m_device.SetViewport(c.x, c.y, c.width, c.height, 0.25f, 0.75f);
        EXPECT_EQ(ViewportInGl(), c.inGl) << c.name;
        GLfloat depthRange[2] = {};
        glGetFloatv(GL_DEPTH_RANGE, depthRange);
        EXPECT_FLOAT_EQ(depthRange[0], 0.25f) << c.name;
        EXPECT_FLOAT_EQ(depthRange[1], 0.75f) << c.name;
        // Only a letterboxed viewport replaces the stored one.
        const bool shrunk = c.inGl[2] != static_cast<GLint>(c.width);
        EXPECT_EQ(m_device.GetViewportX(), shrunk ? c.inGl[0] : 0) << c.name;
        EXPECT_EQ(m_device.GetViewportWidth(), shrunk ? 120u : 1u) << c.name;
    }
}

TEST_F(DeviceViewportTest, TargetSizesAndTheirViewports)
{
    RenderingDeviceBase::FrameConfiguration frame = LetterboxedFrame(true);
    frame.reducedWidth = 80;
    frame.reducedHeight = 45;
    m_device.SetFrameConfiguration(frame);
    struct Case
    {
        u32 kind;
        u32 width, height;
        std::array<GLint, 4> viewport;
    };
    const Case cases[] = {
        {RenderingDeviceBase::kTargetRenderSize, 120, 90, {0, 0, 120, 90}},
        {RenderingDeviceBase::kTargetBackBufferSize, 160, 90, {20, 0, 120, 90}}, // the letterbox
        {RenderingDeviceBase::kTargetReducedSize, 80, 45, {0, 0, 80, 45}},
        {3, 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        u32 width = 1;
        u32 height = 1;
        m_device.GetTargetSize(c.kind, width, height);
        EXPECT_EQ(width, c.width) << "kind " << c.kind;
        EXPECT_EQ(height, c.height) << "kind " << c.kind;
        m_device.SetViewportForTarget(c.kind);
        EXPECT_EQ(ViewportInGl(), c.viewport) << "kind " << c.kind;
    }
    // SetViewportSize keeps what it set, at the origin and over all depths.
    m_device.SetViewportSize(50, 40);
    EXPECT_EQ(m_device.GetViewportX(), 0);
    EXPECT_EQ(m_device.GetViewportWidth(), 50u);
    EXPECT_EQ(m_device.GetViewportHeight(), 40u);
    EXPECT_EQ(ViewportInGl(), (std::array<GLint, 4>{0, 0, 50, 40}));
}

TEST(DeviceFrameConfiguration, AmbientOcclusionNeedsTheExtraTargetAndHighDynamicRange)
{
    struct Case
    {
        u8 wanted, extraTarget, lowDynamicRange, kept;
    };
    const Case cases[] = {{1, 1, 0, 1}, {1, 0, 0, 0}, {1, 1, 1, 0}, {0, 1, 0, 0}};
    for (const Case& c : cases)
    {
        RenderingDeviceDirectXPC device;
        RenderingDeviceBase::FrameConfiguration frame = DeviceTest::MakeFrameConfiguration(800, 480);
        frame.ambientOcclusion = c.wanted;
        frame.extraTarget = c.extraTarget;
        frame.lowDynamicRange = c.lowDynamicRange;
        frame.shadowMapSize = 1024;
        device.SetFrameConfiguration(frame);
        EXPECT_EQ(device.GetFrameConfiguration().ambientOcclusion, c.kept)
            << int(c.wanted) << int(c.extraTarget) << int(c.lowDynamicRange);
        EXPECT_EQ(device.GetFrameConfiguration().shadowMapSize, 1024u) << "the rest is copied whole";
    }
}

TEST_F(DeviceViewportTest, TheScissorRectangleKeepsItsTopLeftNumbers)
{
    m_device.ClearFrame(0.0f, 0.0f, 0.0f, 1.0f);
    m_device.SetScissorRect(10, 5, 30, 25);
    m_device.SetScissorTest(true);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The frame's own clear sets the scissor aside and leaves it on.
    m_device.SetScissorTest(false);
    testsupport::ImageComparison comparison = testsupport::CompareImages(
        ReadBackBuffer(), BlackWithRectangle(160, 90, 10, 5, 30, 25, {255, 0, 0, 255}), 0, 0, "scissor");
    EXPECT_TRUE(comparison.matches) << comparison.message;

    m_device.SetScissorTest(true);
    m_device.ClearFrame(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    m_device.SetScissorTest(false);
    comparison = testsupport::CompareImages(ReadBackBuffer(), BlackWithRectangle(160, 90, 0, 0, 0, 0, {}), 0,
                                            0, "whole clear");
    EXPECT_TRUE(comparison.matches) << comparison.message;
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(DeviceViewportTest, ClearStencilZeroesTheStencilThroughAClosedWriteMask)
{
    glStencilMask(0xFF);
    glClearStencil(0xA5);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilMaskSeparate(GL_FRONT, 0x0F);
    glStencilMaskSeparate(GL_BACK, 0x00);
    m_device.ClearStencil();

    std::vector<u8> stencil(160 * 90, 0xFF);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_device.GetBackBufferFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 160, 90, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
    EXPECT_EQ(stencil, std::vector<u8>(160 * 90, 0));
    GLint front = 0;
    GLint back = 0;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &front);
    glGetIntegerv(GL_STENCIL_BACK_WRITEMASK, &back);
    EXPECT_EQ(front, 0x0F);
    EXPECT_EQ(back, 0x00);
}

TEST_F(DeviceViewportTest, TheStencilReferenceKeepsTheStateFunctionAndReadMask)
{
    glStencilFuncSeparate(GL_FRONT, GL_EQUAL, 1, 0x0F);
    glStencilFuncSeparate(GL_BACK, GL_GREATER, 1, 0xF0);
    m_device.SetStencilRef(7);
    const struct
    {
        GLenum function, reference, readMask;
        GLint expectedFunction, expectedMask;
    } faces[] = {{GL_STENCIL_FUNC, GL_STENCIL_REF, GL_STENCIL_VALUE_MASK, GL_EQUAL, 0x0F},
                 {GL_STENCIL_BACK_FUNC, GL_STENCIL_BACK_REF, GL_STENCIL_BACK_VALUE_MASK, GL_GREATER, 0xF0}};
    for (const auto& face : faces)
    {
        GLint function = 0;
        GLint reference = 0;
        GLint readMask = 0;
        glGetIntegerv(face.function, &function);
        glGetIntegerv(face.reference, &reference);
        glGetIntegerv(face.readMask, &readMask);
        EXPECT_EQ(function, face.expectedFunction);
        EXPECT_EQ(reference, 7);
        EXPECT_EQ(readMask, face.expectedMask);
    }
}
} // namespace devicetest
