// The texture creation jobs' rules, seen through a device that records what
// it is asked: level sizes per format, where each level and face is read
// from, the power-of-two rule, the single-level flag, the sRGB wish, data
// handed over without a copy, and refused images.
#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/TextureFileHeader.h"
#include "rendercore/TextureJobs.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderJobDevice.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// One recorded upload. Only the address in `data` is kept, not the bytes, so a test may compare it
// at any time but read through it only while the block it points into still exists.
struct JobUpload
{
    u32 level, face, width, height, pitch;
    const u8* data;
    u32 sourceFormat;
};

struct JobCreation
{
    u32 width, height;
    i32 levels;
    u32 format;
    bool srgb;
};

// Records calls; makes holders as the device would, without textures.
class JobCallRecorder final : public TextureJobDevice
{
public:
    // The recorder makes itself the global texture device for as long as it lives. A second one
    // alive at the same time would replace it, and whichever was destroyed first would clear the
    // device for both.
    JobCallRecorder() { RenderJobDevice::SetTextureDevice(this); }
    ~JobCallRecorder() override { RenderJobDevice::SetTextureDevice(nullptr); }

    void CreateTexture(RenderingTexture*& slot, u32 width, u32 height, i32 levels, u32 format, bool srgb, u8,
                       const char*) override
    {
        // A caller's holder is kept as it is; only an empty slot gets a new one. The job's result
        // is therefore non-null here although no texture is ever made.
        if (slot == nullptr)
            slot = new RenderingTexture;
        creations.push_back({width, height, levels, format, srgb});
    }
    void UploadTextureLevel(RenderingTexture*, u32 level, u32 face, u32 width, u32 height, u32 pitch,
                            const void* data, u32 sourceFormat) override
    {
        uploads.push_back({level, face, width, height, pitch, static_cast<const u8*>(data), sourceFormat});
    }

    // Both lists grow over a whole test. Tests that loop over cases clear them first or look only
    // at the last entry.
    std::vector<JobCreation> creations;
    std::vector<JobUpload> uploads;
};

// One level as the file stores it. `faceBytes` counts a single face, so in a cube image the level
// takes six times as much.
struct ImageEntry
{
    u16 width, height;
    u32 faceBytes;
};

// A texture image with the given entries (smallest first) in engine memory.
u8* MakeImage(u32 width, u32 height, u32 format, const std::vector<ImageEntry>& entries, u32& length)
{
    TextureFileHeader header;
    header.width = width;
    header.height = height;
    header.format = format;
    header.levelCount = static_cast<u8>(entries.size());
    // The header must be filled in before this sum, since FaceCount() answers from its fields. Two
    // A8R8G8B8 levels of 16 and 64 bytes with one face give 144 + 16 + 64 = 224 bytes.
    u64 bytes = kTextureHeaderSize;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        header.levels[i] = {entries[i].width, entries[i].height, entries[i].faceBytes};
        bytes += u64(header.FaceCount()) * entries[i].faceBytes;
    }
    length = static_cast<u32>(bytes);
    u8* image = static_cast<u8*>(MemAlloc(length));
    // Clearing comes before the header is written, or it would wipe the header. The pixels stay
    // zero because the tests on these images compare addresses, not contents.
    std::memset(image, 0, length);
    WriteTextureFileHeader(header, image);
    return image;
}

class TextureJobRulesTest : public ::testing::Test
{
protected:
    // Runs an image job that takes `image` over; answers its result.
    RenderingTexture* RunImageJob(u8* image, u32 length, u32 flags = 0, const char* name = "Test.dds")
    {
        // `true` hands the block to the job, so callers must not free `image` afterwards. The null
        // holder makes the job answer with a new one, which is kept for release in TearDown.
        VornexRendererReorderedTextureCreationJob job(false, flags, image, length, true, nullptr);
        job.SetName(name);
        RenderingTexture* texture = job.PostAndWait();
        if (texture != nullptr)
            m_holders.push_back(texture);
        return texture;
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the holders are released
        // while the recorder is still the texture device.
        for (RenderingTexture* texture : m_holders)
            texture->Release();
    }

    JobCallRecorder m_device;
    LogCapture m_log;
    std::vector<RenderingTexture*> m_holders;
};
} // namespace

