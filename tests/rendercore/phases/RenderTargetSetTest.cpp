// The device's target set: what exists in which storage and size, the
// depth surfaces of both depth-read modes, the two format fallbacks, the
// release of a partly built set and the grown-only back-buffer depth.
#include "core/log/GameConsole.h"
#include "rendercore/RenderingTarget.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/DeviceFixture.h"
#include "rendercore/device/DeviceSwapChain.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/phases/PhaseTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace phasetest
{
namespace
{

// The number the normal target's holder must report, and also the format refused in the fallback
// test to force the first warning.
constexpr u32 kFormatA2R10G10B10 = 35;
constexpr u32 kFormatD16 = 80;
// Matched as a substring of the logged line, so the wording here must stay in step with what the
// device logs. Both warnings contain "Switching to", which the first test searches for to show
// that neither fallback ran.
const char* const kNormalWarning =
    "This GPU doesn't support D3DFMT_A2R10G10B10 render target. Switching to D3DFMT_A8R8G8B8 mode";
const char* const kDiffuseWarning = "This GPU doesn't support independent render target depth. Switching to "
                                    "D3DFMT_A8R8G8B8 mode for diffuse buffer";

// Starts at zero, so a surface that cannot be queried compares unequal to a real format or size
// instead of passing on leftover values.
struct Storage
{
    GLint internalFormat = 0;
    GLint width = 0;
    GLint height = 0;
};

// What GL holds for a target surface (texture level 0 or renderbuffer).
Storage StorageOf(const GlRenderSurface& surface)
{
    Storage storage;
    // Answers with zeros and makes no GL call: with name 0 the queries below would ask about
    // nothing.
    if (!surface.IsValid())
        return storage;
    // Renderbuffers have their own binding point and query. They do not touch the texture units,
    // so this branch has no unit to save.
    if (surface.kind == GlRenderSurface::kRenderbuffer)
    {
        glBindRenderbuffer(GL_RENDERBUFFER, surface.name);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT,
                                     &storage.internalFormat);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &storage.width);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &storage.height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        return storage;
    }
    // A cube is bound as a whole, but a level query needs one face. Positive X is the face
    // measured, so a cube row in a table says nothing about the other five.
    const bool cube = surface.kind == GlRenderSurface::kCubeFace;
    const GLenum target = cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    const GLenum level = cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X : GL_TEXTURE_2D;
    // Texture bindings belong to a unit. Working on unit 20 and then restoring the active unit
    // keeps this probe from replacing a texture the device has bound on the unit it was using.
    // Unit 20 itself is left with nothing bound for that target.
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(GL_TEXTURE0 + 20);
    glBindTexture(target, surface.name);
    glGetTexLevelParameteriv(level, 0, GL_TEXTURE_INTERNAL_FORMAT, &storage.internalFormat);
    glGetTexLevelParameteriv(level, 0, GL_TEXTURE_WIDTH, &storage.width);
    glGetTexLevelParameteriv(level, 0, GL_TEXTURE_HEIGHT, &storage.height);
    glBindTexture(target, 0);
    glActiveTexture(static_cast<GLenum>(active));
    return storage;
}

// One expected target. With exists false the remaining columns are ignored, so such rows simply
// hold zeros there.
struct TargetRow
{
    u32 id;
    bool exists;
    GLint internalFormat;
    GLint width;
    GLint height;
    // With 0 the surface must still exist in GL, but GetTargetTexture must return null, as for the
    // main depth.
    u32 format; // the holder's device format (0: no holder)
    bool srgb;
};
} // namespace

class RenderTargetSetTest : public devicetest::DeviceTest
{
protected:
    RenderTargetSetTest() : DeviceTest(64, 48) {}

    void TearDown() override
    {
        // The refusal is static, so it outlives this test's device. It is lifted here because
        // TearDown runs even when a failed ASSERT has left the test body early; otherwise the next
        // test would build its set under it.
        Device::RefuseTargetFormat(0);
        DeviceTest::TearDown();
    }

    // Builds the set for a configuration and opens a frame without a swap chain. The configuration
    // must be set first, since it decides which targets exist and in which size. Tests may call
    // this repeatedly on one device.
    void Recreate(const RenderingDeviceBase::FrameConfiguration& frame)
    {
        m_device.SetFrameConfiguration(frame);
        m_device.CreateRenderTargets();
        m_device.BeginFrame(nullptr);
    }

