// Lightmap variants as the data build writes them: the byte patch between two
// pictures' texture files, applied by the texture loader's own patching, and
// the sample Shelter lightmap's variant loaded through the resource manager.
#include "TexturePatchConversion.h"
#include "support/SourcePaths.h"
#include "DataBuild.h"
#include "TextureConversion.h"

#include "filesystem/FileSystem.h"
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "filesystem/stream/FileReader.h"
#include "rendercore/TextureFileHeader.h"
#include "resources/ResourceManager.h"
#include "resources/image/Image.h"
#include "resources/texture/TexturePatch.h"
#include "support/RecordingTextureDevice.h"
#include "support/SharedDataBuilds.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Keeps the physical reader running around each test and offers two ways to see a patch at work:
// applied to plain bytes, or through a full texture load.
class TexturePatchBuild : public ::testing::Test
{
protected:
    void SetUp() override { PhysicalFileReader::Get().Start(); }
    void TearDown() override
    {
        // Mounts go first, while the reader behind them still runs.
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

    // `patch` applied to a copy of `target` by the texture loader's patching,
    // read from a file in a mounted folder.
    std::vector<u8> Patched(std::vector<u8> target, const std::vector<u8>& patch)
    {
        // Each call overwrites the same Case.patch, so one patch is on disk at a time. The target
        // is taken by value, which leaves the caller's base bytes as they were for the next
        // comparison.
        const std::string folder = m_home.Path() + "/patches";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(
            testsupport::WriteFileBytes(folder + "/Case.patch", std::string(patch.begin(), patch.end())));
        // The folder is mounted on the first call only. Later calls in the same test find the
        // mount point and just read the new file.
        if (FileSystem::Get().FindMountPoint("patches") == nullptr)
        {
            EXPECT_TRUE(FileSystem::Get().MountDirectory("patches", ("/" + folder).c_str()));
        }
        FileReader reader("Case", "patch", "patches", 0);
        EXPECT_TRUE(reader.IsOpen());
        ApplyTexturePatch(target.data(), static_cast<u32>(target.size()), reader);
        return target;
    }

    // The largest level's pixels of the texture `name` from the "scenes"
    // mount, as the texture creation job hands them over.
    std::vector<u8> LoadedLargestLevel(const char* name)
    {
        // A device for this one load, so the jobs taken below can't include those of an earlier
        // texture.
        RecordingTextureDevice device;
        Resource* texture =
            ResourceManager::Get().GetResource(kResourceTexture, name, 0, true, kResourceFlagSceneTexture);
        EXPECT_NE(texture, nullptr) << name;
        // ASSERT needs a function returning void, so a missing texture is reported by EXPECT and
        // then left by hand with an empty result.
        if (texture == nullptr)
            return {};
        texture->Load(true);
        texture->Release();
        const std::vector<RecordedTextureJob> jobs = device.Take();
        EXPECT_EQ(jobs.size(), 1u) << name;
        return jobs.empty() ? std::vector<u8>() : jobs[0].largestLevel;
    }

    testsupport::TempHome m_home;
};

// A TGA picture's pixels as a texture holds them: top row first, four bytes
// a pixel.
std::vector<u8> PictureAsTextureRows(const std::string& path)
{
    // Reads the source picture straight from the source folder, without the data build or the
    // mounts, so the result is an independent measure for the loaded texture.
    const std::string bytes = testsupport::ReadFileBytes(path);
    Image image;
    EXPECT_TRUE(image.DecodeTGA(reinterpret_cast<const u8*>(bytes.data()), static_cast<u32>(bytes.size()),
                                path.c_str(), nullptr))
        << path;
    std::vector<u8> rows;
    const u32 rowBytes = image.GetWidth() * 4;
    // The image holds its bottom row first, so rows are copied from the last to row 0. The check
    // comes before the decrement to keep the unsigned counter from wrapping inside the loop.
    for (u32 row = image.GetHeight(); row-- > 0;)
        rows.insert(rows.end(), image.GetPixels() + row * rowBytes, image.GetPixels() + (row + 1) * rowBytes);
    return rows;
}
} // namespace

TEST(TexturePatchSources, ArePicturesNamedAfterTheirPatchBesideTheirBase)
{
    struct Case
    {
        const char* source;
        const char* patch; // "" when not a patch source
        const char* base;
    };
    // A patch source needs some name, then .texture., two digits and .patch.tga, in upper or lower
    // case. One digit, letters or an empty name make it an ordinary picture. The patch keeps the
    // spelling of its source and only loses the last ending, while the base always gets a
    // lower-case .tga.
    const Case cases[] = {
        {"Shelter_lm0.texture.00.patch.tga", "Shelter_lm0.texture.00.patch", "Shelter_lm0.tga"},
        {"Cellar/Wall_lm3.TEXTURE.12.Patch.TGA", "Cellar/Wall_lm3.TEXTURE.12.Patch", "Cellar/Wall_lm3.tga"},
        {"Shelter_lm0.tga", "", ""},
        {"Shelter_lm0.texture.0.patch.tga", "", ""},
        {"Shelter_lm0.texture.ab.patch.tga", "", ""},
        {".texture.00.patch.tga", "", ""},
    };
    for (const Case& c : cases)
    {
        const bool isPatch = c.patch[0] != '\0';
        EXPECT_EQ(databuild::IsTexturePatchSource(c.source), isPatch) << c.source;
        if (isPatch)
        {
            EXPECT_EQ(databuild::TexturePatchFileName(c.source), c.patch);
            EXPECT_EQ(databuild::TexturePatchBaseSource(c.source), c.base);
        }
    }
}