TEST(TextureLevelSize, RowPitchAndBytesPerFormat)
{
    struct Case
    {
        u32 format, width, height, size, pitch;
    };
    // Block formats count whole blocks: DXT1 at 256 x 256 is 64 x 64 blocks of 8 bytes, so 32768
    // bytes and 512 a row. Code 512 has a smallest size: 64 x 64 takes a quarter byte a pixel,
    // which would make 4 x 4 only 4 bytes, yet 32 are expected. An unlisted format gives 0 for
    // both.
    const Case cases[] = {
        {d3d::kFormatR8G8B8, 5, 3, 45, 15},
        {d3d::kFormatA8R8G8B8, 5, 3, 60, 20},
        {d3d::kFormatX8R8G8B8, 1, 1, 4, 4},
        {d3d::kFormatR5G6B5, 3, 2, 12, 6},
        {kTextureFormatA4R4G4B4, 3, 2, 12, 6},
        {d3d::kFormatA8L8, 3, 2, 12, 6},
        {d3d::kFormatA8, 7, 2, 14, 7},
        {d3d::kFormatL8, 7, 2, 14, 7},
        {d3d::kFormatDxt1, 256, 256, 32768, 512},
        {d3d::kFormatDxt1, 2, 2, 8, 8}, // a whole block below 4 x 4
        {d3d::kFormatDxt1, 8, 1, 16, 16},
        {d3d::kFormatDxt3, 1, 1, 16, 16},
        {d3d::kFormatDxt5, 16, 8, 128, 64},
        // Engine codes: sizes to skip over, nothing to upload.
        {512, 4, 4, 32, 0},
        {512, 64, 64, 1024, 0},
        {513, 4, 4, 32, 0},
        {514, 64, 32, 1024, 0},
        {515, 2, 2, 8, 0},
        {516, 8, 8, 32, 0},
        {517, 2, 8, 32, 0},
        {518, 8, 8, 64, 0},
        {0x12345678, 8, 8, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Starting from 1 shows that the function really writes the zeros expected for some
        // formats.
        u32 size = 1;
        u32 pitch = 1;
        GetTextureLevelSize(c.format, c.width, c.height, size, pitch);
        EXPECT_EQ(size, c.size) << "format " << c.format << " " << c.width << "x" << c.height;
        EXPECT_EQ(pitch, c.pitch) << "format " << c.format << " " << c.width << "x" << c.height;
    }
}

TEST_F(TextureJobRulesTest, ImageLevelsAreReadFromTheirOffsetsSmallestFirst)
{
    struct Case
    {
        const char* what;
        u32 height;
        u32 faces;
    };
    // L8 entries of 24, 96 and 384 bytes a face, file order.
    const std::vector<ImageEntry> entries = {{4, 6, 24}, {8, 12, 96}, {16, 24, 384}};
    for (const Case& c : {Case{"plain", 32, 1}, Case{"cube", kCubeMapHeight, 6}})
    {
        SCOPED_TRACE(c.what);
        // The recorder is shared by both cases, so uploads of the plain image would spoil the
        // count for the cube. Creations are not cleared, which is why they are read with back().
        m_device.uploads.clear();
        u32 length = 0;
        u8* image = MakeImage(16, c.height, d3d::kFormatL8, entries, length);
        ASSERT_NE(RunImageJob(image, length), nullptr);
        ASSERT_EQ(m_device.creations.back().levels, 3);
        EXPECT_EQ(m_device.creations.back().height, c.height);
        ASSERT_EQ(m_device.uploads.size(), 3u * c.faces);
        for (const JobUpload& upload : m_device.uploads)
        {
            // Levels count down from the largest while the file starts with the smallest, so level
            // 0 is entry 2 and level 2 is entry 0.
            const u32 entry = 2 - upload.level;
            // Within an entry the faces lie one after another, and all faces of every smaller
            // entry come before it. For level 0 of the plain image that is 144 + 24 + 96 = 264.
            u64 expected = kTextureHeaderSize + u64(upload.face) * entries[entry].faceBytes;
            for (u32 smaller = 0; smaller < entry; ++smaller)
                expected += u64(c.faces) * entries[smaller].faceBytes;
            // The job reads the caller's block itself: handed over, not copied.
            EXPECT_EQ(upload.data, image + expected) << "level " << upload.level << " face " << upload.face;
            EXPECT_EQ(upload.width, entries[entry].width);
            EXPECT_EQ(upload.pitch, entries[entry].width);
        }
        if (c.faces == 6)
        {
            // Index 6 is face 2, level 0 only if all three levels of a face are uploaded before
            // the next face, so this also fixes the upload order. Its offset is 144 + 144 + 576 +
            // 768 = 1632.
            const JobUpload& face2 = m_device.uploads[2 * 3 + 0];
            EXPECT_EQ(face2.face, 2u);
            EXPECT_EQ(face2.level, 0u);
            EXPECT_EQ(face2.data, image + 144 + 6 * 24 + 6 * 96 + 2 * 384);
        }
    }
}

TEST_F(TextureJobRulesTest, MipChainsOfOtherSidesKeepOnlyTheFullSizeLevel)
{
    std::vector<ImageEntry> entries;
    // The test happens before the decrement, so the body sees shifts 8 down to 0 and the unsigned
    // counter never wraps inside it. That gives nine entries, from 1 x 1 up to 300 x 200.
    for (u32 shift = 9; shift-- > 0;)
    {
        const u16 w = static_cast<u16>(std::max(300u >> shift, 1u));
        // 200 >> 8 is 0, and a level is never less than one pixel high.
        const u16 h = static_cast<u16>(std::max(200u >> shift, 1u));
        entries.push_back({w, h, u32(w) * h * 4});
    }
    u32 length = 0;
    u8* image = MakeImage(300, 200, d3d::kFormatA8R8G8B8, entries, length);
    ASSERT_NE(RunImageJob(image, length), nullptr);
    ASSERT_EQ(m_device.creations.size(), 1u);
    EXPECT_EQ(m_device.creations[0].levels, 1);
    ASSERT_EQ(m_device.uploads.size(), 1u);
    EXPECT_EQ(m_device.uploads[0].width, 300u);
    EXPECT_EQ(m_device.uploads[0].data, image + length - 300 * 200 * 4) << "the last entry";
    // An ASSERT, because the line below reads the first log line and needs one to be there.
    ASSERT_EQ(m_log.Count("Texture is not power of two (300x200). Mipmaps will be ignored"), 1)
        << m_log.All();
    EXPECT_EQ(m_log.Lines()[0].channel, kChannelRenderer);

    // One level alone is no chain: no message.
    m_log.Clear();
    // The first block already belongs to its job, so the pointer can be reused without freeing it.
    image = MakeImage(300, 200, d3d::kFormatA8R8G8B8, {{300, 200, 300 * 200 * 4}}, length);
    ASSERT_NE(RunImageJob(image, length), nullptr);
    EXPECT_FALSE(m_log.Contains("power of two"));
}

TEST_F(TextureJobRulesTest, FlagsChooseSrgbAndASingleLevel)
{
    struct Case
    {
        u32 flags;
        u32 visualisation;
        bool srgb;
        i32 levels;
    };
    // The third case shows that visualisation mode 2 overrides the sRGB flag. The last shows that
    // the single-level flag cuts five levels to one and leaves sRGB alone.
    for (const Case& c :
         {Case{0, 0, false, 5}, Case{kTextureJobFlagSrgb, 0, true, 5}, Case{kTextureJobFlagSrgb, 2, false, 5},
          Case{kTextureJobFlagSingleLevel | kTextureJobFlagSrgb, 0, true, 1}})
    {
        m_device.creations.clear();
        m_device.uploads.clear();
        RenderJobDevice::SetVisualizationMode(c.visualisation);
        // Pixels of the levels 16, 8, 4, 2 and 1 on a side: 341 in all, 1364 bytes at 4 bytes
        // each.
        const u32 length = (256 + 64 + 16 + 4 + 1) * 4;
        VornexRendererTextureCreationJob job(false, 16, 16, 5, d3d::kFormatA8R8G8B8, c.flags,
                                             MemAlloc(length), length, true, nullptr);
        RenderingTexture* texture = job.PostAndWait();
        // The mode is global, so it is put back before any ASSERT can leave the test and pass it
        // on to later ones.
        RenderJobDevice::SetVisualizationMode(0);
        ASSERT_NE(texture, nullptr);
        m_holders.push_back(texture);
        ASSERT_EQ(m_device.creations.size(), 1u);
        EXPECT_EQ(m_device.creations[0].srgb, c.srgb) << "flags " << c.flags;
        EXPECT_EQ(m_device.creations[0].levels, c.levels) << "flags " << c.flags;
        EXPECT_EQ(m_device.uploads.size(), static_cast<size_t>(c.levels));
        // The recorder never sets this field, so the flags found in the holder come from the job.
        EXPECT_EQ(texture->creationValue, c.flags);
    }
}

TEST_F(TextureJobRulesTest, RawFacesSplitTheDataAfterTheOffsetEvenly)
{
    // A cube of edge 2 in L8, one level: 4 bytes a face after 8 leading bytes.
    const u32 length = 8 + 6 * 4;
    std::vector<u8> source(length);
    // Each byte holds its own index, so a wrong offset shows up in the values: face 3 must start
    // with 8 + 3 * 4 = 20.
    for (u32 i = 0; i < length; ++i)
        source[i] = static_cast<u8>(i);
    VornexRendererTextureCreationJob job(false, 2, kCubeMapHeight, 1, d3d::kFormatL8, 0, source.data(),
                                         length, false, nullptr, 8);
    RenderingTexture* texture = job.PostAndWait();
    ASSERT_NE(texture, nullptr);
    m_holders.push_back(texture);
    ASSERT_EQ(m_device.uploads.size(), 6u);
    for (u32 face = 0; face < 6; ++face)
    {
        const JobUpload& upload = m_device.uploads[face];
        EXPECT_EQ(upload.face, face);
        // Without ownership the job works on a copy of its own.
        EXPECT_TRUE(upload.data < source.data() || upload.data >= source.data() + length);
        // This reads the job's own copy, so `job` has to stay in scope until the loop is done.
        EXPECT_EQ(std::vector<u8>(upload.data, upload.data + 4),
                  std::vector<u8>(source.begin() + 8 + face * 4, source.begin() + 12 + face * 4));
    }
}

TEST_F(TextureJobRulesTest, RefusedImagesNameTheTextureAndLeaveTheHolderEmpty)
{
    u32 length = 0;
    u8* good = MakeImage(4, 4, d3d::kFormatA8R8G8B8, {{2, 2, 16}, {4, 4, 64}}, length);
    // Kept as plain bytes so that each case can damage its own copy; the engine block itself is no
    // longer needed.
    std::vector<u8> bytes(good, good + length);
    MemFree(good);

    struct Case
    {
        const char* what;
        std::vector<u8> image;
    };
    std::vector<u8> seventeen = bytes;
    // Byte 12 of the image is the level count.
    seventeen[12] = 17;
    std::vector<u8> noLevels = bytes;
    noLevels[12] = 0;
    // The whole image is 224 bytes. The first case lacks just the last pixel byte, while the
    // second, at 100 bytes, ends inside the 144-byte header.
    for (const Case& c : {Case{"cut short", std::vector<u8>(bytes.begin(), bytes.end() - 1)},
                          Case{"header cut", std::vector<u8>(bytes.begin(), bytes.begin() + 100)},
                          Case{"17 levels", seventeen}, Case{"no levels", noLevels}})
    {
        SCOPED_TRACE(c.what);
        m_log.Clear();
        RenderingTexture* holder = new RenderingTexture;
        holder->SetHandle(0, 0, d3d::kFormatA8R8G8B8, 0, 0, 0);
        // Each job takes its block over, so every case needs a fresh one in engine memory.
        u8* image = static_cast<u8*>(MemAlloc(c.image.size()));
        std::memcpy(image, c.image.data(), c.image.size());
        VornexRendererReorderedTextureCreationJob job(false, 0, image, static_cast<u32>(c.image.size()), true,
                                                      holder);
        job.SetName("Walls/Brick.dds");
        // The result is null even though the caller's holder still exists, so callers must not
        // take a null answer to mean that their holder is gone.
        EXPECT_EQ(job.PostAndWait(), nullptr);
        EXPECT_TRUE(job.WasRefused());
        EXPECT_EQ(job.GetTexture(), holder) << "the caller's holder stays the caller's";
        EXPECT_FALSE(holder->HasTexture());
        ASSERT_EQ(m_log.Count("Texture Walls/Brick.dds is not a valid texture image"), 1) << m_log.All();
        EXPECT_EQ(m_log.Lines()[0].channel, kChannelRenderer);
        // This holder never went into m_holders, so TearDown would not release it.
        holder->Release();
    }
    // Over all four cases the device was never asked for a texture: an image is refused before
    // anything is created.
    EXPECT_TRUE(m_device.creations.empty());
}