    // The ASSERTs leave only this helper, not the calling test: after a wrong existence or a
    // missing holder the later rows go unchecked, while the test itself carries on.
    void ExpectTargets(const std::vector<TargetRow>& rows)
    {
        for (const TargetRow& row : rows)
        {
            // Names the row by its target id in a failure message, since the expectations below
            // are the same for the whole table.
            SCOPED_TRACE(row.id);
            const GlRenderSurface surface = m_device.GetTargetSurface(row.id);
            ASSERT_EQ(surface.IsValid(), row.exists);
            if (!row.exists)
                continue;
            const Storage storage = StorageOf(surface);
            EXPECT_EQ(storage.internalFormat, row.internalFormat);
            EXPECT_EQ(storage.width, row.width);
            EXPECT_EQ(storage.height, row.height);
            RenderingTexture* texture = m_device.GetTargetTexture(row.id);
            if (row.format == 0)
            {
                EXPECT_EQ(texture, nullptr);
                continue;
            }
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->GetFormat(), row.format);
            EXPECT_EQ(texture->IsSrgb(), row.srgb);
            // Holder and surface must be two views of one GL texture. If they differed, phases
            // would draw into one object and sample another.
            EXPECT_EQ(texture->GetGlTexture(), surface.name);
        }
    }
};

TEST_F(RenderTargetSetTest, HighDynamicRangeSetWithShadowsAndTheExtraTarget)
{
    RenderingDeviceBase::FrameConfiguration frame = MakeFrameConfiguration(64, 48);
    frame.shadowMapSize = 16;
    frame.extraTarget = 1;
    // Has to exist before Recreate, because the lines checked below are logged while the targets
    // are built.
    LogCapture log;
    Recreate(frame);
    EXPECT_EQ(log.Count("createresources"), 1);
    EXPECT_FALSE(log.Contains("Switching to"));
    const u32 hdr = d3d::kFormatA16B16G16R16F;
    // Storage and sRGB flag are checked apart: the 1 x 1 shadow dummy lies in GL_SRGB8_ALPHA8 like
    // aux and light, yet its holder must report no sRGB. The screen depth is absent because render
    // size and back buffer are both 64 x 48, so the main depth fits both. The back-buffer depth is
    // not part of the created set; a later test gets it by beginning phase 14.
    ExpectTargets({
        {Device::kTargetDepthTexture, true, GL_DEPTH24_STENCIL8, 64, 48, d3d::kFormatIntz, false},
        {Device::kTargetMainDepth, true, GL_DEPTH24_STENCIL8, 64, 48, 0, false},
        {Device::kTargetDepthColour, false, 0, 0, 0, 0, false},
        {Device::kTargetScreenDepth, false, 0, 0, 0, 0, false},
        {Device::kTargetNormal, true, GL_RGB10_A2, 64, 48, kFormatA2R10G10B10, false},
        {Device::kTargetDiffuse, true, GL_RGBA16F, 64, 48, hdr, false},
        {Device::kTargetAux, true, GL_SRGB8_ALPHA8, 64, 48, d3d::kFormatA8R8G8B8, true},
        {Device::kTargetLight, true, GL_SRGB8_ALPHA8, 64, 48, d3d::kFormatA8R8G8B8, true},
        {Device::kTargetReduced0, true, GL_RGBA16F, 32, 24, hdr, false},
        {Device::kTargetReduced1, true, GL_RGBA16F, 32, 24, hdr, false},
        {Device::kTargetShadowMap, true, GL_DEPTH_COMPONENT16, 16, 16, kFormatD16, false},
        {Device::kTargetShadowDummy, true, GL_SRGB8_ALPHA8, 1, 1, d3d::kFormatA8R8G8B8, false},
        {Device::kTargetSceneColour, true, GL_RGBA16F, 64, 48, hdr, false},
        {Device::kTargetExtra, true, GL_RGBA16F, 64, 48, hdr, false},
        {Device::kTargetAmbientCube, true, GL_SRGB8_ALPHA8, 64, 64, d3d::kFormatA8R8G8B8, true},
        {Device::kTargetBackBufferDepth, false, 0, 0, 0, 0, false},
    });
    EXPECT_TRUE(m_device.GetTargetTexture(Device::kTargetAmbientCube)->IsCube());
    // The pair handed out here must be the same GL surfaces as the two reduced targets looked up
    // by id, not copies of them.
    RenderingTarget* const* reduced = m_device.GetReducedTargets();
    ASSERT_NE(reduced, nullptr);
    ASSERT_NE(reduced[0], nullptr);
    EXPECT_EQ(reduced[0]->GetSurface(), m_device.GetTargetSurface(Device::kTargetReduced0).name);
    EXPECT_EQ(reduced[1]->GetSurface(), m_device.GetTargetSurface(Device::kTargetReduced1).name);
}

