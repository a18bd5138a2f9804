// The post-processor on the real renderer with the shipped shader sources:
// after start-up every entry whose family has a source is ready to draw
// (and no such family is reported missing), the lookup textures exist with
// their widths and take the packed texels, the textured screen quad covers
// the viewport with its texture, and a Gaussian blur of the reduced target
// spreads one bright texel by the kernel, the same way in every direction
// and not past its reach.
#include "rendercore/RenderingTarget.h"
#include "support/SourcePaths.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/DeviceDrawObserver.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlSamplerUnits.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/post/GaussKernel.h"
#include "renderer/post/PostProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace postdevice
{
// The reduced targets are half the window: 48 x 32.
constexpr i32 kWindowWidth = 96;
// Half of this leaves 32 rows in the reduced targets. The single-texel blur test reads eight
// texels either way of row 13, rows 5 to 21, so a much smaller window would stop it at its size
// checks.
constexpr i32 kWindowHeight = 64;

// What the blur asks of the device: the phases it opens, its draws (with
// their position-only quads) and its per-draw constants, in order.
class BlurRecorder final : public DeviceDrawObserver
{
public:
    // A snapshot of one draw that is compared after the frame has ended. Positions and constants
    // are copied, while the state and declaration are plain pointers that are only compared and
    // never released here.
    struct Draw
    {
        RenderingPipelineStateBase* state = nullptr;
        VertexDeclarationBase* declaration = nullptr;
        std::vector<float> positions;
        Vector vertexConstants[4];
        Vector pixelConstants;
    };

    void OnRenderPhase(u32 phase, bool begin) override
    {
        // Ends are ignored, so the list holds one number per opened phase.
        if (begin)
            phases.push_back(phase);
    }
    void OnShaderConstants(bool pixelStage, u32 blockClass, const void* data, u32 sizeInBytes) override
    {
        // Uploads to other constant blocks would overwrite the values the test looks for, and a
        // null pointer leaves nothing to copy.
        if (blockClass != kShaderBlockPerDrawCall || data == nullptr)
            return;
        Vector* into = pixelStage ? &m_pixel : m_vertex;
        // The copy is cut to the space there is, one vector for the pixel stage and four for the
        // vertex stage. A shorter upload replaces only the front and leaves the rest from earlier
        // uploads.
        std::memcpy(into, data, std::min<u32>(sizeInBytes, (pixelStage ? 1u : 4u) * sizeof(Vector)));
    }
    void OnDraw(const DeviceDrawRecord& record) override
    {
        Draw draw;
        draw.state = record.PipelineState;
        draw.declaration = record.Declaration;
        if (record.ClientVertices != nullptr)
        {
            // The stride is in bytes, so four vertices of 12 bytes give 48 / 4 = 12 floats. A draw
            // without client vertices keeps an empty list, which the size check in the UI blur
            // test would catch.
            draw.positions.resize(size_t(record.VertexCount) * record.ClientVertexStride / sizeof(float));
            std::memcpy(draw.positions.data(), record.ClientVertices, draw.positions.size() * sizeof(float));
        }
        // Takes the constants as they stand at this draw. They are not cleared afterwards, so a
        // draw with no new upload records the previous ones again.
        std::copy(std::begin(m_vertex), std::end(m_vertex), draw.vertexConstants);
        draw.pixelConstants = m_pixel;
        draws.push_back(std::move(draw));
    }

    std::vector<u32> phases;
    std::vector<Draw> draws;

private:
    Vector m_vertex[4];
    Vector m_pixel;
};

class PostProcessorDeviceTest : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        if (!StartRenderer("vx-post-processor", kWindowWidth, kWindowHeight))
        {
            // Only a start that left a reason is reported as skipped.
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
        }
    }
    void TearDown() override { StopRenderer(); }

    static bool FamilyHasSource(const std::string& family)
    {
        // The expectation comes from the source directory itself, so adding or removing a family's
        // .glsl file changes what the readiness test demands without an edit here.
        return std::filesystem::exists(std::filesystem::path(testsupport::DataSourceDir()) / "common" / "Shaders" /
                                       (family + ".glsl"));
    }

    // A texture's level 0 as floats, four per texel.
    static std::vector<float> ReadTexture(const RenderingTexture* texture, u32 width, u32 height)
    {
        // Filled with -1 so that a read which writes nothing cannot pass for black texels, which
        // the blur test expects over much of its window.
        std::vector<float> texels(size_t(width) * height * 4, -1.0f);
        // glBindTexture acts on whichever unit is active, so the scratch unit is selected first.
        // These are GL calls, so the function must run on the render thread.
        GlSamplerUnits::SelectScratchUnit();
        glBindTexture(GL_TEXTURE_2D, texture->GetGlTexture());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // GL writes the whole level and knows nothing of the vector's size, so width and height
        // must be the texture's own or the write runs past the end.
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return texels;
    }
};

