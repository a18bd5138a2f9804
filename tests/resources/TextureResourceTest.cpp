/*
 * Runs ResourceTexture from file to device: a test writes a texture file into a mounted folder,
 * loads it, and inspects the job that reached the recording device together with the captured log.
 * The cases cover dropped levels, creation values, path and patch names, damaged input, unloading
 * and restoring, preheating and short reads. The last test posts creation jobs directly, without a
 * resource. Render work runs through a queue, so checks on released references first wait for the
 * jobs posted before them.
 */
#include "support/LogCapture.h"
#include "support/RecordingTextureDevice.h"

#include "ContainerPacker.h"
#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "rendercore/RenderCore.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/TextureFileHeader.h"
#include "rendercore/TextureJobs.h"
#include "rendercore/device/VornexRendererResourceAccessJob.h"
#include "resources/ResourceManager.h"
#include "resources/TextureTestFiles.h"
#include "resources/texture/ResourceTexture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

using texturetest::FaceByte;
using texturetest::FaceBytes;
using texturetest::MakeTextureFile;
using texturetest::TextureFileSpec;

namespace
{
// Texture loads through the render core's creation jobs into a recording
// device: every texture made is recorded with its size, format, levels and
// the largest level it received.
class TextureResourceTest : public ::testing::Test
{
protected:
    // The resolution level is global to RenderCore, so it is set here and put back in TearDown;
    // otherwise one test's level would change how many mipmaps the next one loads. At level 4 a
    // texture with resolution mode 0 keeps all its levels.
    void SetUp() override
    {
        ASSERT_TRUE(m_folders.Mounted());
        RenderCore::SetTextureResolutionLevel(4);
    }
    void TearDown() override { RenderCore::SetTextureResolutionLevel(4); }

    // Nothing is read yet. The flags have to be in place before _Load, since they choose the mount
    // and affect the creation value.
    std::unique_ptr<ResourceTexture> MakeTexture(const char* name, u32 flags = 0)
    {
        auto texture = std::make_unique<ResourceTexture>(name);
        ResourceManager::Get().AddResourceFlags(texture.get(), flags);
        return texture;
    }

    // Returns once the render jobs posted so far have run: the queue runs
    // them in posting order.
    static void WaitForRenderJobs()
    {
        VornexRendererResourceAccessJob behind(false, true, false);
        behind.Post(true);
    }

    // Loads and answers the one job the load posted.
    RecordedTextureJob LoadOne(ResourceTexture& texture, bool expectLoaded = true)
    {
        // Take also empties the recording, so a later call sees only newer jobs. A failed load
        // must post nothing; the default job returned then keeps callers from reading the front of
        // an empty vector. EXPECT is used because ASSERT needs a function returning void.
        EXPECT_EQ(texture._Load(), expectLoaded) << m_log.All();
        std::vector<RecordedTextureJob> jobs = m_device.Take();
        EXPECT_EQ(jobs.size(), expectLoaded ? 1u : 0u);
        return jobs.empty() ? RecordedTextureJob() : jobs.front();
    }

    // An error on the resources channel whose text holds `fragment`.
    bool LoggedError(const std::string& fragment) const
    {
        // Severity and channel have to match as well as the text, so the same words in an info
        // line or on another channel do not count.
        for (const LogCapture::Line& line : m_log.Lines())
        {
            if (line.severity == kLogError && line.channel == kChannelResources &&
                line.text.find(fragment) != std::string::npos)
                return true;
        }
        return false;
    }

    // Members are destroyed in reverse order: the folders unmount first, then the device goes, and
    // the log capture lasts longest.
    LogCapture m_log;
    RecordingTextureDevice m_device;
    texturetest::MountedTextureFolders m_folders;
};

struct MipCase
{
    const char* what;
    TextureFileSpec spec;
    // Decides the skip only when the file's own resolution mode is 0; modes 1 and up override it.
    u32 rendererLevel;
    // How many of the largest levels the load must leave out.
    u32 expectedSkip;
};

void PrintTo(const MipCase& mip, std::ostream* out)
{
    *out << mip.what;
}

// The base fixture already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TextureMipSkipTest : public TextureResourceTest, public ::testing::WithParamInterface<MipCase>
{
};

// Ten levels are the full chain for a width of 512, from 512 down to 1. Cube maps are square,
// hence the different height.
TextureFileSpec Spec(u8 levels, u8 mode, bool cube = false)
{
    TextureFileSpec spec;
    spec.width = 512;
    spec.height = cube ? 512 : 256;
    spec.cubeMap = cube;
    spec.levelCount = levels;
    spec.resolutionMode = mode;
    return spec;
}
} // namespace