TEST_F(RenderTargetSetTest, LowDynamicRangeSetAtASmallerRenderSize)
{
    // No shadow map, no extra target; the render size differs from the
    // back buffer, which then gets a depth surface of its own.
    RenderingDeviceBase::FrameConfiguration frame = MakeFrameConfiguration(64, 48);
    // Turns the scene colour and the reduced targets to 8-bit sRGB. The diffuse target stays
    // GL_RGBA16F, as the table below shows.
    frame.lowDynamicRange = 1;
    frame.renderWidth = 40;
    frame.renderHeight = 30;
    Recreate(frame);
    const u32 ldr = d3d::kFormatA8R8G8B8;
    // Two sizes are at work. Diffuse and scene colour follow the 40 x 30 render size, while the
    // reduced targets are half the back buffer: 64 / 2 = 32 and 48 / 2 = 24, not 20 x 15. The
    // screen depth has the full 64 x 48.
    ExpectTargets({
        {Device::kTargetScreenDepth, true, GL_DEPTH24_STENCIL8, 64, 48, 0, false},
        {Device::kTargetDiffuse, true, GL_RGBA16F, 40, 30, d3d::kFormatA16B16G16R16F, false},
        {Device::kTargetReduced0, true, GL_SRGB8_ALPHA8, 32, 24, ldr, true},
        {Device::kTargetShadowMap, false, 0, 0, 0, 0, false},
        {Device::kTargetShadowDummy, false, 0, 0, 0, 0, false},
        {Device::kTargetSceneColour, true, GL_SRGB8_ALPHA8, 40, 30, ldr, true},
        {Device::kTargetExtra, false, 0, 0, 0, 0, false},
    });
    // Without the extra target the scene copy copies nothing.
    m_device.CopySceneRegion(0, 0, 10, 10);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderTargetSetTest, AnUnsupportedFormatFallsBackWithItsWarning)
{
    // The two fallbacks report different device formats, A8R8G8B8 for normal and A8B8G8R8 for
    // diffuse, although both end in the same GL storage. The half-float format is also used by the
    // scene colour and the reduced targets; just the diffuse target is checked here.
    const struct
    {
        u32 refused;
        u32 id;
        const char* warning;
        const char* otherWarning;
        u32 fallback;
    } cases[] = {
        {kFormatA2R10G10B10, Device::kTargetNormal, kNormalWarning, kDiffuseWarning, d3d::kFormatA8R8G8B8},
        {d3d::kFormatA16B16G16R16F, Device::kTargetDiffuse, kDiffuseWarning, kNormalWarning,
         d3d::kFormatA8B8G8R8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.warning);
        // Each refusal must replace the one before. If the first were still in force in the second
        // case, the normal warning would turn up there and fail the otherWarning check.
        Device::RefuseTargetFormat(c.refused);
        // A fresh capture for each case, so that the first case's warning is not found among the
        // second's lines.
        LogCapture log;
        Recreate(MakeFrameConfiguration(64, 48));
        EXPECT_EQ(log.Count(c.warning), 1);
        EXPECT_FALSE(log.Contains(c.otherWarning));
        // Count has shown that the warning was logged; this finds its line again to check that it
        // went to the renderer channel.
        for (const LogCapture::Line& line : log.Lines())
        {
            if (line.text.find(c.warning) != std::string::npos)
            {
                EXPECT_EQ(line.channel, kChannelRenderer);
            }
        }
        RenderingTexture* texture = m_device.GetTargetTexture(c.id);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetFormat(), c.fallback);
        EXPECT_EQ(StorageOf(m_device.GetTargetSurface(c.id)).internalFormat, GL_SRGB8_ALPHA8);
        // The fallback storage is an sRGB format, but the holder must not claim sRGB: the data
        // takes the place of a linear target.
        EXPECT_FALSE(texture->IsSrgb());
    }
}

