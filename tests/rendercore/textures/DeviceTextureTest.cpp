// Device textures on the headless GL device: creation jobs and the device's
// upload primitives read back level by level (glGetTexImage) against their
// sources, format swizzles and sRGB decoding as sampled in a draw, holders
// kept across re-creation, buffer objects, caller-owned render targets.
#include "JobDeviceDrawTest.h"
#include "core/memory/Memory.h"
#include "rendercore/RenderingTarget.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/TextureFileHeader.h"
#include "rendercore/TextureJobs.h"
#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/gl/GlSamplerUnits.h"
#include "rendercore/gl/GlTextureFormats.h"
#include "rendercore/states/DeviceBuffers.h"
#include "support/LogCapture.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Bytes `seed`, `seed` + 1, ... (wrapping), as distinct per level as a
// comparison needs.
std::vector<u8> CountingBytes(u32 count, u8 seed)
{
    // Each byte is 7 above the one before, modulo 256: seed 3 gives 3, 10, 17. As 7 is odd, the
    // pattern repeats after 256 bytes and not sooner.
    std::vector<u8> bytes(count);
    for (u32 i = 0; i < count; ++i)
        bytes[i] = static_cast<u8>(seed + i * 7);
    return bytes;
}

// A texture image: the header, then the entries smallest level first, each
// with `faces` faces of counting bytes seeded by level and face.
std::vector<u8> MakeTextureImage(u32 width, u32 height, u32 format, u32 levels, bool cube)
{
    TextureFileHeader header;
    header.width = width;
    // For a cube the height field carries kCubeMapHeight as a marker instead of a size.
    header.height = cube ? kCubeMapHeight : height;
    header.format = format;
    header.levelCount = static_cast<u8>(levels);
    const u32 faces = cube ? kCubeMapFaces : 1;
    // Room for the header is set aside first and filled in last, since its level table is built
    // while the entries are appended.
    std::vector<u8> image(kTextureHeaderSize);
    for (u32 entry = 0; entry < levels; ++entry)
    {
        // Entry 0 is the smallest level. For 16 x 8 with 5 levels it has shift 4, which gives 1 x
        // 1 because the height 8 >> 4 is raised from 0 to 1; entry 4 has shift 0 and is 16 x 8.
        const u32 shift = levels - 1 - entry;
        const u32 w = std::max(width >> shift, 1u);
        // Cube faces are square, so their height is taken from the width.
        const u32 h = std::max((cube ? width : height) >> shift, 1u);
        u32 size = 0;
        u32 pitch = 0;
        GetTextureLevelSize(format, w, h, size, pitch);
        // The size stored is that of one face, not of the six together; ImageLevel multiplies it
        // by the face index.
        header.levels[entry] = {static_cast<u16>(w), static_cast<u16>(h), size};
        for (u32 face = 0; face < faces; ++face)
        {
            // Seeds stay distinct within an image: the face part is at most 25, below the step of
            // 31 between entries, and with five entries or fewer the sum stays under 256. A
            // swapped face or level therefore fails the comparison.
            const std::vector<u8> bytes = CountingBytes(size, static_cast<u8>(entry * 31 + face * 5));
            image.insert(image.end(), bytes.begin(), bytes.end());
        }
    }
    WriteTextureFileHeader(header, image.data());
    return image;
}

// The bytes of the face entry of `image` for texture level `level`.
std::vector<u8> ImageLevel(const std::vector<u8>& image, u32 level, u32 face)
{
    TextureFileHeader header;
    ReadTextureFileHeader(image.data(), header);
    // Texture levels count from the largest and file entries from the smallest, so level 0 of a
    // 5-level image is entry 4.
    const u32 entry = header.levelCount - 1 - level;
    // Skips the header, the smaller entries and the faces before this one. For a 4 x 2 A8L8 chain
    // of 3 levels, level 0 is entry 2 and starts 2 + 4 bytes after the header. The product is
    // widened to 64 bits before multiplying.
    const u64 start =
        kTextureHeaderSize + header.PrefixBytes(entry) + u64(face) * header.levels[entry].faceBytes;
    return std::vector<u8>(image.begin() + static_cast<long>(start),
                           image.begin() + static_cast<long>(start + header.levels[entry].faceBytes));
}

