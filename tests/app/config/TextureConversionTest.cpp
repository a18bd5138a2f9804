/*
 * Checks the conversion of TGA pictures into texture files at three depths: the converter called
 * directly, a data build of a few made-up sources, and the project's sample textures loaded
 * through the resource manager. The first tests build small TGA files in memory and look at the
 * header, level sizes and pixels that come back. The fixture tests write sources into a temporary
 * home, run the data build and mount its containers, or mount a build shared with other tests. The
 * physical file reader must be running before anything is mounted, and the fixture takes care of
 * that order.
 */
#include "TextureConversion.h"
#include "support/SourcePaths.h"
#include "DataBuild.h"

#include "filesystem/FileSystem.h"
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "filesystem/stream/FileReader.h"
#include "rendercore/TextureFileHeader.h"
#include "rendercore/TextureJobs.h"
#include "resources/ResourceManager.h"
#include "resources/image/Image.h"
#include "support/RecordingTextureDevice.h"
#include "support/SharedDataBuilds.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// A 32-bit TGA, rows given top row first as blue, green, red, alpha bytes,
// stored bottom row first as most tools store them.
std::string Tga(u32 width, u32 height, const std::vector<std::vector<u8>>& rowsTopFirst)
{
    // An 18-byte TGA header, zero where not set: type 2 is uncompressed true colour, sizes are
    // little-endian 16-bit values, and pixels have 32 bits of which 8 are alpha. Byte 17 leaves
    // the origin bits clear, which means bottom row first, so the rows are appended in reverse.
    std::string file(18, '\0');
    file[2] = 2;
    file[12] = static_cast<char>(width);
    file[13] = static_cast<char>(width >> 8);
    file[14] = static_cast<char>(height);
    file[15] = static_cast<char>(height >> 8);
    file[16] = 32;
    file[17] = 8;
    for (auto row = rowsTopFirst.rbegin(); row != rowsTopFirst.rend(); ++row)
        file.append(row->begin(), row->end());
    return file;
}

// A picture with 0x80 in each byte, for tests where only the size and the level count matter. An 8
// x 4 picture gets four rows of 32 bytes.
std::string Flat(u32 width, u32 height)
{
    return Tga(width, height, std::vector<std::vector<u8>>(height, std::vector<u8>(width * 4, 0x80)));
}

// Bytes too short for a header give a default-constructed one instead of a read past the end, so a
// missing texture shows up as a failed comparison in the calling test.
TextureFileHeader Header(const std::vector<u8>& texture)
{
    TextureFileHeader header;
    if (texture.size() >= kTextureHeaderSize)
        ReadTextureFileHeader(texture.data(), header);
    return header;
}

void WriteTextureHostFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Builds into a temporary folder and mounts the textures as the engine does.
class TextureDataBuild : public ::testing::Test
{
protected:
    void SetUp() override { PhysicalFileReader::Get().Start(); }
    void TearDown() override
    {
        // Containers are unmounted while the reader is still running, the reverse of the order in
        // which a test sets them up.
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

    std::string Sources() const { return m_home.Path() + "/data"; }
    std::string Output() const { return m_home.Path() + "/build"; }
    // The folder Mount reads when not Output(): the shared sample build.
    std::string m_mounted;

    void Mount(const char* mountName)
    {
        // Finds the container by its mount name in the build's own list, so file name and reader
        // slot match what the build wrote. A name not in the list mounts nothing. A failed ASSERT
        // here only leaves this helper, and the test goes on.
        for (const databuild::ContainerSpec& spec : databuild::DataContainers())
        {
            if (std::string(spec.mountName) != mountName)
                continue;
            const std::string path =
                "/" + (m_mounted.empty() ? Output() : m_mounted) + "/" + spec.containerName + ".dat";
            ASSERT_TRUE(FileSystem::Get().MountContainer(spec.mountName, path.c_str(), spec.readerSlot,
                                                         kContainerHashMultiplier, 8));
        }
    }

    std::vector<u8> ReadTexture(const char* name)
    {
        FileReader reader(name, "texture", "textures", 0);
        // The buffer is sized before the open check. A file that can't be opened or read in full
        // gives an empty vector, which Header turns into default values.
        std::vector<u8> bytes(reader.GetSize());
        if (!reader.IsOpen() || !reader.Read(bytes.data(), static_cast<u32>(bytes.size())))
            bytes.clear();
        return bytes;
    }

    testsupport::TempHome m_home;
};
} // namespace