TEST_F(PostProcessorDeviceTest, EveryEntryWhoseFamilyHasASourceIsReady)
{
    PostProcessor& post = GetPostProcessor();
    EXPECT_TRUE(post.AreShadersLoaded());
    EXPECT_NE(post.GetPositionTextureDeclaration(), nullptr);
    EXPECT_NE(post.GetPositionDeclaration(), nullptr);
    PostShaderTableSettings settings;
    settings.glowClamping = true;
    u32 ready = 0;
    for (u32 entry = 0; entry < kPostShaderEntryCount; ++entry)
    {
        const PostShaderEntryDescription d = DescribePostShaderEntry(entry, settings);
        SCOPED_TRACE(std::to_string(entry) + " " + d.family + " '" + d.options + "'");
        const bool source = FamilyHasSource(d.family);
        // Checked both ways: an entry with a source must be ready and have a state, and one
        // without must be neither ready nor have one.
        EXPECT_EQ(post.IsEntryReady(entry), source);
        EXPECT_EQ(post.GetEntryState(entry) != nullptr, source);
        // The expectations above do not stop the loop, so the null test is needed as well before
        // the state is dereferenced below.
        if (!source || post.GetEntryState(entry) == nullptr)
            continue;
        ++ready;
        EXPECT_FALSE(m_log.Contains("Cannot load shader source " + d.family)) << m_log.All();
        const VertexDeclarationBase* declaration = d.declaration == kPostDeclarationPosition
                                                       ? post.GetPositionDeclaration()
                                                       : post.GetPositionTextureDeclaration();
        // Compares pointers: the state must hold the very declaration object the post-processor
        // hands out, not just an equal layout.
        EXPECT_EQ(post.GetEntryState(entry)->GetVertexDeclaration(), declaration);
    }
    // If no source were found and no entry were ready, the loop above would agree with itself and
    // prove nothing; this count rules that out.
    EXPECT_GE(ready, 1u) << "the blur's source at least";
    // Every family of the table is one the definitions know.
    for (u32 entry = 0; entry < kPostShaderEntryCount; ++entry)
    {
        const std::string family = DescribePostShaderEntry(entry, settings).family;
        // A different message from the one checked in the first loop, and checked for entries
        // without a source too: a family may lack its file but must not be unknown.
        EXPECT_FALSE(m_log.Contains("Cannot load shader " + family + " with options")) << family;
    }
    EXPECT_TRUE(post.IsEntryReady(kPostEntryGaussBlur));
    // The count is one past the last valid index, so an out-of-range entry must answer false.
    EXPECT_FALSE(post.IsEntryReady(kPostShaderEntryCount));

    // Released with the pass states, made again with them.
    Renderer().ReleaseDeviceObjects();
    // The queued work is flushed before the state is read, here and again after the states are
    // remade.
    Renderer().FlushTasks(true);
    EXPECT_FALSE(post.IsEntryReady(kPostEntryGaussBlur));
    EXPECT_EQ(post.GetPositionDeclaration(), nullptr);
    Renderer().CreatePassStates();
    Renderer().FlushTasks(true);
    EXPECT_TRUE(post.IsEntryReady(kPostEntryGaussBlur));
}