// With ten levels and a skip of 3, seven levels stay: the texture becomes 64 x 32 and receives 7
// uploads. A cube map with four levels and a skip of 2 keeps two, which makes 2 * 6 = 12 uploads.
TEST_P(TextureMipSkipTest, DropsTheLargestLevelsAndReadsOnlyThePrefix)
{
    const MipCase& mip = GetParam();
    const TextureFileSpec& spec = mip.spec;
    m_folders.Write("textures/Walls/Brick.texture", MakeTextureFile(spec));
    RenderCore::SetTextureResolutionLevel(mip.rendererLevel);

    auto texture = MakeTexture("Walls/Brick.dds");
    const RecordedTextureJob job = LoadOne(*texture);
    const u32 kept = spec.levelCount - mip.expectedSkip;
    const u32 faces = spec.cubeMap ? 6 : 1;
    EXPECT_EQ(job.texture.levels, kept);
    EXPECT_EQ(job.texture.width, std::max(spec.width >> mip.expectedSkip, 1u));
    // A cube map is recorded with the marker kCubeMapHeight instead of a real height, so the
    // marker is not shifted with the skip.
    EXPECT_EQ(job.texture.height,
              spec.cubeMap ? kCubeMapHeight : std::max(spec.height >> mip.expectedSkip, 1u));
    EXPECT_EQ(job.uploads, kept * faces) << "every kept level of every face";

    // Levels are stored smallest first, so dropping the largest ones means stopping the read
    // early. The block is the header plus the kept levels, without gaps.
    u32 expectedBlock = kTextureHeaderSize;
    for (u32 level = 0; level < kept; ++level)
        expectedBlock += faces * FaceBytes(spec, level);
    EXPECT_EQ(texture->GetDataSize(), expectedBlock);
    // Entry kept - 1 is the largest one left. For seven kept levels of 512 x 256 that is 64 * 32 *
    // 4 = 8192 bytes, all 0x70, so a wrong level shows in both length and content.
    EXPECT_EQ(job.largestLevel, std::vector<u8>(FaceBytes(spec, kept - 1), FaceByte(kept - 1, 0)));
    // The logged mode is the renderer's level even where the file's own mode decided the skip: the
    // Medium case logs mode 0 and drops one level.
    EXPECT_TRUE(m_log.Contains("skipped mipmaps: " + std::to_string(mip.expectedSkip) + " out of " +
                               std::to_string(spec.levelCount) +
                               " (res mode: " + std::to_string(mip.rendererLevel) + ")"))
        << m_log.All();
}

// For mode 0, renderer levels 0, 1 and 2 drop 3, 2 and 1 levels, and higher ones drop none. File
// modes 1, 2 and 3 drop 3, 2 and 1 in the same way, and larger modes drop none. One level is
// always kept, so a two-level file asked to drop three drops only one.
INSTANTIATE_TEST_SUITE_P(
    Modes, TextureMipSkipTest,
    ::testing::Values(
        MipCase{"RendererLevel0", Spec(10, 0), 0, 3}, MipCase{"RendererLevel1", Spec(10, 0), 1, 2},
        MipCase{"RendererLevel2", Spec(10, 0), 2, 1}, MipCase{"RendererLevel3", Spec(10, 0), 3, 0},
        MipCase{"RendererLevel4", Spec(10, 0), 4, 0}, MipCase{"UltraLow", Spec(10, 1), 4, 3},
        MipCase{"Low", Spec(10, 2), 4, 2}, MipCase{"Medium", Spec(10, 3), 0, 1},
        MipCase{"High", Spec(10, 4), 0, 0}, MipCase{"VeryHigh", Spec(10, 5), 0, 0},
        MipCase{"ModeAboveFive", Spec(10, 9), 0, 0}, MipCase{"OneLevelIsNeverDropped", Spec(1, 1), 0, 0},
        MipCase{"TheLastLevelStays", Spec(2, 1), 0, 1}, MipCase{"CubeMap", Spec(4, 2, true), 4, 2},
        MipCase{"CubeMapByRenderer", Spec(3, 0, true), 0, 2}),
    [](const ::testing::TestParamInfo<MipCase>& param) { return std::string(param.param.what); });

