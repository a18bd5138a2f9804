// Cull modes against both windings as seen in the picture (top row first):
// clockwise is the front face, cull index 1 drops clockwise triangles and
// index 2 counter-clockwise ones.
#include "DeviceDrawSupport.h"

namespace
{
using drawtest::Bgra;
using drawtest::ColourVertex;

class DeviceCullTest : public drawtest::DeviceDrawTest
{
};

TEST_F(DeviceCullTest, EachCullIndexAgainstBothWindings)
{
    RenderingPipelineStateBase* state = MakeState(MakeShaders());
    const u32 white = Bgra(255, 255, 255, 255);
    // Top-left, top-right, bottom-left corners of the picture (clip space
    // has y up): in this order the triangle turns clockwise on screen.
    const ColourVertex corners[3] = {{-1, 1, 0.5f, white}, {1, 1, 0.5f, white}, {-1, -1, 0.5f, white}};
    const u16 clockwise[3] = {0, 1, 2};
    const u16 counterClockwise[3] = {0, 2, 1};
    struct Case
    {
        u32 cullIndex;
        bool clockwiseDrawn;
        bool counterClockwiseDrawn;
    };
    for (const Case& c : {Case{0, true, true}, Case{1, false, true}, Case{2, true, false}})
    {
        for (bool isClockwise : {true, false})
        {
            SCOPED_TRACE(::testing::Message() << "cull index " << c.cullIndex << ", "
                                              << (isClockwise ? "clockwise" : "counter-clockwise"));
            m_device.ClearFrame(0, 0, 0, 1);
            m_device.SetCullMode(c.cullIndex);
            DrawTriangles(state, corners, 3, isClockwise ? clockwise : counterClockwise, 1);
            const bool drawn = isClockwise ? c.clockwiseDrawn : c.counterClockwiseDrawn;
            const u8 expected[4] = {u8(drawn ? 255 : 0), u8(drawn ? 255 : 0), u8(drawn ? 255 : 0), 255};
            EXPECT_TRUE(drawtest::PixelNear(ReadBackBuffer(), 2, 2, expected, 0));
        }
    }
}

TEST_F(DeviceCullTest, ResetsForgetTheCachedModeAndIndicesOutsideTheTableAreIgnored)
{
    m_device.SetCullMode(2);
    m_device.SetCullMode(3);
    EXPECT_EQ(m_device.GetCachedCullMode(), 2u);
    m_device.Reset(&m_window);
    EXPECT_EQ(m_device.GetCachedCullMode(), ~0u);

    // After the reset the same index is written again, not skipped.
    RenderingPipelineStateBase* state = MakeState(MakeShaders());
    glDisable(GL_CULL_FACE);
    m_device.SetCullMode(2);
    const u32 white = Bgra(255, 255, 255, 255);
    const ColourVertex corners[3] = {{-1, 1, 0.5f, white}, {-1, -1, 0.5f, white}, {1, 1, 0.5f, white}};
    const u16 indices[3] = {0, 1, 2};
    m_device.ClearFrame(0, 0, 0, 1);
    DrawTriangles(state, corners, 3, indices, 1);
    const u8 black[4] = {0, 0, 0, 255};
    EXPECT_TRUE(drawtest::PixelNear(ReadBackBuffer(), 2, 2, black, 0));
}
} // namespace