TEST_F(PostProcessorDeviceTest, LookupTexturesComeWithTheTargetsAndTakeThePackedTexels)
{
    PostProcessor& post = GetPostProcessor();
    // Red rises, blue falls and green stays at 0.5, so swapped channels or a reversed order would
    // change the texels. Dividing by 1023 makes entry 1023 exactly 1.
    std::vector<Vector> curve(LookupTexture::kMaxEntries);
    for (u32 i = 0; i < curve.size(); ++i)
        curve[i] =
            Vector(static_cast<float>(i) / 1023.0f, 0.5f, 1.0f - static_cast<float>(i) / 1023.0f, 1.0f);
    std::vector<u32> packed(curve.size());
    // Packed from the same curve and with the same flag as the upload below, so the comparison
    // tests what reaches the texture and not the rounding in Pack.
    LookupTexture::Pack(curve.data(), static_cast<u32>(curve.size()), true, packed.data());
    std::vector<u32> written;
    // Both flags start at the value that would fail, so they pass only if the render thread has
    // set them.
    bool dirtyBefore = false;
    bool dirtyAfter = true;
    testsupport::RenderThreadCall(
        [&]
        {
            LookupTexture& tone = post.GetToneCurve();
            LookupTexture& colour = post.GetColourLookup();
            // This leaves only the lambda. The texel list then stays empty, and the size check
            // after the call fails the test.
            if (tone.texture == nullptr || colour.texture == nullptr)
                return;
            EXPECT_EQ(tone.width, 1024u);
            EXPECT_EQ(tone.texture->width, 1024u);
            EXPECT_EQ(colour.width, 64u);
            EXPECT_EQ(colour.texture->width, 64u);
            // Must be read before the upload, which clears the flag on the tone curve.
            dirtyBefore = tone.dirty && colour.dirty;
            LookupTexture::Upload(tone, curve.data(), static_cast<u32>(curve.size()), true);
            dirtyAfter = tone.dirty;
            written.resize(1024);
            GlSamplerUnits::SelectScratchUnit();
            glBindTexture(GL_TEXTURE_2D, tone.texture->GetGlTexture());
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            // On a little-endian machine, BGRA bytes read into a u32 form 0xAARRGGBB words, so the
            // texels can be compared with the packed values directly.
            glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, written.data());
            glBindTexture(GL_TEXTURE_2D, 0);
        });
    ASSERT_EQ(written.size(), 1024u) << "no lookup textures";
    EXPECT_TRUE(dirtyBefore) << "new textures must be written before use";
    EXPECT_FALSE(dirtyAfter);
    EXPECT_EQ(written, packed);

    // A device reset makes them again, to be written again.
    Renderer().ChangeDeviceSettings(&GetWindow(), kWindowWidth, kWindowHeight, true, false);
    bool dirtyAfterReset = false;
    testsupport::RenderThreadCall(
        [&]
        {
            // The tone curve was clean after its upload, so a set flag here can only come from the
            // reset. Its texture is tested first to show that it was made again.
            dirtyAfterReset = post.GetToneCurve().texture != nullptr && post.GetToneCurve().dirty &&
                              post.GetColourLookup().dirty;
        });
    EXPECT_TRUE(dirtyAfterReset);
}

