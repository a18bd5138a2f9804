// The physical effect context's drawing on the real renderer (the shipped
// "Simple" shaders, a draw recorder on the device): only editor views (pass
// flag 0x8) draw it, as the renderer's unit debug box, white when selected.
#include "core/math/BoundingBox4.h"
#include "effects/sfx/PhysicalEffectRenderingContext.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/screen/RecordingDrawObserver.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace physicaleffectdraw
{
class PhysicalEffectDraw : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        if (!StartRenderer("vx-physical-effect-draw", 64, 64))
        {
            // A failed start becomes a skip only when a reason was recorded.
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
        }
    }
    void TearDown() override { StopRenderer(); }
};

TEST_F(PhysicalEffectDraw, OnlyEditorViewsDrawTheDebugBox)
{
    struct Case
    {
        u32 Flags;
        bool Drawn;
        Vector Colour;
    };
    const Vector own(0.2f, 0.4f, 0.6f, 1.0f);
    // The 0x8 bit decides whether anything is drawn and 0x2 only picks the colour: 0xA draws
    // white, while 0x2 alone draws nothing.
    const Case cases[] = {
        {0x8, true, own},
        {0x8 | 0x2, true, Vector(1.0f, 1.0f, 1.0f, 1.0f)},
        {0x2, false, own},
        {0, false, own},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Flags);
        screentest::RecordingDrawObserver recorder;
        auto* context = new PhysicalEffectRenderingContext(1, nullptr, nullptr, 0, false);
        context->PostSetColorMultiplier(own);
        // The colour is posted, so it has to reach the context before the draw below uses it.
        Renderer().FlushTasks(true);
        testsupport::RenderThreadCall draw(
            [&]
            {
                // The observer is set around this one draw, so no other draw is counted and the
                // device keeps no pointer to the local recorder.
                Renderer().GetDevice().SetDrawObserver(&recorder);
                context->Draw(Matrix::ONE, nullptr, c.Flags, 0);
                Renderer().GetDevice().SetDrawObserver(nullptr);
            });
        context->Destroy();
        Renderer().FlushTasks(true);
        ASSERT_EQ(recorder.Draws.size(), c.Drawn ? 1u : 0u);
        if (!c.Drawn)
            continue;
        EXPECT_EQ(recorder.Draws[0].State.PrimitiveType, static_cast<u32>(d3d::kLineList));
        // A box has 12 edges, drawn as one line each.
        EXPECT_EQ(recorder.Draws[0].State.PrimitiveCount, 12u);
        ASSERT_FALSE(recorder.Constants.empty());
        Vector colour;
        // The colour starts 80 bytes into the last constants recorded, after five vectors of four
        // floats. It is copied out because a byte buffer need not be aligned for a Vector.
        std::memcpy(static_cast<void*>(&colour), recorder.Constants.back().Bytes.data() + 80, sizeof(colour));
        EXPECT_EQ(colour, c.Colour);
    }
}
} // namespace physicaleffectdraw