TEST(TextureConversion, WritesTheFullChainSmallestFirstWithBoxFilteredLevels)
{
    // Top row: two pairs of pixels; bottom row: their partners.
    const std::vector<std::vector<u8>> rows = {
        {0, 0, 0, 0, 4, 4, 4, 4, 100, 0, 0, 255, 200, 0, 0, 255},
        {8, 8, 8, 8, 12, 12, 12, 12, 0, 1, 0, 255, 0, 1, 0, 255},
    };
    std::vector<u8> texture;
    std::string error;
    ASSERT_TRUE(databuild::ConvertTgaToTexture(Tga(4, 2, rows), "Sample.tga", texture, error)) << error;

    const TextureFileHeader header = Header(texture);
    EXPECT_EQ(header.width, 4u);
    EXPECT_EQ(header.height, 2u);
    EXPECT_EQ(header.format, 21u);
    ASSERT_EQ(header.levelCount, 3u);
    EXPECT_EQ(header.creationBits, 0u);
    EXPECT_EQ(header.resolutionMode, 0u);
    // Width, height and bytes per level, smallest first. At four bytes a pixel, 4 x 2 takes 32
    // bytes, 2 x 1 takes 8 and 1 x 1 takes 4.
    const u32 expectedLevels[3][3] = {{1, 1, 4}, {2, 1, 8}, {4, 2, 32}};
    for (u32 level = 0; level < 3; ++level)
    {
        EXPECT_EQ(header.levels[level].width, expectedLevels[level][0]) << level;
        EXPECT_EQ(header.levels[level].height, expectedLevels[level][1]) << level;
        EXPECT_EQ(header.levels[level].faceBytes, expectedLevels[level][2]) << level;
    }
    ASSERT_EQ(texture.size(), kTextureHeaderSize + 4u + 8u + 32u);

    // The pixel data follows the header without gaps, so each level starts where the smaller one
    // before it ends.
    const u8* smallest = texture.data() + kTextureHeaderSize;
    const u8* middle = smallest + 4;
    const u8* largest = middle + 8;
    // The largest level is the picture, top row first.
    EXPECT_EQ(std::vector<u8>(largest, largest + 16), rows[0]);
    EXPECT_EQ(std::vector<u8>(largest + 16, largest + 32), rows[1]);
    // Rounded means of each 2 x 2 block, then of the two results.
    EXPECT_EQ(std::vector<u8>(middle, middle + 8), (std::vector<u8>{6, 6, 6, 6, 75, 1, 0, 255}));
    // Each level is made from the rounded level above it, not from the source. Green shows it: the
    // second block's 0, 0, 1, 1 rounds up to 1, and 6 with 1 gives 3.5, so 4. The eight source
    // values together would average 3.25 and give 3.
    EXPECT_EQ(std::vector<u8>(smallest, smallest + 4), (std::vector<u8>{41, 4, 3, 131}));
}

TEST(TextureConversion, ChainsEndAtOnePixelWhateverTheShape)
{
    struct Case
    {
        u32 width, height, levels;
    };
    // The longer side sets the count, halved and rounded down until it is 1 while the shorter side
    // stays at 1. 32 x 8 goes 32, 16, 8, 4, 2, 1 for six levels, and 1 x 5 goes 5, 2, 1 for three.
    const Case cases[] = {{1, 1, 1}, {16, 16, 5}, {32, 8, 6}, {3, 1, 2}, {1, 5, 3}};
    for (const Case& c : cases)
    {
        std::vector<u8> texture;
        std::string error;
        ASSERT_TRUE(databuild::ConvertTgaToTexture(Flat(c.width, c.height), "Flat.tga", texture, error))
            << error;
        const TextureFileHeader header = Header(texture);
        EXPECT_EQ(header.levelCount, c.levels) << c.width << "x" << c.height;
        EXPECT_EQ(header.levels[0].width, 1u);
        EXPECT_EQ(header.levels[0].height, 1u);
        EXPECT_TRUE(header.Fits(texture.size() - kTextureHeaderSize)) << c.width << "x" << c.height;
        // An exact size, so bytes left over after the last level fail here too.
        EXPECT_EQ(texture.size(), kTextureHeaderSize + header.PrefixBytes(header.levelCount));
    }
}

TEST_F(TextureDataBuild, TgaSourcesInTheTexturesFolderAlsoBecomeTextureFiles)
{
    WriteTextureHostFile(Sources() + "/textures/Wall.tga", Flat(8, 4));
    // The upper-case ending must convert as well, and the lookup below uses lower case for a name
    // written here in mixed case.
    WriteTextureHostFile(Sources() + "/textures/System/Floor.TGA", Flat(2, 2));
    WriteTextureHostFile(Sources() + "/textures/notes.txt", "kept as it is");
    WriteTextureHostFile(Sources() + "/common/Icon.tga", Flat(2, 2));
    std::string error;
    ASSERT_TRUE(databuild::BuildData(Sources(), Output(), error)) << error;
    Mount("textures");
    Mount("common");

    EXPECT_EQ(Header(ReadTexture("Wall")).levelCount, 4u);
    EXPECT_EQ(Header(ReadTexture("system/floor")).levelCount, 2u);
    EXPECT_TRUE(FileSystem::Get().FileExists("Wall", "tga", "textures")) << "the cursor reads the source";
    EXPECT_TRUE(FileSystem::Get().FileExists("notes", "txt", "textures"));
    EXPECT_TRUE(FileSystem::Get().FileExists("Icon", "tga", "common")) << "only the textures folder converts";
}