// Other drawing code's textured quad: the texture on stage 0 stretched over
// the whole viewport, its first texel on the left, untinted.
TEST_F(PostProcessorDeviceTest, ATexturedScreenQuadCoversTheViewportWithTheTexture)
{
    // Stays empty if the texture cannot be made, which the size check after the call turns into a
    // failure.
    std::vector<u8> pixels;
    testsupport::RenderThreadCall(
        [&]
        {
            RenderingDeviceDirectXPC& device = Renderer().GetDevice();
            RenderingTexture* texture = device.CreateBufferObject(2, d3d::kFormatA8R8G8B8, false);
            if (texture == nullptr)
                return;
            // Red, then blue (A8R8G8B8 words).
            const u32 texels[2] = {0xFFFF0000u, 0xFF0000FFu};
            device.UpdateBufferObject(texture, 2, texels);
            const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            device.BeginFrame(nullptr);
            // Cleared to black, which is neither of the texture's colours, so a part the quad
            // misses shows up in the samples below.
            device.BeginRenderPhase(14, black, 0);
            // Clamped, nearest texel.
            device.SetTexture(0, texture, 3);
            GetPostProcessor().DrawTexturedScreenQuad();
            pixels.resize(size_t(kWindowWidth) * kWindowHeight * 4);
            // Read while the phase is still open, straight after the quad and before anything else
            // can draw over it.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, device.GetBackBufferFramebuffer());
            glReadBuffer(GL_COLOR_ATTACHMENT0);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            // Takes the texture off the stage before it is released further down, so the stage is
            // not left pointing at it.
            device.SetTexture(0, nullptr, 0);
            device.EndRenderPhase(14);
            device.EndFrame();
            texture->Release();
        });
    ASSERT_EQ(pixels.size(), size_t(kWindowWidth) * kWindowHeight * 4) << m_log.All();
    const auto rgb = [&](i32 x, i32 y)
    {
        // GL returns rows from the bottom, which does not matter here because the picture varies
        // only from left to right.
        const u8* p = &pixels[(size_t(y) * kWindowWidth + x) * 4];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // The two texels meet at column 48. Column 46 maps to 46.5 / 96 x 2 = 0.97, still the first
    // texel, and column 50 to 1.05, the second. The rows and columns one pixel in from the border
    // show that the quad reaches the sides.
    for (i32 y : {1, kWindowHeight / 2, kWindowHeight - 2})
    {
        EXPECT_EQ(rgb(1, y), (std::vector<int>{255, 0, 0})) << y;
        EXPECT_EQ(rgb(kWindowWidth / 2 - 2, y), (std::vector<int>{255, 0, 0})) << y;
        EXPECT_EQ(rgb(kWindowWidth / 2 + 2, y), (std::vector<int>{0, 0, 255})) << y;
        EXPECT_EQ(rgb(kWindowWidth - 2, y), (std::vector<int>{0, 0, 255})) << y;
    }
}

// One bright texel in the first reduced target, blurred in place (the
// second-stage phases 7 and 8): the result is the kernel's product in the
// two directions around that texel, symmetric, and nothing reaches seven
// texels away.
TEST_F(PostProcessorDeviceTest, AGaussianBlurSpreadsABrightTexelByTheKernel)
{
    // The column and row differ, so exchanged axes would move the peak away from where the test
    // looks.
    constexpr u32 kX = 20;
    constexpr u32 kY = 13;
    constexpr float kSigma = 1.5f;
    std::vector<float> result;
    u32 width = 0;
    u32 height = 0;
    bool srgb = false;
    testsupport::RenderThreadCall(
        [&]
        {
            RenderingDeviceDirectXPC& device = Renderer().GetDevice();
            RenderingTarget* const* reduced = GetPostProcessor().GetReducedTargets();
            // The result stays empty on this path, and the check after the call reports it.
            if (reduced == nullptr || reduced[0] == nullptr || !GetPostProcessor().IsEntryReady(0))
                return;
            RenderingTexture* texture = reduced[0]->GetTexture();
            device.GetTargetSize(RenderingDeviceBase::kTargetReducedSize, width, height);
            srgb = texture->IsSrgb();
            std::vector<float> image(size_t(width) * height * 4, 0.0f);
            float* bright = &image[(size_t(kY) * width + kX) * 4];
            // 0 and 1 are the same number stored or linear, so the upload needs no encoding even
            // when the target is sRGB.
            bright[0] = bright[1] = bright[2] = bright[3] = 1.0f;
            GlSamplerUnits::SelectScratchUnit();
            glBindTexture(GL_TEXTURE_2D, texture->GetGlTexture());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height),
                            GL_RGBA, GL_FLOAT, image.data());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glBindTexture(GL_TEXTURE_2D, 0);

            device.BeginFrame(nullptr);
            // Full size at no offset, so the blur covers the whole target and the bright texel's
            // surroundings are all processed.
            const float size[2] = {1.0f, 1.0f};
            const float offset[2] = {0.0f, 0.0f};
            GetPostProcessor().GaussBlur(kSigma, 1.0f, true, size, offset);
            device.EndFrame();
            // The first target is read again after the frame, since the blur's second direction
            // ends in the texture that held the bright texel.
            result = ReadTexture(texture, width, height);
        });
    ASSERT_FALSE(result.empty()) << "no reduced targets or no blur shader\n" << m_log.All();
    // The loops below index eight texels each way, up to column 28 and row 21, so a smaller target
    // must stop the test here. On the low side they reach column 12 and row 5.
    ASSERT_GT(width, kX + 8);
    ASSERT_GT(height, kY + 8);
    const auto linear = [&](float stored)
    {
        if (!srgb)
            return stored;
        // An sRGB texture is read back as stored, so its values are decoded before they are
        // compared with linear weights. A stored 0.5, for example, is about 0.214.
        return stored <= 0.04045f ? stored / 12.92f : std::pow((stored + 0.055f) / 1.055f, 2.4f);
    };
    // Reads only the red channel, the first of the four floats. The offsets are added as signed
    // numbers before the conversion, so negative ones work.
    const auto at = [&](i32 dx, i32 dy)
    { return linear(result[(size_t(i32(kY) + dy) * width + u32(i32(kX) + dx)) * 4]); };

    const GaussKernel kernel = ComputeGaussKernel(kSigma);
    // 8-bit targets round every stage; half floats keep three digits.
    const float tolerance = srgb ? 0.01f : 0.002f;
    for (i32 dy = -8; dy <= 8; ++dy)
        for (i32 dx = -8; dx <= 8; ++dx)
        {
            SCOPED_TRACE(testing::Message() << "(" << dx << ", " << dy << ")");
            // Weights are used for distances 0 to 6 only. The test keeps the index within that
            // range, and the loops go on to 8 to see that nothing arrives beyond it.
            const bool inside = std::abs(dx) <= 6 && std::abs(dy) <= 6;
            // The two directions multiply: at (-2, 1) the value is weights[2] x weights[1], the
            // signs dropping out.
            const float expected =
                inside ? kernel.weights[std::abs(dx)] * kernel.weights[std::abs(dy)] : 0.0f;
            EXPECT_NEAR(at(dx, dy), expected, tolerance);
            // The same in every direction.
            EXPECT_NEAR(at(dx, dy), at(-dx, dy), 1e-3f);
            EXPECT_NEAR(at(dx, dy), at(dx, -dy), 1e-3f);
            // Exchanging the offsets compares the horizontal pass with the vertical one, so a step
            // or weight that differs between them shows up here.
            EXPECT_NEAR(at(dx, dy), at(dy, dx), 1e-3f);
        }
    // The tolerances above would let nearly equal neighbours pass in either order, so the fall
    // from the centre is also checked strictly.
    EXPECT_GT(at(0, 0), at(1, 0));
    EXPECT_GT(at(1, 0), at(2, 0));
}
// The UI blur of a region: the first blur copies the region, widened by
// 0.01 on every side, and blurs it in phases 9 and 10; each further
// iteration blurs the reduced target again in 7 and 8. Every draw is the
// region's quad in clip units with its 0.02 margin, vertical then
// horizontal steps of one reduced texel, and the kernel's weights. No
// iterations still blur once: the reader finds the region copied.
TEST_F(PostProcessorDeviceTest, TheUIBlurCopiesTheRegionOnceAndBlursItEveryIteration)
{
    constexpr float kSigma = 2.5f;
    const float offset[2] = {0.25f, 0.5f};
    const float size[2] = {0.5f, 0.25f};
    struct Case
    {
        u32 iterations;
        std::vector<u32> phases;
    };
    // Each iteration adds two phases: three give 9 and 10 once, then 7 and 8 twice. The last row
    // pins 0 to the same result as 1.
    const Case cases[] = {{3, {9, 10, 7, 8, 7, 8}}, {1, {9, 10}}, {0, {9, 10}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iterations);
        // A new recorder for each case, so phases and draws do not run on from the one before.
        BlurRecorder recorder;
        float region[4] = {};
        u32 width = 0;
        u32 height = 0;
        float texel = -1.0f;
        RenderingPipelineStateBase* state = nullptr;
        VertexDeclarationBase* declaration = nullptr;
        testsupport::RenderThreadCall(
            [&]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                PostProcessor& post = GetPostProcessor();
                state = post.GetEntryState(kPostEntryGaussBlur);
                declaration = post.GetPositionDeclaration();
                device.GetTargetSize(RenderingDeviceBase::kTargetReducedSize, width, height);
                texel = device.GetTexelCenterOffset();
                // Set before the frame begins so that no phase is missed. It points to a local, so
                // it has to be taken off again before this pass of the loop ends.
                device.SetDrawObserver(&recorder);
                device.BeginFrame(nullptr);
                post.BlurScreenQuad(kSigma, c.iterations, offset, size);
                device.EndFrame();
                device.SetDrawObserver(nullptr);
                // Copied on the render thread after the blur, because the numbers belong to the
                // device and may change with later work.
                std::copy_n(device.GetNormalizedRegion(), 4, region);
            });
        // Without a blur state the comparisons of each draw would have nothing valid to compare
        // with.
        ASSERT_NE(state, nullptr) << m_log.All();
        EXPECT_EQ(recorder.phases, c.phases);
        // {width, height, x, y}.
        EXPECT_NEAR(region[0], 0.52f, 1e-6f);
        // The 0.01 border counts twice in a size and once in a position: the height is 0.25 + 0.02
        // = 0.27, while x is 0.25 - 0.01 = 0.24 and y is 0.5 - 0.01 = 0.49.
        EXPECT_NEAR(region[1], 0.27f, 1e-6f);
        EXPECT_NEAR(region[2], 0.24f, 1e-6f);
        EXPECT_NEAR(region[3], 0.49f, 1e-6f);

        const GaussKernel kernel = ComputeGaussKernel(kSigma);
        // x from 2 ox - 1.02 by 2 sx + 0.04; y from 1 - (2 oy - 0.02) down
        // by 2 sy + 0.04.
        const float left = -0.52f, right = 0.52f, top = 0.02f, bottom = -0.52f;
        // With these inputs left is 0.5 - 1.02 = -0.52 and right lies 1.04 further on; top is 1 -
        // 0.98 = 0.02 and bottom 0.54 lower. The corners run from top left through top right and
        // bottom right to bottom left, with z at 0.
        const float quad[12] = {left, top, 0.0f, right, top, 0.0f, right, bottom, 0.0f, left, bottom, 0.0f};
        // One draw per opened phase. Fatal, because the loop relies on the pairing to tell the
        // direction from the index.
        ASSERT_EQ(recorder.draws.size(), c.phases.size());
        for (size_t i = 0; i < recorder.draws.size(); ++i)
        {
            SCOPED_TRACE(i);
            const BlurRecorder::Draw& draw = recorder.draws[i];
            EXPECT_EQ(draw.state, state);
            EXPECT_EQ(draw.declaration, declaration);
            ASSERT_EQ(draw.positions.size(), 12u);
            for (u32 k = 0; k < 12; ++k)
                EXPECT_NEAR(draw.positions[k], quad[k], 1e-6f) << k;
            // Maps clip position to texture coordinate: the top left corner (-1, 1) goes to (0, 0)
            // before the texel offset is added.
            const Vector& toUv = draw.vertexConstants[0];
            EXPECT_FLOAT_EQ(toUv.x, 0.5f);
            EXPECT_FLOAT_EQ(toUv.y, -0.5f);
            EXPECT_FLOAT_EQ(toUv.z, 0.5f + texel / static_cast<float>(width));
            EXPECT_FLOAT_EQ(toUv.w, 0.5f + texel / static_cast<float>(height));
            // Each iteration draws twice, so an even index is the first pass of its pair and an
            // odd one the second.
            const bool vertical = i % 2 == 0;
            const Vector& step = draw.vertexConstants[1];
            // One texel along the pass's own axis and 0 along the other: 1 / 48 across or 1 / 32
            // down for this window. A step on both axes would blur along a diagonal.
            EXPECT_FLOAT_EQ(step.x, vertical ? 0.0f : 1.0f / static_cast<float>(width));
            EXPECT_FLOAT_EQ(step.y, vertical ? 1.0f / static_cast<float>(height) : 0.0f);
            // The sample positions mirror each other about the centre: -5 - offset56 here against
            // 5 + offset56 in the last vector, and likewise for offset12. Changing one side alone
            // would shift the picture.
            EXPECT_FLOAT_EQ(draw.vertexConstants[2].x, -5.0f - kernel.offset56);
            EXPECT_FLOAT_EQ(draw.vertexConstants[2].z, -1.0f - kernel.offset12);
            EXPECT_FLOAT_EQ(draw.vertexConstants[3].x, 1.0f + kernel.offset12);
            EXPECT_FLOAT_EQ(draw.vertexConstants[3].z, 5.0f + kernel.offset56);
            // The pixel constant runs from the outermost pair in x to the centre texel's own
            // weight in w.
            EXPECT_FLOAT_EQ(draw.pixelConstants.x, kernel.pair56);
            EXPECT_FLOAT_EQ(draw.pixelConstants.w, kernel.weights[0]);
        }
    }
}
} // namespace postdevice
