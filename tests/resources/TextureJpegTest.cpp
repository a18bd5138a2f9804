/*
 * Checks JPEG decoding on its own and then as the way a raw JPEG file becomes a texture. Small
 * images are encoded in memory, and either decoded directly or written to mounted folders and
 * loaded through ResourceTexture. The fixture captures the log, records the jobs sent to the
 * texture device and owns the folders, so a test can compare pixels, job fields and error
 * messages. Loads are called directly on the test's own thread, and both the log and the recorded
 * jobs must be emptied between cases that share a fixture.
 */
#include "support/LogCapture.h"
#include "support/RecordingTextureDevice.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/TextureJobs.h"
#include "resources/ResourceManager.h"
#include "resources/TextureTestFiles.h"
#include "resources/texture/JpegDecoder.h"
#include "resources/texture/ResourceTexture.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using texturetest::ColourBlocks;
using texturetest::EncodeJpeg;
using texturetest::JpegKind;

namespace
{
constexpr u32 kWidth = 32;
constexpr u32 kHeight = 16;
// Best quality without chroma subsampling keeps every pixel within a few
// steps of the source, in both decoder modes.
constexpr int kTolerance = 8;

// The largest difference between decoded blue-green-red-alpha pixels and
// red-green-blue source pixels; -1 when an alpha byte is not 255.
int LargestDifference(const u8* decoded, const std::vector<u8>& source)
{
    int largest = 0;
    for (size_t pixel = 0; pixel < source.size() / 3; ++pixel)
    {
        const u8* bgra = decoded + pixel * 4;
        const u8* rgb = source.data() + pixel * 3;
        if (bgra[3] != 255)
            return -1;
        for (int channel = 0; channel < 3; ++channel)
            largest = std::max(largest, std::abs(int(bgra[2 - channel]) - int(rgb[channel])));
    }
    return largest;
}

// On success the pixels belong to the caller, who must free them with MemFree; on failure the
// pointer stays null and there is nothing to free.
bool Decode(const std::string& file, bool optionSwitch, JpegImage& image, u32 maxSide = kJpegMaxSide)
{
    return DecodeJpeg(reinterpret_cast<const u8*>(file.data()), static_cast<u32>(file.size()), optionSwitch,
                      image, maxSide);
}

class TextureJpegTest : public ::testing::Test
{
protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs without
    // its folders.
    void SetUp() override { ASSERT_TRUE(m_folders.Mounted()); }

    // Makes a texture that belongs to the caller and is not requested from a pool. The flags have
    // to be set before _Load, which depends on them to read the file as a raw JPEG.
    std::unique_ptr<ResourceTexture> RawJpeg(const char* path, u32 flags = 0)
    {
        auto texture = std::make_unique<ResourceTexture>(path);
        ResourceManager::Get().AddResourceFlags(texture.get(), kResourceFlagRawJpeg | flags);
        return texture;
    }

    bool LoggedError(const std::string& fragment) const
    {
        for (const LogCapture::Line& line : m_log.Lines())
        {
            // Both conditions must hold on the same line, so a matching text logged at a lower
            // severity does not count.
            if (line.severity == kLogError && line.text.find(fragment) != std::string::npos)
                return true;
        }
        return false;
    }

    // Members are built in this order and destroyed in reverse, so the log is captured before the
    // device and folders are set up and until they are gone.
    LogCapture m_log;
    RecordingTextureDevice m_device;
    texturetest::MountedTextureFolders m_folders;
};
} // namespace

TEST_F(TextureJpegTest, ColourDecodesToOpaqueBlueGreenRedInBothModes)
{
    const std::vector<u8> source = ColourBlocks(kWidth, kHeight);
    const std::string file = EncodeJpeg(kWidth, kHeight, JpegKind::Colour, source);
    for (bool fast : {false, true})
    {
        JpegImage image;
        ASSERT_TRUE(Decode(file, fast, image)) << "fast " << fast;
        EXPECT_EQ(image.width, kWidth);
        EXPECT_EQ(image.height, kHeight);
        EXPECT_EQ(image.components, 3u);
        // Measured once and checked twice: -1 for a wrong alpha would pass the upper limit alone.
        const int difference = LargestDifference(image.pixels, source);
        EXPECT_GE(difference, 0) << "alpha must be 255";
        EXPECT_LE(difference, kTolerance) << "fast " << fast;
        MemFree(image.pixels);
    }
}