TEST_F(TextureDataBuild, ATgaThatCannotBeReadFailsTheBuildNamingIt)
{
    // 4 x 4 pixels make 18 + 64 = 82 bytes. Dropping one leaves the last row short while the
    // header still promises all of it.
    std::string broken = Flat(4, 4);
    broken.resize(broken.size() - 1);
    WriteTextureHostFile(Sources() + "/textures/Broken.tga", broken);
    std::string error;
    EXPECT_FALSE(databuild::BuildData(Sources(), Output(), error));
    EXPECT_NE(error.find("Broken.tga"), std::string::npos) << error;
}

TEST_F(TextureDataBuild, TheProjectsSampleTexturesBuild)
{
    std::string error;
    m_mounted = testsupport::SharedDataBuilds::Get().FolderFor(testsupport::DataSourceDir(), error);
    ASSERT_FALSE(m_mounted.empty()) << error;
    Mount("textures");

    const std::vector<u8> white = ReadTexture("White_1x1");
    // This has to stop the test on a wrong size, because the next check steps back four bytes from
    // the end.
    ASSERT_EQ(white.size(), kTextureHeaderSize + 4u);
    EXPECT_EQ(std::vector<u8>(white.end() - 4, white.end()), (std::vector<u8>{255, 255, 255, 255}));
    EXPECT_EQ(Header(ReadTexture("Checker_16x16")).levelCount, 5u);

    // The gradient's top row is opaque and its bottom row clear.
    const std::vector<u8> gradient = ReadTexture("Gradient_32x8");
    const TextureFileHeader header = Header(gradient);
    ASSERT_EQ(header.levelCount, 6u);
    // The five smaller levels come first in the file, so their total size leads to the sixth, the
    // 32 x 8 picture.
    const u8* largest = gradient.data() + kTextureHeaderSize + header.PrefixBytes(5);
    EXPECT_EQ(largest[3], 255);
    // Row 7 of 32 four-byte pixels starts at 896, and its first alpha byte is at 899.
    EXPECT_EQ(largest[7 * 32 * 4 + 3], 0);
}

TEST_F(TextureDataBuild, ASampleTextureLoadsThroughTheManagerAsItsSourceImage)
{
    std::string error;
    m_mounted = testsupport::SharedDataBuilds::Get().FolderFor(testsupport::DataSourceDir(), error);
    ASSERT_FALSE(m_mounted.empty()) << error;
    Mount("textures");
    // The source is packed beside its texture file.
    Image source;
    ASSERT_TRUE(source.LoadTGA("Gradient_32x8", "tga", "textures"));

    ResourceManager& manager = ResourceManager::Get();
    ASSERT_TRUE(manager.Init(false));
    RecordingTextureDevice device;
    // The name asked for ends in .dds although the build packs a .texture file, so the load also
    // covers the step from one to the other.
    Resource* texture = manager.GetResource(kResourceTexture, "Gradient_32x8.dds", 0, true, 0);
    ASSERT_NE(texture, nullptr);
    texture->Load(true);
    const std::vector<RecordedTextureJob> jobs = device.Take();
    texture->Release();
    // The recorded jobs are already copied out, so the manager can close before the checks and a
    // failed ASSERT below doesn't leave it open.
    manager.Close();

    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].texture.width, 32u);
    EXPECT_EQ(jobs[0].texture.height, 8u);
    EXPECT_EQ(jobs[0].texture.format, 21u);
    EXPECT_EQ(jobs[0].texture.levels, 6u);
    // The texture's rows run top first, the image's bottom first.
    std::vector<u8> expected;
    const u32 rowBytes = source.GetWidth() * 4;
    // Testing before the decrement lets an unsigned counter run down to row 0: a height of 8
    // visits rows 7 to 0 and then stops.
    for (u32 row = source.GetHeight(); row-- > 0;)
        expected.insert(expected.end(), source.GetPixels() + row * rowBytes,
                        source.GetPixels() + (row + 1) * rowBytes);
    EXPECT_EQ(jobs[0].largestLevel, expected);
}
