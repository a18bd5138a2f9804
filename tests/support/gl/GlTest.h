#pragma once
// The fixture of image tests: an OpenGL 3.3 core context current on the test's
// thread for each test, and a framebuffer to draw into. Where no such context
// can be made the test is skipped, saying why; under SDL_VIDEODRIVER=offscreen
// with Mesa installed (the project's machines and CI) it always can.
#include "support/gl/GlCore.h"
#include "support/gl/GlFramebuffer.h"
#include "support/gl/HeadlessGlContext.h"

#include <gtest/gtest.h>
#include <memory>

namespace testsupport
{
class GlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_gl.Create())
            GTEST_SKIP() << "no OpenGL 3.3 core context for image tests: " << m_gl.Error();
    }

    // A `width` x `height` framebuffer, bound for drawing; the test fails
    // when it cannot be made (the returned one is then empty).
    GlFramebuffer& MakeFramebuffer(u32 width, u32 height)
    {
        m_framebuffer = std::make_unique<GlFramebuffer>();
        std::string error;
        EXPECT_TRUE(m_framebuffer->Create(width, height, error)) << error;
        return *m_framebuffer;
    }

    HeadlessGlContext m_gl;
    // Declared after the context: it goes first, while the context lives.
    std::unique_ptr<GlFramebuffer> m_framebuffer;
};
} // namespace testsupport