TEST_F(RenderTargetSetTest, ReleaseIsSafeOnAPartlyBuiltSetAndTwice)
{
    // Every 8-bit target fails: aux, light, the shadow dummy and the
    // ambient cube stay null.
    RenderingDeviceBase::FrameConfiguration frame = MakeFrameConfiguration(64, 48);
    // Asks for a shadow map so that one shadow target succeeds and the other fails: the map is a
    // 16-bit depth format and is built, its 8-bit dummy is refused.
    frame.shadowMapSize = 8;
    Device::RefuseTargetFormat(d3d::kFormatA8R8G8B8);
    Recreate(frame);
    EXPECT_EQ(m_device.GetTargetTexture(Device::kTargetAux), nullptr);
    EXPECT_EQ(m_device.GetTargetTexture(Device::kTargetAmbientCube), nullptr);
    EXPECT_NE(m_device.GetTargetTexture(Device::kTargetShadowMap), nullptr);
    // Phases that bind the missing targets bind nothing there.
    m_device.BeginRenderPhase(16, nullptr, 0);
    EXPECT_FALSE(m_device.GetBoundColourSurface(0).IsValid());
    m_device.EndRenderPhase(16);
    m_device.BeginRenderPhase(22, nullptr, 2);
    EXPECT_FALSE(m_device.GetBoundColourSurface(0).IsValid());
    m_device.EndRenderPhase(22);
    m_device.ReleaseRenderTargets();
    // The second call finds a set that is already released. It holds only if the first call
    // cleared what it released; otherwise the same references would be dropped twice.
    m_device.ReleaseRenderTargets();
    for (u32 id = 0; id < Device::kDeviceTargetCount; ++id)
        EXPECT_FALSE(m_device.GetTargetSurface(id).IsValid()) << id;
    // With the refusal lifted, the same configuration must give a full set again, which shows that
    // the double release left the device usable.
    Device::RefuseTargetFormat(0);
    Recreate(frame);
    EXPECT_NE(m_device.GetTargetTexture(Device::kTargetAux), nullptr);
    // GL keeps error flags until they are read and may hold several, hence the loop. Whatever the
    // refused formats and unbound targets raised is dropped here, not checked.
    while (glGetError() != GL_NO_ERROR)
    {
    }
}

TEST_F(RenderTargetSetTest, TheBackBufferDepthOnlyGrows)
{
    DeviceSwapChain wide;
    DeviceSwapChain tall;
    ASSERT_TRUE(wide.Create(&m_window, 2560, 720));
    ASSERT_TRUE(tall.Create(&m_window, 1920, 1080));
    // Width and height grow separately. After 2560 x 720, a 1920 x 1080 back buffer raises only
    // the height and gives 2560 x 1080, a size neither swap chain has. The third frame needs just
    // 720 rows but must keep the 1080.
    const struct
    {
        DeviceSwapChain* swapChain;
        GLint width;
        GLint height;
    } frames[] = {{&wide, 2560, 720}, {&tall, 2560, 1080}, {&wide, 2560, 1080}};
    u32 previousName = 0;
    for (const auto& f : frames)
    {
        // The depth surface is looked up between the begin and end of phase 14, after that phase
        // has had the chance to create or enlarge it for this swap chain.
        m_device.BeginFrame(f.swapChain);
        m_device.BeginRenderPhase(14, nullptr, 0);
        const GlRenderSurface depth = m_device.GetTargetSurface(Device::kTargetBackBufferDepth);
        const Storage storage = StorageOf(depth);
        EXPECT_EQ(storage.width, f.width);
        EXPECT_EQ(storage.height, f.height);
        EXPECT_EQ(storage.internalFormat, GL_DEPTH24_STENCIL8);
        EXPECT_EQ(m_device.GetBackBufferDepthWidth(), static_cast<u32>(f.width));
        // Applies to the third frame alone. In the first there is no earlier surface, and the tall
        // frame has to enlarge it, so its name may change.
        if (f.swapChain == &wide && previousName != 0)
        {
            EXPECT_EQ(depth.name, previousName) << "a smaller back buffer keeps the surface";
        }
        // Updated in every frame, so the third compares with the enlarged surface of the second
        // and not with the first.
        previousName = depth.name;
        m_device.EndRenderPhase(14);
        m_device.EndFrame();
    }
    wide.Release();
    tall.Release();
}

