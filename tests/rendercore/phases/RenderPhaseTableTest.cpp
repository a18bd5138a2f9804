// Every render phase against its row: what it binds as colour targets and
// depth, sRGB writing, the viewport, what it clears (read back from the
// attachments) and the textures with their sampler modes on every unit.
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/DeviceDrawObserver.h"
#include "rendercore/device/DeviceFixture.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/phases/PhaseTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace phasetest
{
namespace
{

constexpr u32 kWidth = 64;
constexpr u32 kHeight = 48;
// Smaller than the other targets, so phase 17's viewport of 16 by 16 can't be mistaken for one
// left over from another phase.
constexpr u32 kShadowSize = 16;
constexpr u32 kNone = 100;       // no surface at this point
constexpr u32 kBackBuffer = 101; // the frame's back buffer
// What kGiven leaves in a target through a phase's clear: 0.5 * 255 = 127.5 is cut to 127. The
// same bytes are expected with sRGB writing on, because these clears store the packed colour
// unencoded.
const Rgba kGivenBytes = {255, 127, 0, 255};
const float kGiven[4] = {1.0f, 0.5f, 0.0f, 1.0f};

// What a colour attachment should hold once the phase has begun; Expected turns each value into
// bytes. kKept means the phase clears nothing there, so the marker survives.
enum After : u8
{
    kKept,
    kGivenColour,
    kBlack,
    kWhite,
};

// One texture unit's expected content. The table uses sampler mode 3 for clamped without linear
// magnification, 4 for linear without clamping, and 7 for both clamped and linear.
struct Binding
{
    u32 stage;
    u32 target;
    u32 samplerMode;
};

// One phase's expectations, checked between its BeginRenderPhase and its EndRenderPhase. The rows
// are brace-initialised by position, so a field added or moved here has to be matched in each row
// of PhaseRows.
struct PhaseRow
{
    const char* name;
    u32 opener; // a phase begun (and left open) first, 0 for none
    u32 phase;
    // Passed as the last argument of BeginRenderPhase; in the row for phase 22 it picks the cube
    // face.
    u32 argument;
    // Target ids by colour slot. kNone demands an empty slot, so a target left over from an
    // earlier phase fails the row.
    u32 colour[4];
    After colourAfter[4];
    u32 depth;
    float depthAfter; // ignored without depth
    int srgb;         // -1: left as it was
    // A negative first value means the phase must leave the viewport as it was.
    std::array<GLint, 4> viewport;
    // The full list: a unit not named here must have no texture bound.
    std::vector<Binding> textures;
};

const std::array<GLint, 4> kRenderViewport = {0, 0, 64, 48};
// Half the render size each way: 64 / 2 = 32 and 48 / 2 = 24.
const std::array<GLint, 4> kReducedViewport = {0, 0, 32, 24};

// The units phases 1 and 2 share. Aux joins on unit 1 when unit 0 holds the diffuse target; the
// order of the list has no effect, since the test looks bindings up by stage.
std::vector<Binding> CompositionBindings(u32 stage0)
{
    std::vector<Binding> bindings = {{0, stage0, 7},
                                     {5, Device::kTargetAmbientCube, 4},
                                     {6, Device::kTargetLight, 7},
                                     {9, Device::kTargetExtra, 7},
                                     {10, Device::kTargetDepthTexture, 3},
                                     {11, Device::kTargetShadowDummy, 3},
                                     {12, Device::kTargetShadowMap, 7}};
    if (stage0 == Device::kTargetDiffuse)
        bindings.push_back({1, Device::kTargetAux, 7});
    return bindings;
}

std::vector<PhaseRow> PhaseRows()
{
    const u32 n = kNone;
    const After k = kKept;
    // Neighbouring rows often differ in one point. Phases 1 and 2 bind the same surfaces, but 1
    // leaves the depth at the marker's 0.5 while 2 clears it to 1.0. Phase 27 appears twice
    // because the depth it clears depends on the phase it runs inside, which the opener sets.
    // Phases 4, 5, 9 and 10 are covered in PostProcessPhaseTest.cpp.
    return {
        {"1 composition",
         0,
         1,
         0,
         {Device::kTargetSceneColour, n, n, n},
         {kGivenColour, k, k, k},
         Device::kTargetMainDepth,
         kMarkerDepth,
         0,
         kRenderViewport,
         CompositionBindings(Device::kTargetDiffuse)},
        {"2 composition with depth",
         0,
         2,
         0,
         {Device::kTargetSceneColour, n, n, n},
         {kGivenColour, k, k, k},
         Device::kTargetMainDepth,
         1.0f,
         0,
         kRenderViewport,
         CompositionBindings(Device::kTargetDiffuse)},
        {"6 glow source",
         0,
         6,
         0,
         {Device::kTargetReduced0, n, n, n},
         {k, k, k, k},
         n,
         0.0f,
         0,
         kReducedViewport,
         {{0, Device::kTargetSceneColour, 7}}},
        {"7 blur one way",
         0,
         7,
         0,
         {Device::kTargetReduced1, n, n, n},
         {k, k, k, k},
         n,
         0.0f,
         0,
         kReducedViewport,
         {{0, Device::kTargetReduced0, 7}}},
        {"8 blur the other way",
         0,
         8,
         0,
         {Device::kTargetReduced0, n, n, n},
         {k, k, k, k},
         n,
         0.0f,
         0,
         kReducedViewport,
         {{0, Device::kTargetReduced1, 7}}},
        {"11 quads into light",
         0,
         11,
         0,
         {Device::kTargetLight, n, n, n},
         {kWhite, k, k, k},
         Device::kTargetMainDepth,
         1.0f,
         1,
         kRenderViewport,
         {}},
        {"12 outline from stencil",
         0,
         12,
         0,
         {Device::kTargetLight, n, n, n},
         {kBlack, k, k, k},
         Device::kTargetMainDepth,
         kMarkerDepth,
         1,
         kRenderViewport,
         {}},
        {"13 outline",
         0,
         13,
         0,
         {Device::kTargetNormal, n, n, n},
         {kBlack, k, k, k},
         n,
         0.0f,
         0,
         kRenderViewport,
         {{0, Device::kTargetLight, 7}}},
        {"14 back buffer",
         0,
         14,
         0,
         {kBackBuffer, n, n, n},
         {kGivenColour, k, k, k},
         Device::kTargetBackBufferDepth,
         1.0f,
         1,
         kRenderViewport,
         {}},
        {"15 G-buffer",
         0,
         15,
         0,
         {Device::kTargetDiffuse, Device::kTargetNormal, Device::kTargetAux, n},
         {k, kBlack, kBlack, k},
         Device::kTargetMainDepth,
         1.0f,
         -1,
         kRenderViewport,
         {}},
        {"16 lighting",
         0,
         16,
         0,
         {Device::kTargetLight, n, n, n},
         {kBlack, k, k, k},
         Device::kTargetMainDepth,
         kMarkerDepth,
         1,
         kRenderViewport,
         {{5, Device::kTargetAmbientCube, 4},
          {6, Device::kTargetNormal, 3},
          {10, Device::kTargetDepthTexture, 3},
          {12, Device::kTargetShadowMap, 7}}},
        {"17 shadow map, depth only",
         0,
         17,
         0,
         {n, n, n, n},
         {k, k, k, k},
         Device::kTargetShadowMap,
         1.0f,
         -1,
         {0, 0, 16, 16},
         {}},
        {"19 occlusion preparation",
         0,
         19,
         0,
         {Device::kTargetSceneColour, n, n, n},
         {k, k, k, k},
         n,
         0.0f,
         0,
         kRenderViewport,
         {{0, Device::kTargetNormal, 3}, {10, Device::kTargetDepthTexture, 3}}},
        {"20 occlusion blur one way",
         0,
         20,
         0,
         {Device::kTargetExtra, n, n, n},
         {k, k, k, k},
         n,
         0.0f,
         0,
         kRenderViewport,
         {{0, Device::kTargetSceneColour, 3},
          {1, Device::kTargetLight, 3},
          {10, Device::kTargetDepthTexture, 3}}},
        {"21 occlusion blur the other way",
         0,
         21,
         0,
         {Device::kTargetLight, n, n, n},
         {k, k, k, k},
         n,
         0.0f,
         1,
         kRenderViewport,
         {{0, Device::kTargetExtra, 3}, {10, Device::kTargetDepthTexture, 3}}},
        {"22 ambient cube face 3",
         0,
         22,
         3,
         {Device::kTargetAmbientCube, n, n, n},
         {kGivenColour, k, k, k},
         n,
         0.0f,
         1,
         {0, 0, 64, 64},
         {}},
        {"23 loading screen",
         0,
         23,
         0,
         {kBackBuffer, n, n, n},
         {kBlack, k, k, k},
         Device::kTargetMainDepth,
         1.0f,
         1,
         kRenderViewport,
         {}},
        {"24 video",
         0,
         24,
         0,
         {kBackBuffer, n, n, n},
         {kBlack, k, k, k},
         Device::kTargetMainDepth,
         kMarkerDepth,
         0,
         kRenderViewport,
         {}},
        {"25 blur widget keeps the targets",
         14,
         25,
         0,
         {kBackBuffer, n, n, n},
         {k, k, k, k},
         Device::kTargetBackBufferDepth,
         kMarkerDepth,
         0,
         kRenderViewport,
         {}},
        {"26 field-of-vision blur",
         1,
         26,
         0,
         {Device::kTargetReduced0, n, n, n},
         {k, k, k, k},
         n,
         0.0f,
         0,
         kReducedViewport,
         {{0, Device::kTargetSceneColour, 7}}},
        {"27 inside phase 14: back-buffer depth",
         14,
         27,
         0,
         {kBackBuffer, n, n, n},
         {k, k, k, k},
         Device::kTargetBackBufferDepth,
         1.0f,
         1,
         kRenderViewport,
         {}},
        {"27 elsewhere: the main depth",
         1,
         27,
         0,
         {Device::kTargetSceneColour, n, n, n},
         {k, k, k, k},
         Device::kTargetMainDepth,
         1.0f,
         0,
         kRenderViewport,
         {}},
        {"3 binds nothing", 0, 3, 0, {n, n, n, n}, {k, k, k, k}, n, 0.0f, -1, {-1, -1, -1, -1}, {}},
    };
}
} // namespace

// Runs the device with a small shadow map and the extra target switched on, which the rows for
// phases 1, 2, 17, 20 and 21 depend on. Its helpers translate the table's ids and After values
// into surfaces and bytes.
class RenderPhaseTableTest : public devicetest::DeviceTest
{
protected:
    RenderPhaseTableTest() : DeviceTest(kWidth, kHeight) {}

    void SetUp() override
    {
        DeviceTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the device is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        RenderingDeviceBase::FrameConfiguration frame = MakeFrameConfiguration(kWidth, kHeight);
        frame.shadowMapSize = kShadowSize;
        frame.extraTarget = 1;
        // Keep this order: the configuration is set, then the targets are created under it, then
        // the frame begins.
        m_device.SetFrameConfiguration(frame);
        m_device.CreateRenderTargets();
        m_device.BeginFrame(nullptr);
    }

    // kNone yields a default surface, whose name and face are compared with those of an empty
    // slot.
    GlRenderSurface SurfaceOf(u32 id) const
    {
        if (id == kBackBuffer)
            return m_device.GetBackBufferSurface();
        return id == kNone ? GlRenderSurface() : m_device.GetTargetSurface(id);
    }

    // Every colour target and depth surface back to the markers.
    void FillMarkers()
    {
        for (u32 id = 0; id < Device::kDeviceTargetCount; ++id)
        {
            // A copy, so the face can be changed below without touching the device's own record.
            GlRenderSurface surface = m_device.GetTargetSurface(id);
            if (surface.aspect == GlRenderSurface::kColour)
            {
                // All six faces are marked, so a phase that clears the cube has a known content to
                // replace whichever face it binds.
                for (u8 face = 0; face < (surface.kind == GlRenderSurface::kCubeFace ? 6 : 1); ++face)
                {
                    surface.face = face;
                    FillColour(surface, kMarker);
                }
            }
            else
            {
                // Everything that isn't colour is filled as depth. Either fill returns without
                // drawing when the surface is invalid, so a target that has none needs no test
                // here.
                FillDepth(surface, kMarkerDepth);
            }
        }
        FillColour(m_device.GetBackBufferSurface(), kMarker);
    }

    // Black has alpha 0 and white has alpha 255, so the alpha channel is checked along with the
    // rest.
    Rgba Expected(After after) const
    {
        switch (after)
        {
        case kGivenColour:
            return kGivenBytes;
        case kBlack:
            return {0, 0, 0, 0};
        case kWhite:
            return {255, 255, 255, 255};
        // Covers kKept.
        default:
            return kMarker;
        }
    }
};

// For each row: begin the opener if there is one, mark the surfaces, begin the phase, compare
// bindings, contents, viewport and units, then end the phases innermost first. EXPECT is used
// inside the loop, so one wrong row does not hide the next, and SCOPED_TRACE names the row that
// failed.
TEST_F(RenderPhaseTableTest, EachPhaseBindsClearsAndSamplesAsItsRowSays)
{
    // The table is written for this depth read mode. ASSERT ends the test at once under another
    // one, instead of letting row after row fail.
    ASSERT_EQ(m_device.GetDepthReadMode(), Device::kDepthReadIntz);
    for (const PhaseRow& row : PhaseRows())
    {
        SCOPED_TRACE(row.name);
        // The opener comes before the markers so that its own clears are painted over. In row 25
        // phase 14 clears the back buffer and its depth first, yet both must read as markers,
        // which shows that 25 itself clears nothing.
        if (row.opener != 0)
            m_device.BeginRenderPhase(row.opener, kGiven, 0);
        FillMarkers();
        // Taken after the opener, so an unchanged viewport is measured against what the phase
        // actually found.
        const std::array<GLint, 4> viewportBefore = ReadViewport();
        m_device.BeginRenderPhase(row.phase, kGiven, row.argument);

        for (u32 i = 0; i < 4; ++i)
        {
            GlRenderSurface expected = SurfaceOf(row.colour[i]);
            // The cube target is one id with six faces, so the expected face comes from the row's
            // argument, 3 in the table.
            if (row.phase == 22 && i == 0)
                expected.face = static_cast<u8>(row.argument);
            const GlRenderSurface& bound = m_device.GetBoundColourSurface(i);
            if (row.phase == 3)
                continue; // 3 leaves whatever the last phase bound
            EXPECT_EQ(bound.name, expected.name) << "colour target " << i;
            EXPECT_EQ(bound.face, expected.face) << "colour target " << i;
            if (expected.IsValid())
            {
                // The sample at (64 / 4, 48 / 4) = (16, 12) lies inside the 32 by 24 reduced
                // targets as well as the full-size ones. It is read through the bound surface, so
                // for the cube it comes from the bound face.
                EXPECT_TRUE(
                    NearlyEqual(ReadColour(bound, kWidth / 4, kHeight / 4), Expected(row.colourAfter[i])))
                    << "colour target " << i;
            }
        }
        if (row.phase != 3)
        {
            const GlRenderSurface expectedDepth = SurfaceOf(row.depth);
            EXPECT_EQ(m_device.GetBoundDepthSurface().name, expectedDepth.name);
            if (expectedDepth.IsValid())
            {
                // Pixel (2, 2) also fits the 16 by 16 shadow map, where the colour sample's column
                // 16 would fall outside.
                EXPECT_FLOAT_EQ(ReadDepth(expectedDepth, 2, 2), row.depthAfter);
            }
        }
        if (row.srgb >= 0)
        {
            // The device's record and GL's real switch are checked separately, because the two
            // could drift apart.
            EXPECT_EQ(m_device.IsSrgbWriteEnabled(), row.srgb != 0);
            EXPECT_EQ(glIsEnabled(GL_FRAMEBUFFER_SRGB), row.srgb != 0 ? GL_TRUE : GL_FALSE);
        }
        // Just the row for phase 3 has a negative viewport; the others must match exactly.
        EXPECT_EQ(ReadViewport(), row.viewport[0] < 0 ? viewportBefore : row.viewport);

        // Walks all the stages and not just the listed ones, so a texture left bound by an earlier
        // phase is caught.
        for (u32 unit = 0; unit < RenderingDeviceBase::kTextureStages; ++unit)
        {
            const UnitState state = ReadUnit(unit);
            u32 expectedTexture = 0;
            u32 mode = 0;
            for (const Binding& binding : row.textures)
            {
                if (binding.stage == unit)
                {
                    expectedTexture = m_device.GetTargetTexture(binding.target)->GetGlTexture();
                    mode = binding.samplerMode;
                }
            }
            EXPECT_EQ(state.texture, expectedTexture) << "unit " << unit;
            if (expectedTexture != 0)
            {
                // Clamping needs both low bits of the mode: 3 & 3 and 7 & 3 give 3, while 4 & 3
                // gives 0. Magnification is linear for all the table's modes but 3. Units without
                // a texture are skipped, as their sampler does not matter.
                EXPECT_EQ(state.clamp, (mode & 3) == 3) << "unit " << unit;
                EXPECT_EQ(state.linear, mode != 3) << "unit " << unit;
            }
        }
        // The inner phase ends before its opener, mirroring the order in which they began.
        m_device.EndRenderPhase(row.phase);
        if (row.opener != 0)
            m_device.EndRenderPhase(row.opener);
    }
    // GL keeps an error until it is asked for, so one check at the end covers the device's calls
    // and the helpers' calls in all the rows.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Checks the state left by EndRenderPhase, which the table test doesn't look at. The phases run
// one after another on the same device, so each check builds on what the previous ones left, and
// reordering them changes what is tested.
TEST_F(RenderPhaseTableTest, PhaseEndsRestoreWhatTheirRowsSay)
{
    // 26 runs inside the composition and gives it back.
    m_device.BeginRenderPhase(1, kGiven, 0);
    m_device.BeginRenderPhase(26, nullptr, 0);
    m_device.EndRenderPhase(26);
    EXPECT_EQ(m_device.GetBoundColourSurface(0).name, SurfaceOf(Device::kTargetSceneColour).name);
    EXPECT_EQ(m_device.GetBoundDepthSurface().name, SurfaceOf(Device::kTargetMainDepth).name);
    // Ending 26 is not a plain undo: the table has phase 1 begin with sRGB writing off, yet it is
    // on here, and it goes off when phase 1 ends.
    EXPECT_EQ(glIsEnabled(GL_FRAMEBUFFER_SRGB), GL_TRUE);
    EXPECT_EQ(ReadViewport(), kRenderViewport);
    // Unit 0 now holds reduced 0, which phase 26 drew into, in place of the diffuse target phase 1
    // had bound there. Unit 12 has the composition's shadow map again.
    EXPECT_EQ(ReadUnit(0).texture, m_device.GetTargetTexture(Device::kTargetReduced0)->GetGlTexture());
    EXPECT_EQ(ReadUnit(12).texture, m_device.GetTargetTexture(Device::kTargetShadowMap)->GetGlTexture());
    m_device.EndRenderPhase(1);
    EXPECT_EQ(glIsEnabled(GL_FRAMEBUFFER_SRGB), GL_FALSE);

    // 15 leaves colour target 0 only; 17 takes its depth away; 14 and 24
    // switch sRGB writing off and on.
    m_device.BeginRenderPhase(15, nullptr, 0);
    m_device.EndRenderPhase(15);
    EXPECT_EQ(m_device.GetBoundColourSurface(0).name, SurfaceOf(Device::kTargetDiffuse).name);
    // Slots 1 and 2 held the normal and aux targets during the phase; slot 3 was empty then and
    // must still be.
    for (u32 i = 1; i < 4; ++i)
        EXPECT_FALSE(m_device.GetBoundColourSurface(i).IsValid()) << i;
    m_device.BeginRenderPhase(17, nullptr, 0);
    m_device.EndRenderPhase(17);
    EXPECT_FALSE(m_device.GetBoundDepthSurface().IsValid());
    // Phase 14 begins with sRGB writing on and 24 with it off, so after each end the switch is the
    // opposite of what the phase ran with.
    m_device.BeginRenderPhase(14, nullptr, 0);
    m_device.EndRenderPhase(14);
    EXPECT_EQ(glIsEnabled(GL_FRAMEBUFFER_SRGB), GL_FALSE);
    m_device.BeginRenderPhase(24, nullptr, 0);
    m_device.EndRenderPhase(24);
    EXPECT_EQ(glIsEnabled(GL_FRAMEBUFFER_SRGB), GL_TRUE);
}

TEST_F(RenderPhaseTableTest, SrgbWritingEncodesOnlyWherePhasesTurnItOn)
{
    // Half intensity drawn into the light target or the back buffer (sRGB
    // writing on) is stored encoded; into the normal target (off) as it is.
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    // Linear 0.5 encodes to about 0.735, and 0.735 * 255 rounds to 188. Stored without encoding it
    // is 0.5 * 255 = 127.5, so about 128.
    const struct
    {
        u32 phase;
        u32 target;
        u8 stored;
    } cases[] = {{16, Device::kTargetLight, 188}, {14, kBackBuffer, 188}, {13, Device::kTargetNormal, 128}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.phase);
        m_device.BeginRenderPhase(c.phase, nullptr, 0);
        // Drawn after the phase begins, since beginning these phases clears the target, and it
        // covers the whole viewport, so pixel (5, 5) is inside.
        DrawQuad(-1.0f, 1.0f, 1.0f, -1.0f, grey);
        m_device.EndRenderPhase(c.phase);
        const Rgba pixel = ReadColour(SurfaceOf(c.target), 5, 5);
        // The quad is grey, so one channel is enough. The tolerance of 2 absorbs rounding, while
        // the two expected values are 60 apart.
        EXPECT_NEAR(pixel[0], c.stored, 2);
    }
}

TEST_F(RenderPhaseTableTest, AClearCoversTheViewportOnlyAndStoresThePackedColour)
{
    // A letterboxed back buffer: phase 14's viewport is the picture between
    // the bars, and so is its clear.
    RenderingDeviceBase::FrameConfiguration frame = MakeFrameConfiguration(kWidth, kHeight);
    // Makes the picture 48 wide with a bar of 8 on either side, so columns 8 to 55 belong to the
    // picture.
    frame.letterboxOn = 1;
    frame.letterboxAmount = 1.0f;
    frame.letterboxX = 8;
    frame.letterboxWidth = 48;
    frame.renderWidth = 48;
    m_device.SetFrameConfiguration(frame);
    m_device.CreateRenderTargets();
    m_device.BeginFrame(nullptr);
    // Marks the bars too, so a clear that spilled past the viewport would show.
    FillColour(m_device.GetBackBufferSurface(), kMarker);
    // This box covers columns 0 to 3, wholly inside the left bar. Had the phase's clear kept to
    // it, column 8 would still hold the marker.
    m_device.SetScissorTest(true);
    m_device.SetScissorRect(0, 0, 4, 4);
    m_device.BeginRenderPhase(14, kGiven, 0);
    EXPECT_EQ(ReadViewport(), (std::array<GLint, 4>{8, 0, 48, 48}));
    const GlRenderSurface back = m_device.GetBackBufferSurface();
    // Columns 7 and 56 are the nearest ones outside the picture, 8 and 55 the outermost inside.
    // The match is exact: green is 127, where a half-intensity quad drawn with sRGB writing on
    // would give about 188.
    EXPECT_EQ(ReadColour(back, 7, 10), kMarker);
    EXPECT_EQ(ReadColour(back, 8, 10), kGivenBytes);
    EXPECT_EQ(ReadColour(back, 55, 47), kGivenBytes);
    EXPECT_EQ(ReadColour(back, 56, 10), kMarker);
    // The caller's scissor is back as it was.
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    // The box's third value is its width; 48 here would mean the clear had left the picture's own
    // box behind.
    EXPECT_EQ(box[2], 4);
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_TRUE);
    m_device.EndRenderPhase(14);
}