TEST_F(TextureJpegTest, TheOptionSwitchSelectsTheFastDecoder)
{
    // Colour halved both ways: smooth and plain upsampling give different
    // pixels, and the fast DCT rounds differently, on a gradient.
    std::vector<u8> gradient(kWidth * kHeight * 3);
    // Steps of 37 wrapped at 251 make neighbouring pixels differ strongly: the first three are (0,
    // 37, 74), (111, 148, 185) and (222, 8, 45). Flat blocks of colour could come out the same
    // from both decoders.
    for (size_t i = 0; i < gradient.size(); ++i)
        gradient[i] = static_cast<u8>((i * 37) % 251);
    const std::string file = EncodeJpeg(kWidth, kHeight, JpegKind::Colour, gradient, true);
    JpegImage accurate;
    JpegImage fast;
    ASSERT_TRUE(Decode(file, false, accurate));
    ASSERT_TRUE(Decode(file, true, fast));
    ASSERT_EQ(fast.width, accurate.width);
    ASSERT_EQ(fast.height, accurate.height);
    // One differing byte among the 2048 is enough; the test asks whether the switch has an effect,
    // not how large it is.
    EXPECT_NE(std::memcmp(fast.pixels, accurate.pixels, size_t(kWidth) * kHeight * 4), 0);
    MemFree(accurate.pixels);
    MemFree(fast.pixels);
}

TEST_F(TextureJpegTest, DamagedOrOversizedDataIsRefusedQuietly)
{
    const std::string file = EncodeJpeg(kWidth, kHeight, JpegKind::Colour, ColourBlocks(kWidth, kHeight));
    // Changes every seventh byte from the middle on but spares the last two, where a JPEG has its
    // end marker. The file therefore looks complete, and the damage has to be noticed while
    // decoding.
    std::string flipped = file;
    for (size_t i = flipped.size() / 2; i < flipped.size() - 2; i += 7)
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    for (const std::string& bad : {std::string(), std::string("not a jpeg at all"), file.substr(0, 2),
                                   file.substr(0, file.size() / 2), flipped})
    {
        JpegImage image;
        EXPECT_FALSE(Decode(bad, false, image)) << bad.size() << " bytes";
        EXPECT_EQ(image.pixels, nullptr);
    }
    JpegImage image;
    // The limit is 31 and the image is 32 wide, so it is refused after the header has been read
    // but before any pixels are handed out.
    EXPECT_FALSE(Decode(file, false, image, kWidth - 1));
    EXPECT_EQ(image.components, 3u) << "the header was read";
    EXPECT_EQ(image.pixels, nullptr);
}

TEST_F(TextureJpegTest, ARawJpegBecomesAOneLevelTexture)
{
    const std::vector<u8> source = ColourBlocks(kWidth, kHeight);
    m_folders.Write("textures/Photos/Shelter.jpg", EncodeJpeg(kWidth, kHeight, JpegKind::Colour, source));
    // The first pass leaves both switches off and expects creation value 1; the second turns them
    // on and expects 0. The pixels must stay within the tolerance in both.
    for (u32 flags : {0u, u32(kResourceFlagNoCreationSwitch | kResourceFlagJpegOption)})
    {
        auto texture = RawJpeg("textures/Photos/Shelter.jpg", flags);
        ASSERT_TRUE(texture->_Load()) << m_log.All();
        const std::vector<RecordedTextureJob> jobs = m_device.Take();
        ASSERT_EQ(jobs.size(), 1u);
        const RecordedTextureJob& job = jobs[0];
        EXPECT_EQ(job.texture.width, kWidth);
        EXPECT_EQ(job.texture.height, kHeight);
        EXPECT_EQ(job.texture.levels, 1u);
        EXPECT_EQ(job.texture.format, 21u);
        EXPECT_EQ(job.texture.creationValue, flags ? 0u : 1u);
        // Four bytes for each pixel and a single level: 32 * 16 * 4 = 2048.
        EXPECT_EQ(texture->GetDataSize(), kWidth * kHeight * 4);
        ASSERT_EQ(job.largestLevel.size(), kWidth * kHeight * 4);
        const int difference = LargestDifference(job.largestLevel.data(), source);
        EXPECT_GE(difference, 0);
        EXPECT_LE(difference, kTolerance);
        EXPECT_TRUE(m_log.Contains("Loading JPEG file... W=32, H=16")) << m_log.All();
        texture.reset();
        // Releasing the texture may send jobs of its own. Taking them here keeps them out of the
        // next pass, which expects exactly one.
        m_device.Take();
    }
}