// Only the low two creation bits count, moved up by one, and bit 0 is set unless the resource has
// flag 0x4. Bits 0xFD mask to 1 and give 2 + 1 = 3; bits 0xFF with the flag give 6.
TEST_F(TextureResourceTest, CreationValueCarriesTheMaskedBitsAndTheSwitch)
{
    struct Case
    {
        u8 bits;
        u32 flags;
        u32 expected;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{1, 0, 3}, Case{2, 0, 5}, Case{3, 0, 7}, Case{3, 0x4, 6},
                          Case{0xFD, 0, 3}, Case{0xFF, 0x4, 6}})
    {
        TextureFileSpec spec;
        spec.creationBits = c.bits;
        m_folders.Write("textures/Bits.texture", MakeTextureFile(spec));
        auto texture = MakeTexture("Bits.tga", c.flags);
        EXPECT_EQ(LoadOne(*texture).texture.creationValue, c.expected)
            << "bits " << int(c.bits) << " flags " << c.flags;
        // Every case reuses one file name, so the texture is dropped and the recording emptied
        // before the next round expects exactly one job.
        texture.reset();
        m_device.Take();
    }
}

// The extension is cut only from the last path component, so the dot in "Set.v2/Wall" stays. A
// patch suffix goes together with the extension before it, and a raw path is passed through whole.
TEST_F(TextureResourceTest, PathsDropTheExtensionAndPatchSuffix)
{
    struct Case
    {
        const char* name;
        bool raw;
        const char* expected;
    };
    for (const Case& c :
         {Case{"System/White_4x4$cxy.dds", false, "System/White_4x4$cxy.texture"},
          Case{"Hall.dds|02.patch", false, "Hall.texture"}, Case{"NoExtension", false, "NoExtension.texture"},
          Case{"Set.v2/Wall", false, "Set.v2/Wall.texture"},
          Case{"textures/Photos/Me.jpg", true, "textures/Photos/Me.jpg"}})
    {
        ResourceTexture texture(c.name);
        char path[kMaxPathLength];
        EXPECT_TRUE(texture.BuildPath(path, "textures", c.raw));
        EXPECT_STREQ(path, c.expected);
    }
    // The name alone would fit, but ".texture" adds eight characters and takes it past the buffer.
    // Failure must leave an empty string, not a truncated path.
    ResourceTexture tooLong(std::string(kMaxPathLength - 5, 'a').c_str());
    char path[kMaxPathLength];
    EXPECT_FALSE(tooLong.BuildPath(path, "textures", false));
    EXPECT_STREQ(path, "");
}

// The last bar starts the suffix and becomes a dot; an earlier bar stays part of the name. One
// digit, three digits, a sign or trailing characters make it an ordinary name.
TEST_F(TextureResourceTest, PatchNamesNeedTwoDigitsAndTheExtension)
{
    char patch[kMaxPathLength];
    EXPECT_TRUE(ResourceTexture::GetPatchFileName("Hall.dds|02.patch", patch));
    EXPECT_STREQ(patch, "Hall.dds.02.patch");
    EXPECT_TRUE(ResourceTexture::GetPatchFileName("a|b.dds|17.patch", patch));
    EXPECT_STREQ(patch, "a|b.dds.17.patch");
    for (const char* name : {"Hall.dds", "Hall.dds|2.patch", "Hall.dds|002.patch", "Hall.dds|02.patchx",
                             "Hall.dds|-1.patch", "Hall.dds|02.PATCH|x"})
        EXPECT_FALSE(ResourceTexture::GetPatchFileName(name, patch)) << name;
}