// Fixture for texture tests. Textures a test creates go into m_holders, which stands for one
// reference each, and TearDown gives those back. ReadLevel and LevelParameter ask GL directly,
// while Sample checks what a shader sees.
class DeviceTextureTest : public drawtest::JobDeviceDrawTest
{
protected:
    void TearDown() override
    {
        // A skipped test makes no device call here. Otherwise the textures are unbound first, so
        // that no unit still refers to a holder released below.
        if (!IsSkipped())
            m_device.UnbindAllTextures();
        for (RenderingTexture* texture : m_holders)
            texture->Release();
        // Goes last: deleting GL textures needs a current context, so the holders must be released
        // before the base class tears down.
        JobDeviceDrawTest::TearDown();
    }

    // Runs a texture-image job (no render thread: it runs here).
    RenderingTexture* CreateFromImage(const std::vector<u8>& image, u32 flags = 0)
    {
        // The job works on its own copy of the image, which leaves the caller's vector intact for
        // the comparison afterwards.
        VornexRendererReorderedTextureCreationJob job(false, flags, drawtest::CopyToEngineMemory(image),
                                                      static_cast<u32>(image.size()), true, nullptr);
        RenderingTexture* texture = job.PostAndWait();
        // A null result is not recorded but still returned, so callers have to assert on it.
        if (texture != nullptr)
            m_holders.push_back(texture);
        return texture;
    }