namespace
{
// The clears a device reports to its draw observer.
class ClearRecorder final : public DeviceDrawObserver
{
public:
    // One reported clear, without the stencil value, which OnClear checks itself.
    struct Clear
    {
        u32 flags;
        u32 colour;
        float depth;
        bool viewportOnly;
        // Lets whole vectors be compared with ==, which also checks the number and order of the
        // clears. The depth is compared exactly, which suits the 1.0 expected here.
        bool operator==(const Clear&) const = default;
    };
    void OnDraw(const DeviceDrawRecord&) override {}
    void OnClear(u32 flags, u32 colour, float depth, u8 stencil, bool viewportOnly) override
    {
        EXPECT_EQ(stencil, 0);
        clears.push_back({flags, colour, depth, viewportOnly});
    }
    // Grows until the test empties it, so it has to be cleared before each phase that is to be
    // judged alone.
    std::vector<Clear> clears;
};
} // namespace

// Every clear reaches the draw observer before it is made, with what it
// clears, the packed colour and whether only the viewport is cleared: the
// phases' clears, and the frame's whole-target clear.
TEST_F(RenderPhaseTableTest, ClearsAreReportedToTheDrawObserver)
{
    constexpr u32 kAll = Device::kClearTarget | Device::kClearZBuffer | Device::kClearStencil;
    // Alpha FF, red FF, green 7F from 0.5 * 255 = 127.5 cut down, blue 00.
    constexpr u32 kGivenPacked = 0xFFFF7F00u; // kGiven as A8R8G8B8
    struct Row
    {
        u32 phase;
        std::vector<ClearRecorder::Clear> clears;
    };
    // The colour and depth are reported even when the flags leave them out: phase 1 clears colour
    // alone but still reports depth 1.0, and 17 clears depth alone but reports colour 0. An empty
    // list means the phase must report no clear at all.
    const Row rows[] = {
        {1, {{Device::kClearTarget, kGivenPacked, 1.0f, true}}},
        {2, {{kAll, kGivenPacked, 1.0f, true}}},
        {15, {{kAll, 0x00000000u, 1.0f, true}}},
        {16, {{Device::kClearTarget, 0x00000000u, 1.0f, true}}},
        {11, {{kAll, 0xFFFFFFFFu, 1.0f, true}}},
        {17, {{Device::kClearZBuffer, 0x00000000u, 1.0f, true}}},
        {3, {}},
    };
    ClearRecorder recorder;
    // The device is given the address of a local, so the observer has to be taken off again before
    // this function returns.
    m_device.SetDrawObserver(&recorder);
    for (const Row& row : rows)
    {
        recorder.clears.clear();
        m_device.BeginRenderPhase(row.phase, kGiven, 0);
        m_device.EndRenderPhase(row.phase);
        // Compared after the phase has ended, so a clear made while ending would count as well.
        EXPECT_EQ(recorder.clears, row.clears) << "phase " << row.phase;
    }
    recorder.clears.clear();
    m_device.ClearFrame(1.0f, 0.5f, 0.0f, 1.0f);
    // ClearFrame rounds where the phases cut: 0.5 becomes 0x80 here and 0x7F in kGivenPacked. The
    // last value is false because the whole target is cleared, whatever the viewport.
    EXPECT_EQ(recorder.clears, (std::vector<ClearRecorder::Clear>{{kAll, 0xFFFF8000u, 1.0f, false}}));
    m_device.SetDrawObserver(nullptr);
}
} // namespace phasetest