TEST_F(TextureResourceTest, APatchFileRewritesTheLoadedBlock)
{
    TextureFileSpec spec; // 4 levels of 64 x 32, nothing dropped
    m_folders.Write("textures/Hall.texture", MakeTextureFile(spec));
    // Format (offset 8) becomes 22; then the first two bytes of the largest
    // level change.
    const u32 largestOffset =
        kTextureHeaderSize + FaceBytes(spec, 0) + FaceBytes(spec, 1) + FaceBytes(spec, 2);
    // Skips are relative: after the one-byte record at offset 8 the cursor stands at 9. The three
    // smaller levels take 128 + 512 + 2048 bytes after the 144-byte header, so the largest starts
    // at 2832 and the skip is 2823.
    const u32 skip = largestOffset - (8 + 1);
    // The explicit lengths are needed because the bytes contain zeros, which would end a plain
    // literal early. The first four bytes are the patch header; the first record follows with skip
    // 8, count 1 and the byte 0x16, which is 22.
    std::string patch = std::string("\x99\x00\x00\x00", 4) + std::string("\x08\x00\x01\x00\x16", 5);
    patch += static_cast<char>(skip & 0xFF);
    patch += static_cast<char>(skip >> 8);
    patch += std::string("\x02\x00XY", 4);
    m_folders.Write("textures/Hall.dds.02.patch", patch);

    auto texture = MakeTexture("Hall.dds|02.patch");
    const RecordedTextureJob job = LoadOne(*texture);
    EXPECT_EQ(job.texture.format, 22u);
    ASSERT_GE(job.largestLevel.size(), 3u);
    EXPECT_EQ(job.largestLevel[0], 'X');
    EXPECT_EQ(job.largestLevel[1], 'Y');
    // The byte after the two patched ones keeps its fill of 0x40, so the patch wrote no more than
    // its count.
    EXPECT_EQ(job.largestLevel[2], FaceByte(3, 0));

    // Without its patch file the base texture loads as it is.
    auto other = MakeTexture("Hall.dds|03.patch");
    EXPECT_EQ(LoadOne(*other).texture.format, 21u);
}

TEST_F(TextureResourceTest, SceneTexturesComeFromTheScenesMount)
{
    m_folders.Write("scenes/Cellar_lm0.texture", MakeTextureFile(TextureFileSpec()));
    // The flag alone picks the scenes mount. The second texture has the same name but no flag, is
    // looked up under textures, and must fail there without falling back to the other folder.
    auto lightmap = MakeTexture("Cellar_lm0.dds", kResourceFlagSceneTexture);
    LoadOne(*lightmap);
    auto misplaced = MakeTexture("Cellar_lm0.dds");
    LoadOne(*misplaced, false);
    EXPECT_TRUE(LoggedError("Unable to open texture file textures/Cellar_lm0.texture")) << m_log.All();
}

TEST_F(TextureResourceTest, BrokenHeadersFailWithAClearError)
{
    struct Case
    {
        const char* what;
        std::string file;
        const char* message;
    };
    TextureFileSpec spec;
    const std::string good = MakeTextureFile(spec);
    std::string noLevels = good;
    // Byte 12 of the header is the level count.
    noLevels[12] = 0;
    std::string seventeen = good;
    seventeen[12] = 17;
    std::string hugeFace = good;
    // The level table starts at byte 16, and an entry holds two 16-bit sizes before its face size.
    // Offset 4 + 3 is thus the high byte of entry 0's face size, stored low byte first.
    hugeFace[16 + 4 + 3] = '\x7F'; // entry 0: 2 GiB a face
    for (const Case& c :
         {Case{"no levels", noLevels, "has 0 mipmap levels"},
          Case{"17 levels", seventeen, "has 17 mipmap levels"},
          Case{"cut short", good.substr(0, good.size() - 1), "is damaged"},
          Case{"face larger than the file", hugeFace, "is damaged"},
          Case{"header alone", good.substr(0, kTextureHeaderSize), "is too short (144 bytes)"},
          Case{"empty", std::string(), "is too short (0 bytes)"}})
    {
        // Several cases share a message fragment, so an earlier case's line must not satisfy a
        // later one.
        m_log.Clear();
        m_folders.Write("textures/Broken.texture", c.file);
        auto texture = MakeTexture("Broken.dds");
        LoadOne(*texture, false);
        EXPECT_EQ(texture->GetRenderTexture(), nullptr);
        EXPECT_TRUE(LoggedError(c.message)) << c.what << ": " << m_log.All();
    }
}