    // Level `level` (of cube face `face`) as GL holds it, in the upload
    // layout of `format`.
    static std::vector<u8> ReadLevel(const RenderingTexture* texture, u32 level, u32 face, u32 format)
    {
        GlTextureFormat glFormat;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return one.
        EXPECT_TRUE(FindGlTextureFormat(format, glFormat));
        const GLenum target = texture->GetGlTarget();
        // Binding uses the cube target, but level queries and reads need a face target. The six
        // face enums are consecutive from positive X, so face 3 is negative Y.
        const GLenum faceTarget = texture->IsCube() ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
        // Binding on the scratch unit keeps the read-back from disturbing the textures bound for
        // drawing.
        GlSamplerUnits::SelectScratchUnit();
        glBindTexture(target, texture->GetGlTexture());
        GLint width = 0;
        GLint height = 0;
        glGetTexLevelParameteriv(faceTarget, static_cast<GLint>(level), GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(faceTarget, static_cast<GLint>(level), GL_TEXTURE_HEIGHT, &height);
        std::vector<u8> pixels;
        // With GL's default alignment of 4, a row of three R8G8B8 pixels would be padded from 9 to
        // 12 bytes. Two rows would then run past the 18 bytes allocated here.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // A non-zero blockBytes marks a compressed format, which has to be read with
        // glGetCompressedTexImage.
        if (glFormat.blockBytes != 0)
        {
            // GL is asked for the size because it is not width times height: a 1 x 1 DXT1 level
            // still takes a whole block of 8 bytes.
            GLint size = 0;
            glGetTexLevelParameteriv(faceTarget, static_cast<GLint>(level), GL_TEXTURE_COMPRESSED_IMAGE_SIZE,
                                     &size);
            pixels.resize(static_cast<size_t>(size));
            glGetCompressedTexImage(faceTarget, static_cast<GLint>(level), pixels.data());
        }
        else
        {
            pixels.resize(size_t(width) * height * glFormat.bytesPerPixel);
            glGetTexImage(faceTarget, static_cast<GLint>(level), glFormat.pixelFormat, glFormat.pixelType,
                          pixels.data());
        }
        glBindTexture(target, 0);
        return pixels;
    }

    // Reads a parameter of the whole texture, such as GL_TEXTURE_MAX_LEVEL. The value starts at
    // -1, so a query that fails cannot pass for a real level index.
    static GLint LevelParameter(const RenderingTexture* texture, GLenum parameter)
    {
        GlSamplerUnits::SelectScratchUnit();
        glBindTexture(texture->GetGlTarget(), texture->GetGlTexture());
        GLint value = -1;
        glGetTexParameteriv(texture->GetGlTarget(), parameter, &value);
        glBindTexture(texture->GetGlTarget(), 0);
        return value;
    }

    // The texture sampled over the whole screen with point filters.
    testsupport::RgbaImage Sample(RenderingTexture* texture)
    {
        // Built on the first call and reused by later ones, so a test that samples many textures
        // compiles the shaders once.
        if (m_state == nullptr)
            m_state = MakeState(MakeShaders(drawtest::kTexturedVertexShader, drawtest::kTexturedPixelShader),
                                0, 15, drawtest::TexturedDeclaration());
        // Clip-space y points up while v runs down the rows: corner (-1, 1) takes (0, 0), so the
        // first uploaded row lands at the top of the screen.
        const drawtest::TexturedVertex vertices[4] = {
            {-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {1, -1, 0.5f, 1, 1}, {-1, -1, 0.5f, 0, 1}};
        m_device.SetTexture(0, texture, 0);
        m_device.ApplyPipelineState(m_state);
        m_device.SetClientQuadGeometry(m_state->GetVertexDeclaration(), vertices);
        m_device.DrawIndexed(d3d::kTriangleList, 4, 0, 2);
        return ReadBackBuffer();
    }

    // One reference per entry. A test that adds more with AddRef has to release those itself.
    std::vector<RenderingTexture*> m_holders;
    RenderingPipelineStateBase* m_state = nullptr;
};

// The standard sRGB decoding curve on bytes, rounded to nearest: 200 becomes 147. Values up to 10
// fall on the linear segment, since 0.04045 * 255 is about 10.3. Alpha must not go through it.
u8 SrgbToLinear(u8 value)
{
    const double c = value / 255.0;
    const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    return static_cast<u8>(linear * 255.0 + 0.5);
}
} // namespace

TEST_F(DeviceTextureTest, ImagesReadBackLevelByLevelAsTheirSources)
{
    struct Case
    {
        const char* what;
        u32 width, height, format, levels;
        bool cube;
    };
    // The sizes cover non-square chains, levels narrower than a block, and a chain that stops
    // early: the DXT5 case ends at 4 x 4 instead of 1 x 1.
    for (const Case& c :
         {Case{"A8R8G8B8 mip chain", 16, 8, d3d::kFormatA8R8G8B8, 5, false},
          Case{"DXT1 with levels below a block", 16, 16, d3d::kFormatDxt1, 5, false},
          Case{"DXT5", 8, 8, d3d::kFormatDxt5, 2, false},
          Case{"cube with mips", 8, 8, d3d::kFormatA8R8G8B8, 4, true},
          Case{"R5G6B5", 4, 4, d3d::kFormatR5G6B5, 3, false}, Case{"A8L8", 4, 2, d3d::kFormatA8L8, 3, false}})
    {
        SCOPED_TRACE(c.what);
        const std::vector<u8> image = MakeTextureImage(c.width, c.height, c.format, c.levels, c.cube);
        RenderingTexture* texture = CreateFromImage(image);
        ASSERT_NE(texture, nullptr);
        ASSERT_TRUE(texture->HasTexture());
        EXPECT_EQ(texture->IsCube(), c.cube);
        EXPECT_EQ(texture->GetFormat(), c.format);
        // GL's default maximum level is 1000. Without this limit a chain that stops early, such as
        // the DXT5 one, would be incomplete for mipmapped sampling.
        EXPECT_EQ(LevelParameter(texture, GL_TEXTURE_MAX_LEVEL), static_cast<GLint>(c.levels - 1));
        for (u32 face = 0; face < (c.cube ? 6u : 1u); ++face)
        {
            for (u32 level = 0; level < c.levels; ++level)
            {
                std::vector<u8> expected = ImageLevel(image, level, face);
                std::vector<u8> actual = ReadLevel(texture, level, face, c.format);
                // DXT levels below 4 x 4 still take a whole block.
                EXPECT_EQ(actual, expected) << "face " << face << " level " << level;
            }
        }
    }
}

TEST_F(DeviceTextureTest, TwentyFourBitRowsBecomeOpaqueX8R8G8B8Texels)
{
    // Two rows of three pixels, B, G, R each; the pitch has no padding, so
    // a 4-byte reading would shift every pixel after the first.
    const std::vector<u8> rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    u8* data = drawtest::CopyToEngineMemory(rows);
    // 18 bytes are 2 rows of 3 pixels at 3 bytes each.
    VornexRendererTextureCreationJob job(false, 3, 2, 1, d3d::kFormatR8G8B8, 0, data, 18, true, nullptr);
    RenderingTexture* texture = job.PostAndWait();
    ASSERT_NE(texture, nullptr);
    m_holders.push_back(texture);
    EXPECT_EQ(texture->GetFormat(), static_cast<u32>(d3d::kFormatX8R8G8B8));
    std::vector<u8> expected;
    for (u32 pixel = 0; pixel < 6; ++pixel)
        expected.insert(expected.end(), {rows[pixel * 3], rows[pixel * 3 + 1], rows[pixel * 3 + 2]});
    // Reading in the 24-bit layout gives three bytes per texel, so the fourth byte of the X8R8G8B8
    // texture takes no part in the comparison.
    EXPECT_EQ(ReadLevel(texture, 0, 0, d3d::kFormatR8G8B8), expected);
}

TEST_F(DeviceTextureTest, SwizzlesAndSrgbDecodingShowWhenSampled)
{
    struct Case
    {
        const char* what;
        u32 format;
        // Texel bytes are in memory order, lowest byte first, so 32-bit formats list blue, green,
        // red, alpha, while expected is red, green, blue, alpha.
        std::vector<u8> texel;
        u32 flags;
        u8 expected[4];
    };
    // Three different values, so that exchanged channels show.
    const u8 r = 200;
    const u8 g = 100;
    const u8 b = 50;
    // In the A4R4G4B4 case the bytes 0x21, 0x43 form 0x4321: alpha 4, red 3, green 2, blue 1. Four
    // bits widen by repeating the digit, so red 3 becomes 0x33. The sRGB case leaves alpha at 128
    // because only colour is decoded.
    const std::vector<Case> cases = {
        {"A8R8G8B8 linear", d3d::kFormatA8R8G8B8, {b, g, r, 128}, 0, {r, g, b, 128}},
        {"A8R8G8B8 sRGB",
         d3d::kFormatA8R8G8B8,
         {b, g, r, 128},
         kTextureJobFlagSrgb,
         {SrgbToLinear(r), SrgbToLinear(g), SrgbToLinear(b), 128}},
        {"X8R8G8B8 ignores its fourth byte", d3d::kFormatX8R8G8B8, {b, g, r, 7}, 0, {r, g, b, 255}},
        {"A8 is alpha alone", d3d::kFormatA8, {r}, 0, {0, 0, 0, r}},
        {"L8 is grey and opaque", d3d::kFormatL8, {g}, 0, {g, g, g, 255}},
        {"A8L8 is grey with alpha", d3d::kFormatA8L8, {g, r}, 0, {g, g, g, r}},
        {"A4R4G4B4", kTextureFormatA4R4G4B4, {0x21, 0x43}, 0, {0x33, 0x22, 0x11, 0x44}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VornexRendererTextureCreationJob job(false, 1, 1, 1, c.format, c.flags,
                                             drawtest::CopyToEngineMemory(c.texel),
                                             static_cast<u32>(c.texel.size()), true, nullptr);
        RenderingTexture* texture = job.PostAndWait();
        ASSERT_NE(texture, nullptr);
        m_holders.push_back(texture);
        // A 1 x 1 texture fills the screen, so any pixel would do. The tolerance of 1 allows for
        // rounding in the decode and in the framebuffer.
        EXPECT_TRUE(drawtest::PixelNear(Sample(texture), 3, 3, c.expected, 1));
    }
}

TEST_F(DeviceTextureTest, VisualisationModesSampleWithoutSrgbDecoding)
{
    // The mode has to be set before the job runs, as it decides whether the sRGB flag is honoured.
    RenderJobDevice::SetVisualizationMode(1);
    VornexRendererTextureCreationJob job(false, 1, 1, 1, d3d::kFormatA8R8G8B8, kTextureJobFlagSrgb,
                                         drawtest::CopyToEngineMemory({50, 100, 200, 255}), 4, true, nullptr);
    RenderingTexture* texture = job.PostAndWait();
    // Restored before the ASSERT, which may leave the test early; the mode is set through the
    // class, not the fixture, and would carry over into later tests.
    RenderJobDevice::SetVisualizationMode(0);
    ASSERT_NE(texture, nullptr);
    m_holders.push_back(texture);
    EXPECT_FALSE(texture->IsSrgb());
    // The uploaded bytes in red, green, blue order. Decoded, they would read 147, 32, 8, far
    // outside the tolerance.
    const u8 raw[4] = {200, 100, 50, 255};
    EXPECT_TRUE(drawtest::PixelNear(Sample(texture), 3, 3, raw, 1));
}

TEST_F(DeviceTextureTest, AFontPageIsAnA8TextureOfItsBytes)
{
    const u32 width = 64;
    const u32 height = 12;
    // Each row of 64 starts 64 * 7 = 448 further on, which is 192 modulo 256, so neighbouring rows
    // differ and a slipped row is noticed.
    const std::vector<u8> page = CountingBytes(width * height, 3);
    VornexRendererTextureCreationJob job(false, width, height, 1, kTextureFormatA8, kTextureJobFlagSrgb,
                                         drawtest::CopyToEngineMemory(page), width * height, true, nullptr);
    job.SetName("DejaVuPage");
    RenderingTexture* texture = job.PostAndWait();
    ASSERT_NE(texture, nullptr);
    m_holders.push_back(texture);
    EXPECT_EQ(ReadLevel(texture, 0, 0, kTextureFormatA8), page);
}

TEST_F(DeviceTextureTest, RecreatingKeepsTheHolderAndItsReferences)
{
    // A null slot makes CreateTexture allocate a holder; a filled one makes it replace the texture
    // inside the same holder.
    RenderingTexture* slot = nullptr;
    m_device.CreateTexture(slot, 4, 4, 1, d3d::kFormatA8R8G8B8, false, 0);
    ASSERT_NE(slot, nullptr);
    m_holders.push_back(slot);
    // Two extra references bring the count to 3, so the check below shows that re-creation neither
    // resets nor drops them.
    slot->AddRef();
    slot->AddRef();
    const u32 first = slot->GetGlTexture();
    ASSERT_NE(first, 0u);
    // CreateTexture takes the slot itself and could change it, so the pointer is kept apart for
    // the comparison.
    RenderingTexture* const holder = slot;
    m_device.CreateTexture(slot, 8, RenderingDeviceDirectXBase::kCubeHeight,
                           RenderingDeviceDirectXBase::kGeneratedLevels, d3d::kFormatA8R8G8B8, true, 0);
    EXPECT_EQ(slot, holder);
    EXPECT_EQ(slot->GetRefCount(), 3);
    EXPECT_TRUE(slot->IsCube());
    EXPECT_TRUE(slot->IsSrgb());
    // This also relies on the new texture having another name: had GL handed the old one out
    // again, glIsTexture would be true.
    EXPECT_FALSE(glIsTexture(first)) << "the old texture went with the replacement";
    // 8, 4, 2 and 1 make four levels, so the last index is 3.
    EXPECT_EQ(LevelParameter(slot, GL_TEXTURE_MAX_LEVEL), 3) << "generated levels: the whole chain of 8";
    // Gives back the two extra references; the remaining one belongs to m_holders.
    slot->Release();
    slot->Release();

    // A format the device does not know leaves the holder without texture.
    m_device.CreateTexture(slot, 4, 4, 1, 0x12345678, false, 0);
    EXPECT_EQ(slot, holder);
    EXPECT_FALSE(slot->HasTexture());
}

TEST_F(DeviceTextureTest, GeneratedLevelsFollowTheUploadedLevel)
{
    RenderingTexture* slot = nullptr;
    m_device.CreateTexture(slot, 4, 4, RenderingDeviceDirectXBase::kGeneratedLevels, d3d::kFormatA8R8G8B8,
                           false, 0);
    ASSERT_NE(slot, nullptr);
    m_holders.push_back(slot);
    std::vector<u8> level0;
    for (u32 i = 0; i < 16; ++i)
        level0.insert(level0.end(), {10, 20, 30, 255});
    // The pitch of 16 is 4 texels of 4 bytes. Just the top level is uploaded; the smaller ones
    // have to be generated from it.
    m_device.UploadTextureLevel(slot, 0, 0, 4, 4, 16, level0.data());
    // Level 2 of a 4 x 4 texture is a single texel. With one colour throughout, averaging returns
    // the same bytes, so an exact comparison holds.
    EXPECT_EQ(ReadLevel(slot, 2, 0, d3d::kFormatA8R8G8B8), (std::vector<u8>{10, 20, 30, 255}));
}

TEST_F(DeviceTextureTest, BufferObjectsTakeA8R8G8B8RowsOnly)
{
    RenderingTexture* table = m_device.CreateBufferObject(4, d3d::kFormatA8R8G8B8, false);
    RenderingTexture* alpha = m_device.CreateBufferObject(4, d3d::kFormatA8, false);
    RenderingTexture* empty = m_device.CreateBufferObject(0, d3d::kFormatA8R8G8B8, false);
    for (RenderingTexture* texture : {table, alpha, empty})
    {
        ASSERT_NE(texture, nullptr) << "a holder always comes back";
        m_holders.push_back(texture);
    }
    EXPECT_FALSE(empty->HasTexture());
    const std::vector<u8> texels = CountingBytes(16, 9);
    m_device.UpdateBufferObject(table, 4, texels.data());
    EXPECT_EQ(ReadLevel(table, 0, 0, d3d::kFormatA8R8G8B8), texels);
    // Past the row is not the caller's: six texels asked, four written.
    const std::vector<u8> more = CountingBytes(24, 1);
    // Six texels are 24 bytes, but the row holds 4, so the first 16 bytes are expected and the
    // rest ignored.
    m_device.UpdateBufferObject(table, 6, more.data());
    EXPECT_EQ(ReadLevel(table, 0, 0, d3d::kFormatA8R8G8B8), std::vector<u8>(more.begin(), more.begin() + 16));

    // A new texture's contents are not assumed; the level is read before and after the call
    // instead.
    const std::vector<u8> before = ReadLevel(alpha, 0, 0, d3d::kFormatA8);
    m_device.UpdateBufferObject(alpha, 4, texels.data());
    EXPECT_EQ(ReadLevel(alpha, 0, 0, d3d::kFormatA8), before) << "other formats are left alone";
    // There is no GL texture behind this holder; the call just has to return.
    m_device.UpdateBufferObject(empty, 4, texels.data());
}

TEST_F(DeviceTextureTest, CallerTargetsTakeTheSizeOfTheirKind)
{
    // The last argument divides the frame size, giving half the width and half the height.
    RenderingTarget* reduced = m_device.CreateRenderTarget(d3d::kFormatA8R8G8B8, true, 2);
    ASSERT_NE(reduced, nullptr);
    EXPECT_EQ(reduced->GetWidth(), m_width / 2);
    EXPECT_EQ(reduced->GetHeight(), m_height / 2);
    ASSERT_NE(reduced->GetSurface(), 0u);
    // The surface is the GL name of the target's own texture, which is why it can be attached to a
    // framebuffer below.
    EXPECT_EQ(reduced->GetSurface(), reduced->GetTexture()->GetGlTexture());
    EXPECT_TRUE(reduced->GetTexture()->IsSrgb());
    // The surface can be drawn into.
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, reduced->GetSurface(), 0);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    // The name is saved first, because the target must not be used after its last release.
    const u32 name = reduced->GetSurface();
    reduced->Release();
    EXPECT_FALSE(glIsTexture(name)) << "the last release deletes the texture";

    // Before any frame configuration the reduced size is 0 x 0.
    RenderingDeviceBase::FrameConfiguration none;
    m_device.SetFrameConfiguration(none);
    RenderingTarget* unsized = m_device.CreateRenderTarget(d3d::kFormatA8R8G8B8, true, 2);
    ASSERT_NE(unsized, nullptr);
    // A target object still comes back for a 0 x 0 size, so callers have to check the surface and
    // not just the pointer.
    EXPECT_EQ(unsized->GetSurface(), 0u);
    EXPECT_FALSE(unsized->GetTexture()->HasTexture());
    unsized->Release();
}

TEST_F(DeviceTextureTest, LockedBufferRangesReadAndWriteTheBuffer)
{
    const std::vector<u8> initial = CountingBytes(64, 0);
    DeviceVertexBuffer* buffer = m_device.CreateVertexBuffer(initial.data(), 64, false, true);
    ASSERT_NE(buffer, nullptr);
    // A size of 0 locks from the offset to the end, here 64 bytes.
    const u8* read =
        static_cast<const u8*>(m_device.LockBuffer(buffer, 0, 0, RenderingDeviceDirectXBase::kLockReadOnly));
    ASSERT_NE(read, nullptr);
    // The bytes are compared while the buffer is still locked; the pointer must not be used after
    // UnlockBuffer.
    EXPECT_EQ(std::vector<u8>(read, read + 64), initial);
    m_device.UnlockBuffer(buffer);

    u8* write =
        static_cast<u8*>(m_device.LockBuffer(buffer, 16, 8, RenderingDeviceDirectXBase::kLockNoOverwrite));
    ASSERT_NE(write, nullptr);
    std::memset(write, 0xEE, 8);
    m_device.UnlockBuffer(buffer);
    read =
        static_cast<const u8*>(m_device.LockBuffer(buffer, 8, 0, RenderingDeviceDirectXBase::kLockReadOnly));
    ASSERT_NE(read, nullptr);
    std::vector<u8> expected(initial.begin() + 8, initial.end());
    // The read starts at offset 8, so buffer bytes 16 to 23 are at 8 to 15 here. The neighbours on
    // both sides have to keep their initial values.
    std::fill(expected.begin() + 8, expected.begin() + 16, 0xEE);
    EXPECT_EQ(std::vector<u8>(read, read + 56), expected);
    m_device.UnlockBuffer(buffer);

    EXPECT_EQ(m_device.LockBuffer(buffer, 64, 0, 0), nullptr) << "offset at the end";
    // 60 + 8 = 68 exceeds the 64 bytes: the lock is refused, not shortened.
    EXPECT_EQ(m_device.LockBuffer(buffer, 60, 8, 0), nullptr) << "range past the end";
    m_device.UnlockBuffer(buffer); // not locked: nothing happens
    delete buffer;
}