// Runs the device as if the GPU could not read a depth surface, the mode in which linear depth
// goes to a colour target of its own.
class DepthColourTargetTest : public devicetest::DeviceTest
{
protected:
    // Set in the constructor because googletest runs SetUp after it, so the switch is on before
    // any set-up. The destructor runs after TearDown and turns the static switch off for the tests
    // that follow.
    DepthColourTargetTest() : DeviceTest(64, 48) { Device::ForceNoDepthRead(true); }
    ~DepthColourTargetTest() override { Device::ForceNoDepthRead(false); }
};

TEST_F(DepthColourTargetTest, TheGBufferBindsFourTargetsAndClearsLinearDepthToWhite)
{
    // Stops the test if the switch did not take hold, since everything below is true of this mode
    // only.
    ASSERT_EQ(m_device.GetDepthReadMode(), Device::kDepthReadNone);
    const GlRenderSurface depthColour = m_device.GetTargetSurface(Device::kTargetDepthColour);
    const GlRenderSurface mainDepth = m_device.GetTargetSurface(Device::kTargetMainDepth);
    EXPECT_EQ(StorageOf(depthColour).internalFormat, GL_R32F);
    // A renderbuffer cannot be sampled, which is why passes that read depth need the separate
    // GL_R32F target.
    EXPECT_EQ(mainDepth.kind, GlRenderSurface::kRenderbuffer);
    EXPECT_EQ(StorageOf(mainDepth).internalFormat, GL_DEPTH24_STENCIL8);
    // The depth colour target is the depth texture too, with a reference
    // for each role.
    RenderingTexture* depthTexture = m_device.GetTargetTexture(Device::kTargetDepthTexture);
    EXPECT_EQ(depthTexture, m_device.GetTargetTexture(Device::kTargetDepthColour));
    ASSERT_NE(depthTexture, nullptr);
    // One reference for each of the two ids. With a single one, releasing both roles would drop
    // the texture once too often.
    EXPECT_EQ(depthTexture->GetRefCount(), 2);

    // No channel is 0 or 255, so a cleared pixel cannot be mistaken for an untouched one. The 0.5
    // written to the depth below serves the same end.
    const Rgba marker = {40, 80, 120, 160};
    for (u32 id :
         {Device::kTargetDiffuse, Device::kTargetNormal, Device::kTargetAux, Device::kTargetDepthColour})
        FillColour(m_device.GetTargetSurface(id), marker);
    FillDepth(mainDepth, 0.5f);
    m_device.BeginRenderPhase(15, nullptr, 0);
    // The index is the colour attachment, so this order has to match the outputs of the G-buffer
    // shaders.
    const u32 order[4] = {Device::kTargetDiffuse, Device::kTargetNormal, Device::kTargetAux,
                          Device::kTargetDepthColour};
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(m_device.GetBoundColourSurface(i).name, m_device.GetTargetSurface(order[i]).name) << i;
    // The target has a red channel only. GL reads missing green and blue as 0 and missing alpha as
    // 1, so {255, 0, 0, 255} means a linear depth of 1.0, the far end.
    EXPECT_EQ(ReadColour(depthColour, 3, 3), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(ReadColour(m_device.GetTargetSurface(Device::kTargetNormal), 3, 3), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(ReadColour(m_device.GetTargetSurface(Device::kTargetAux), 3, 3), (Rgba{0, 0, 0, 0}));
    // Diffuse is bound with the others but must keep its old content: beginning the phase clears
    // normal, aux and both depths, not this one.
    EXPECT_EQ(ReadColour(m_device.GetTargetSurface(Device::kTargetDiffuse), 3, 3), marker);
    EXPECT_FLOAT_EQ(ReadDepth(mainDepth, 3, 3), 1.0f);
    m_device.EndRenderPhase(15);

    // The passes that read depth get the linear-depth target.
    m_device.BeginRenderPhase(16, nullptr, 0);
    // Unit 10 carries the depth input of this phase. In this mode it must hold the colour target,
    // as the main depth has no texture to bind.
    EXPECT_EQ(ReadUnit(10).texture, depthColour.name);
    m_device.EndRenderPhase(16);
}
} // namespace phasetest