TEST_F(TextureResourceTest, UnloadRestoreAndDeleteGoThroughRenderJobs)
{
    m_folders.Write("textures/Door.texture", MakeTextureFile(TextureFileSpec()));
    auto never = MakeTexture("Never.dds");
    // Unloading, restoring and deleting a texture that was never loaded must leave the device
    // untouched, even though no file of that name exists.
    never->UnloadData();
    never->RestoreData();
    never.reset();
    EXPECT_TRUE(m_device.Take().empty()) << "nothing to restore";

    auto texture = MakeTexture("Door.dds");
    LoadOne(*texture);
    RenderingTexture* device = texture->GetRenderTexture();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->hasData);

    texture->UnloadData();
    // No wait comes between the call and this check, so UnloadData may return only after the
    // device texture has lost its data.
    EXPECT_FALSE(device->hasData);
    EXPECT_EQ(texture->GetLoadState(), kResourceNotLoaded); // the state is the manager's
    texture->RestoreData();
    EXPECT_EQ(texture->GetRenderTexture(), device) << "restoring refills the same texture";
    EXPECT_TRUE(device->hasData);

    EXPECT_EQ(m_device.Take().size(), 1u) << "restoring makes the texture again";

    // Deleting the resource drops its reference through the deletion job.
    device->AddRef();
    // The extra reference keeps the device texture alive past the resource, so its count can still
    // be read. Once the queued deletion has run, only the test's own reference is left, and the
    // test releases it.
    texture.reset();
    WaitForRenderJobs();
    EXPECT_EQ(device->GetRefCount(), 1);
    device->Release();
}

// The patched block differs from the file on disk: the base file still loads by itself, and only
// the patched level count at byte 12 makes it invalid. The resource must then hold neither the old
// texture nor any data.
TEST_F(TextureResourceTest, ARefusedRefillDropsTheStaleTexture)
{
    m_folders.Write("textures/Door.texture", MakeTextureFile(TextureFileSpec()));
    auto texture = MakeTexture("Door.dds|01.patch");
    LoadOne(*texture); // no patch file yet
    ASSERT_NE(texture->GetRenderTexture(), nullptr);

    // Now a patch zeroes the level count: the render side refuses the block.
    m_folders.Write("textures/Door.dds.01.patch", std::string("\0\0\0\0\x0C\x00\x01\x00\x00", 9));
    // The test takes its own reference before the restore, because the resource gives up its
    // pointer and the count is read afterwards.
    RenderingTexture* stale = texture->GetRenderTexture();
    stale->AddRef();
    texture->RestoreData();
    EXPECT_EQ(texture->GetRenderTexture(), nullptr);
    EXPECT_EQ(texture->GetDataSize(), 0u);
    EXPECT_TRUE(m_device.Take().empty()) << "nothing is made from a refused block";
    WaitForRenderJobs();
    EXPECT_EQ(stale->GetRefCount(), 1) << "the resource's reference went with the deletion job";
    EXPECT_TRUE(m_log.Contains("Door.dds|01.patch")) << "the refusal names the texture: " << m_log.All();
    stale->Release();
}

TEST_F(TextureResourceTest, PreheatOpensTheFileAheadOfTheLoad)
{
    m_folders.Write("textures/Ahead.texture", MakeTextureFile(TextureFileSpec()));
    auto texture = MakeTexture("Ahead.dds");
    // Preheat names the file and PreheatStream opens it, so both must run before the file is
    // removed. On POSIX systems an open file stays readable after its name is gone.
    texture->Preheat();
    FileSystem::Get().PreheatStream();
    // The pre-opened stream serves the load although the file is gone now.
    std::filesystem::remove(m_folders.HostPath("textures/Ahead.texture"));
    LoadOne(*texture);
}