TEST_F(TexturePatchBuild, APatchTurnsItsBaseIntoTheVariantThroughTheLoadersPatching)
{
    struct Case
    {
        const char* what;
        size_t size;
        std::vector<size_t> changed; // offsets that differ in the variant
        size_t patchBytes;           // header and records
    };
    // Offsets 10 to 70009, one unbroken run of 70000 changed bytes, longer than a 16-bit length
    // can state.
    const std::vector<size_t> longRun = []
    {
        std::vector<size_t> run;
        for (size_t i = 10; i < 10 + 70000; ++i)
            run.push_back(i);
        return run;
    }();
    // A patch is a 4-byte header, then records of 4 bytes plus the bytes they replace. Offsets 20
    // and 24 have three equal bytes between them: one record of 5 bytes gives 13 in all, two
    // records would give 14. With 20 and 25, joining would also cost 14, so the records stay
    // apart. Identical files leave only the header.
    const Case cases[] = {
        {"identical", 64, {}, 4},
        {"one byte", 64, {20}, 4 + 4 + 1},
        {"a gap of three equal bytes joins two changes", 64, {20, 24}, 4 + 4 + 5},
        {"a gap of four starts a new record", 64, {20, 25}, 4 + (4 + 1) * 2},
        {"a change at each end", 64, {0, 63}, 4 + (4 + 1) * 2},
        {"a skip beyond 16 bits", 70000, {69000}, 4 + 4 + 4 + 1},
        {"a run beyond 16 bits", 70100, longRun, 4 + 4 + 65535 + 4 + (70000 - 65535)},
    };
    // A skip to 69000 passes 65535, so a record without data carries the first part and adds 4
    // bytes. The run of 70000 splits into 65535 and 4465 bytes, each with its own 4-byte record
    // head.
    for (const Case& c : cases)
    {
        std::vector<u8> from(c.size);
        for (size_t i = 0; i < from.size(); ++i)
            from[i] = static_cast<u8>(i * 7);
        std::vector<u8> to = from;
        // XOR with a value other than zero changes any byte, so each listed offset really differs
        // and the expected patch sizes hold.
        for (size_t at : c.changed)
            to[at] = static_cast<u8>(to[at] ^ 0x5A);

        std::vector<u8> patch;
        std::string error;
        ASSERT_TRUE(databuild::MakeTexturePatch(from, to, patch, error)) << c.what << ": " << error;
        EXPECT_EQ(patch.size(), c.patchBytes) << c.what;
        EXPECT_TRUE(Patched(from, patch) == to) << c.what;
    }

    std::vector<u8> patch;
    std::string error;
    // A patch replaces bytes in place and can't change the length, so files of different sizes are
    // refused and the message gives the size that doesn't fit.
    EXPECT_FALSE(databuild::MakeTexturePatch(std::vector<u8>(8), std::vector<u8>(9), patch, error));
    EXPECT_NE(error.find("9 bytes"), std::string::npos) << error;
}

TEST_F(TexturePatchBuild, TheShelterLightmapAndItsVariantLoadAsTheirPictures)
{
    std::string error;
    const std::string output = testsupport::SharedDataBuilds::Get().FolderFor(testsupport::DataSourceDir(), error);
    ASSERT_FALSE(output.empty()) << error;
    for (const databuild::ContainerSpec& spec : databuild::DataContainers())
    {
        // Only the scenes container is needed, and the other specs are passed over.
        if (std::string(spec.mountName) != "scenes")
            continue;
        const std::string path = "/" + output + "/" + spec.containerName + ".dat";
        ASSERT_TRUE(FileSystem::Get().MountContainer(spec.mountName, path.c_str(), spec.readerSlot,
                                                     kContainerHashMultiplier, 8));
    }
    FileSystem& files = FileSystem::Get();
    // The names carry their endings themselves, so no separate extension is given.
    EXPECT_TRUE(files.FileExists("Shelter_lm0.texture", nullptr, "scenes"));
    EXPECT_TRUE(files.FileExists("Shelter_lm0.texture.00.patch", nullptr, "scenes"));
    EXPECT_FALSE(files.FileExists("Shelter_lm0.tga", nullptr, "scenes")) << "only the texture is packed";

    ASSERT_TRUE(ResourceManager::Get().Init(false));
    const std::vector<u8> base = LoadedLargestLevel("Shelter_lm0.texture");
    // The part after the bar names the patch to lay over the base texture. The manager closes
    // before the comparisons, which work on copied pixels.
    const std::vector<u8> variant = LoadedLargestLevel("Shelter_lm0.texture|00.patch");
    ResourceManager::Get().Close();

    const std::string sources = std::string(testsupport::DataSourceDir()) + "/scenes/";
    EXPECT_TRUE(base == PictureAsTextureRows(sources + "Shelter_lm0.tga"));
    EXPECT_TRUE(variant == PictureAsTextureRows(sources + "Shelter_lm0.texture.00.patch.tga"));
    EXPECT_FALSE(base == variant) << "the variant changes the lightmap";
}
