/*
 * Checks the ground that image tests stand on: the framebuffer's formats, exact clear colours and
 * the row order of the pixels read back. Each test makes a framebuffer through GlTest, draws with
 * clears alone, and compares ReadPixels with a picture built on the CPU at tolerance 0.
 */
#include "support/gl/GlTest.h"
#include "support/image/Goldens.h"
#include "support/image/ImageCompare.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
// Counts rows from the top, unlike GL, and makes the pixels opaque. Nothing is clipped, so the
// rectangle must lie inside the image.
void FillRect(RgbaImage& image, u32 left, u32 top, u32 width, u32 height, u8 r, u8 g, u8 b)
{
    for (u32 y = top; y < top + height; ++y)
    {
        for (u32 x = left; x < left + width; ++x)
        {
            u8* pixel = image.At(x, y);
            pixel[0] = r;
            pixel[1] = g;
            pixel[2] = b;
            pixel[3] = 255;
        }
    }
}

// Asks about the framebuffer bound at the time, so it is called after MakeFramebuffer. A query
// that GL rejects leaves the size at 0, which fails the caller's comparison.
GLint AttachmentSize(GLenum attachment, GLenum what)
{
    GLint size = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, what, &size);
    return size;
}
} // namespace

using HeadlessGl = GlTest;

TEST_F(HeadlessGl, ClearsTheFramebufferToAnExactColour)
{
    GlFramebuffer& framebuffer = MakeFramebuffer(16, 8);
    RecordProperty("gl", m_gl.Description());
    EXPECT_EQ(AttachmentSize(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE), 8);
    EXPECT_EQ(AttachmentSize(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE), 8);
    EXPECT_EQ(AttachmentSize(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE), 24);
    EXPECT_EQ(AttachmentSize(GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE), 8);

    // Multiples of 1/255 map back to whole bytes (51/255 is 0.2, and 0.2 x 255 is 51), which is
    // why the comparison can allow no tolerance.
    glClearColor(51 / 255.0f, 102 / 255.0f, 204 / 255.0f, 153 / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const ImageComparison result =
        CompareImages(framebuffer.ReadPixels(), RgbaImage(16, 8, 51, 102, 204, 153), 0, 0);
    EXPECT_TRUE(result.matches) << result.message;
}

TEST_F(HeadlessGl, ReadsBackTheTopRowFirst)
{
    GlFramebuffer& framebuffer = MakeFramebuffer(8, 6);
    // GL's rectangles count rows from the bottom.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor limits glClear to a rectangle. Later clears paint over earlier ones, so the
    // green corner must come after the red rows.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 8, 2); // the two bottom rows
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, 1, 1); // the bottom-left pixel
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(6, 5, 2, 1); // the top row's two right pixels
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    RgbaImage expected(8, 6, 0, 0, 255);
    // A GL rectangle's top row here is 6 - y - height: the red rows give 6 - 0 - 2 = 4, the green
    // pixel 6 - 0 - 1 = 5, and the white pair 6 - 5 - 1 = 0. The marks differ from corner to
    // corner, so a flip in either direction shows.
    FillRect(expected, 0, 4, 8, 2, 255, 0, 0);
    FillRect(expected, 0, 5, 1, 1, 0, 255, 0);
    FillRect(expected, 6, 0, 2, 1, 255, 255, 255);
    const RgbaImage picture = framebuffer.ReadPixels();
    const ImageComparison result = CompareImages(picture, expected, 0, 0, "scissored-clears");
    EXPECT_TRUE(result.matches) << result.message;
    // The same picture kept as a golden: the path every image test takes.
    ExpectMatchesGolden(picture, "tests/renderer/goldens/scissored-clears.png", 0);
}