TEST_F(TextureResourceTest, APixelReadCutShortFailsTheLoad)
{
    // A container part that loses its tail after mounting: the header still
    // reads, the pixels do not.
    FileSystem::Get().UnmountAll();
    // The container is read through the physical reader, which has to run before the mount and is
    // stopped only after the unmount at the end. The fixture's folders are unmounted first because
    // the container takes over the name "textures".
    PhysicalFileReader::Get().Start();
    TextureFileSpec spec; // large enough that the pixels are read straight from the part
    spec.width = 512;
    spec.height = 512;
    spec.levelCount = 10;
    const std::string file = MakeTextureFile(spec);
    const std::string part = m_folders.HostPath("short.dat");
    ContainerPacker packer;
    // Stored without compression, the pixels take up as much room in the part as in the file, so
    // cutting the part to half the file's size is certain to remove some of them.
    ASSERT_TRUE(packer.AddFile("Short.texture", file, ContainerPacker::Compression::Store));
    ASSERT_TRUE(packer.Write(part));
    ASSERT_TRUE(
        FileSystem::Get().MountContainer("textures", ("/" + part).c_str(), 1, kContainerHashMultiplier, 0));
    // The cut comes after mounting, so the mount still sees the complete part and the shortage
    // appears only when the pixels are read.
    std::filesystem::resize_file(part, file.size() / 2);

    auto texture = MakeTexture("Short.dds");
    LoadOne(*texture, false);
    // The message gives the whole amount asked for, here every byte after the header, not the
    // number that could not be read.
    EXPECT_TRUE(LoggedError("Texture file textures/Short.texture could not be read (" +
                            std::to_string(file.size() - kTextureHeaderSize) + " bytes of pixels)"))
        << m_log.All();
    FileSystem::Get().UnmountAll();
    PhysicalFileReader::Get().Stop();
}

TEST_F(TextureResourceTest, CreationJobsRefuseBlocksTheirHeadersDoNotFit)
{
    const std::string good = MakeTextureFile(TextureFileSpec());
    auto post = [](const std::string& bytes)
    {
        // The block is handed to the job and not freed here. An empty input still allocates one
        // byte, so the pointer refers to real storage.
        u8* block = static_cast<u8*>(MemAlloc(bytes.size() ? bytes.size() : 1));
        std::memcpy(block, bytes.data(), bytes.size());
        VornexRendererReorderedTextureCreationJob job(false, 1, block, static_cast<u32>(bytes.size()), true,
                                                      nullptr);
        // The result is null for a refused block; otherwise it carries a reference that the caller
        // has to release.
        RenderingTexture* texture = job.PostAndWait();
        const bool created = texture != nullptr;
        if (created)
            texture->Release();
        return created;
    };
    EXPECT_TRUE(post(good));
    EXPECT_FALSE(post(good.substr(0, kTextureHeaderSize - 1)));
    EXPECT_FALSE(post(good.substr(0, good.size() - 1)));
    std::string seventeen = good;
    seventeen[12] = 17;
    EXPECT_FALSE(post(seventeen));
    // The three refusals are a header one byte short, pixels one byte short and 17 levels; the
    // accepted block logs no such line.
    EXPECT_EQ(m_log.Count("is not a valid texture"), 3) << m_log.All();

    u8* pixels = static_cast<u8*>(MemAlloc(16));
    // A 2 x 2 image at 4 bytes a pixel needs 16 bytes, and the job is told it has 15. The refusal
    // must show in the null result and in WasRefused.
    VornexRendererTextureCreationJob tooFew(false, 2, 2, 1, 21, 1, pixels, 15, true, nullptr);
    EXPECT_EQ(tooFew.PostAndWait(), nullptr);
    EXPECT_TRUE(tooFew.WasRefused());
}