TEST_F(TextureJpegTest, OnlyColourJpegsAreTextures)
{
    // One byte for each pixel in grey and four in CMYK, matching the channel counts named in the
    // expected messages.
    const std::vector<u8> grey(kWidth * kHeight, 90);
    const std::vector<u8> cmyk(kWidth * kHeight * 4, 40);
    const std::string colour = EncodeJpeg(kWidth, kHeight, JpegKind::Colour, ColourBlocks(kWidth, kHeight));
    struct Case
    {
        const char* file;
        std::string bytes;
        const char* message;
    };
    for (const Case& c : {Case{"Grey.jpg", EncodeJpeg(kWidth, kHeight, JpegKind::Grey, grey),
                               "JPEG loading failed. Channels: 1"},
                          Case{"Cmyk.jpg", EncodeJpeg(kWidth, kHeight, JpegKind::Cmyk, cmyk),
                               "JPEG loading failed. Channels: 4"},
                          Case{"Empty.jpg", std::string(), "JPEG file textures/Empty.jpg is empty"},
                          Case{"Cut.jpg", colour.substr(0, colour.size() / 2), "is damaged"},
                          Case{"Text.jpg", std::string("<html>"), "is damaged"}})
    {
        // Without this, the two "is damaged" cases could pass on each other's message.
        m_log.Clear();
        m_folders.Write(std::string("textures/") + c.file, c.bytes);
        auto texture = RawJpeg((std::string("textures/") + c.file).c_str());
        EXPECT_FALSE(texture->_Load());
        EXPECT_EQ(texture->GetRenderTexture(), nullptr);
        EXPECT_TRUE(LoggedError(c.message)) << c.file << ": " << m_log.All();
        // A refused file must not reach the device at all, so there is no half-made texture to
        // clean up.
        EXPECT_TRUE(m_device.Take().empty());
    }
}

TEST_F(TextureJpegTest, RawNamesCannotLeaveTheirMount)
{
    const std::string file = EncodeJpeg(kWidth, kHeight, JpegKind::Colour, ColourBlocks(kWidth, kHeight));
    m_folders.Write("Outside.jpg", file); // beside the mounted folders, not in one
    m_folders.Write("textures/Inside.jpg", file);
    // The file really exists at this place and is a valid JPEG, so a failure to open it comes from
    // the name and not from missing or bad data.
    const std::string physical = "/" + m_folders.HostPath("Outside.jpg");
    // The names step out of the mount, give a host path, double the slash and leave out the mount.
    // The last two refer to a file that does exist, yet they must be refused too.
    for (const std::string& name : {std::string("textures/../Outside.jpg"), physical,
                                    std::string("textures//Inside.jpg"), std::string("Inside.jpg")})
    {
        m_log.Clear();
        auto texture = RawJpeg(name.c_str());
        EXPECT_FALSE(texture->_Load()) << name;
        EXPECT_TRUE(LoggedError("Unable to open texture file")) << name << ": " << m_log.All();
    }
    // The counterpart: the same bytes under a proper name load, which shows that the refusals
    // above were not caused by the file.
    auto inside = RawJpeg("textures/Inside.jpg");
    EXPECT_TRUE(inside->_Load()) << m_log.All();
}
