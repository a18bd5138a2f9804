/*
 * Builds small TGA files byte by byte and checks what Image makes of them, along with its plain
 * allocation and release. MakeTga turns a TgaSpec into file bytes, the ImageFiles fixture writes
 * them into a mounted temporary folder, and LoadTGA reads them back by name, extension and mount.
 * The pixel values are computed from their position, so an expected buffer can be worked out by
 * hand. Refused files must leave the image empty and log the matching message once.
 */
#include "resources/image/Image.h"
#include "filesystem/FileSystem.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr const char* kMount = "images";

// The defaults describe a file that loads: 2 by 2 pixels, uncompressed true colour (type 2), 32
// bits with 8 alpha bits in the descriptor, bottom row first. A test changes just the field it is
// about.
struct TgaSpec
{
    u32 width = 2;
    u32 height = 2;
    u8 bits = 32;
    u8 descriptor = 8;
    u8 imageType = 2;
    u8 colourMapType = 0;
    std::string id;
};

// A TGA whose stored pixel i (in file order) has every byte equal to
// i * 16 + its byte index, so that rows and channels can be told apart.
std::string MakeTga(const TgaSpec& spec)
{
    // The TGA header takes 18 bytes with its 16-bit fields low byte first; the fields not set
    // below stay zero. The id length has a single byte, so an id may have at most 255 characters.
    std::string file(18, '\0');
    file[0] = static_cast<char>(spec.id.size());
    file[1] = static_cast<char>(spec.colourMapType);
    file[2] = static_cast<char>(spec.imageType);
    file[12] = static_cast<char>(spec.width);
    file[13] = static_cast<char>(spec.width >> 8);
    file[14] = static_cast<char>(spec.height);
    file[15] = static_cast<char>(spec.height >> 8);
    file[16] = static_cast<char>(spec.bits);
    file[17] = static_cast<char>(spec.descriptor);
    file += spec.id;
    const u32 bytesPerPixel = spec.bits / 8;
    // Pixel 3, byte 1 becomes 0x31. The values stay distinct for up to 16 pixels and wrap around
    // after that. The pixels are written raw whatever imageType says, and a width of 0 leaves just
    // the header and the id.
    for (u32 pixel = 0; pixel < spec.width * spec.height; ++pixel)
        for (u32 byte = 0; byte < bytesPerPixel; ++byte)
            file += static_cast<char>(pixel * 16 + byte);
    return file;
}

// A folder mounted as "images" while the fixture lives.
class ImageFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FileSystem::Get().MountDirectory(kMount, ("/" + m_home.Path()).c_str()));
    }
    void TearDown() override { FileSystem::Get().UnmountAll(); }

    // Truncating matters because one test writes the same name again for each of its cases.
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_home.Path() + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
    }

    testsupport::TempHome m_home;
};

void ExpectEmpty(const Image& image)
{
    EXPECT_EQ(image.GetWidth(), 0u);
    EXPECT_EQ(image.GetHeight(), 0u);
    EXPECT_EQ(image.GetKind(), 0u);
    EXPECT_EQ(image.GetPixels(), nullptr);
    EXPECT_EQ(image.GetSize(), 0u);
}
} // namespace

TEST(Image, AllocationFollowsTheKindAndFreeEmptiesEverything)
{
    struct Case
    {
        u32 width, height, kind;
        u32 size;
    };
    // Size is width * height * bytes per pixel, so 3 * 2 * 4 = 24 and 3 * 2 * 1 = 6. A size of 0
    // goes with a null buffer, even though the dimensions and the kind are still recorded.
    const Case cases[] = {
        {3, 2, Image::kKindFourBytes, 24},
        {3, 2, Image::kKindOneByte, 6},
        {3, 2, 3, 0}, // unknown kind: dimensions kept, no buffer
        {0, 5, Image::kKindFourBytes, 0},
    };
    for (const Case& c : cases)
    {
        Image image;
        image.AllocateMemory(c.width, c.height, c.kind);
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        EXPECT_EQ(image.GetKind(), c.kind);
        EXPECT_EQ(image.GetSize(), c.size);
        EXPECT_EQ(image.GetPixels() != nullptr, c.size != 0);
        image.Free();
        ExpectEmpty(image);
    }
}

TEST(Image, SizesBeyondFourGigabytesAreOutOfMemoryNotWrappedAround)
{
    LogCapture log;
    Image image;
    // 65536 * 65536 * 4 is 2^34, which is 0 in 32 bits. A wrapped size would thus also give no
    // buffer and size 0, so the logged message is what tells a refusal from an empty image.
    image.AllocateMemory(65536, 65536, Image::kKindFourBytes);
    EXPECT_EQ(image.GetPixels(), nullptr);
    EXPECT_EQ(image.GetSize(), 0u);
    EXPECT_EQ(log.Count("[Image::AllocateMemory] Out of system memory"), 1);
}

TEST_F(ImageFiles, TwentyFourBitTopLeftOriginBecomesBottomRowFirstWithOpaqueAlpha)
{
    TgaSpec spec;
    spec.width = 3;
    spec.height = 2;
    spec.bits = 24;
    // Bit 0x20 of the descriptor puts the origin at the top left. The low four bits, which count
    // the alpha bits, are 0 here, hence the source alpha of 0 below although the loaded pixels get
    // an alpha of 255.
    spec.descriptor = 0x20;
    Write("top.tga", MakeTga(spec));
    Image image;
    ASSERT_TRUE(image.LoadTGA("top", "tga", kMount));
    ASSERT_EQ(image.GetKind(), Image::kKindFourBytes);
    ASSERT_EQ(image.GetSize(), 3u * 2u * 4u);
    EXPECT_EQ(image.GetSourceAlphaBits(), 0u);
    // The file's first row is the top row, so it lands in row 1.
    const u8 expected[] = {
        0x30, 0x31, 0x32, 255, 0x40, 0x41, 0x42, 255, 0x50, 0x51, 0x52, 255, // bottom: stored pixels 3-5
        0x00, 0x01, 0x02, 255, 0x10, 0x11, 0x12, 255, 0x20, 0x21, 0x22, 255, // top: stored pixels 0-2
    };
    EXPECT_EQ(std::vector<u8>(image.GetPixels(), image.GetPixels() + image.GetSize()),
              std::vector<u8>(std::begin(expected), std::end(expected)));
}

TEST_F(ImageFiles, ThirtyTwoBitBottomUpIsCopiedAsStoredAfterTheIdField)
{
    TgaSpec spec;
    spec.id = "made by hand";
    Write("bottom.tga", MakeTga(spec));
    Image image;
    ASSERT_TRUE(image.LoadTGA("bottom", "tga", kMount));
    const std::string file = MakeTga(spec);
    // The pixels begin after the header and the 12 characters of the id, at offset 30, and run for
    // 2 * 2 * 4 = 16 bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.GetPixels()), image.GetSize()),
              file.substr(18 + spec.id.size()));
    EXPECT_EQ(image.GetSourceAlphaBits(), 8u);

    // The same bytes in memory read the same way.
    Image decoded;
    ASSERT_TRUE(decoded.DecodeTGA(reinterpret_cast<const u8*>(file.data()), static_cast<u32>(file.size()),
                                  "bottom", kMount));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(decoded.GetPixels()), decoded.GetSize()),
              file.substr(18 + spec.id.size()));
}

TEST_F(ImageFiles, UnreadableFilesAreRefusedBeforeAllocatingAndLeaveTheImageEmpty)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* message;
    };
    TgaSpec runLength;
    runLength.imageType = 10;
    TgaSpec sixteenBit;
    sixteenBit.bits = 16;
    TgaSpec colourMapped;
    colourMapped.colourMapType = 1;
    TgaSpec empty;
    empty.width = 0;
    std::string shortByOne = MakeTga(TgaSpec());
    shortByOne.pop_back();
    TgaSpec idCounted;
    idCounted.id = "abcd";
    // The whole file has 18 + 4 + 16 = 38 bytes. Cut to 34 it is as long as a file without an id,
    // yet only 12 pixel bytes follow the id.
    std::string idNotCounted = MakeTga(idCounted);
    idNotCounted.resize(idNotCounted.size() - 4); // pixels whole only if the id were not there
    // A bare header claiming 65535 by 65535 pixels, about 16 GiB at 4 bytes each. Comparing that
    // with the file length before allocating is what keeps the out-of-memory message out of the
    // log.
    std::string hugeHeader = MakeTga(TgaSpec()).substr(0, 18);
    hugeHeader[12] = hugeHeader[13] = hugeHeader[14] = hugeHeader[15] = static_cast<char>(0xFF);

    const Case cases[] = {
        {"run-length encoded", MakeTga(runLength), "Unsupported TGA format (bad,images)"},
        {"16 bits per pixel", MakeTga(sixteenBit), "Unsupported TGA format (bad,images)"},
        {"colour map", MakeTga(colourMapped), "Unsupported TGA format (bad,images)"},
        {"no pixels", MakeTga(empty), "Unsupported TGA format (bad,images)"},
        {"shorter than a header", std::string(17, '\0'), "Unsupported TGA format (bad,images)"},
        {"one byte short", shortByOne, "TGA file is shorter than its pixels (bad,images)"},
        {"id field not paid for", idNotCounted, "TGA file is shorter than its pixels (bad,images)"},
        {"65535 squared", hugeHeader, "TGA file is shorter than its pixels (bad,images)"},
    };
    for (const Case& c : cases)
    {
        Write("bad.tga", c.bytes);
        // A capture per case makes the count of 1 below refer to this load alone.
        LogCapture log;
        Image image;
        image.AllocateMemory(4, 4, Image::kKindFourBytes); // a load first empties the image
        EXPECT_FALSE(image.LoadTGA("bad", "tga", kMount)) << c.what;
        ExpectEmpty(image);
        EXPECT_EQ(log.Count(c.message), 1) << c.what << "\n" << log.All();
        EXPECT_FALSE(log.Contains("Out of system memory")) << c.what;
    }
}

TEST_F(ImageFiles, MissingFilesAndPathsLeavingTheMountFailWithoutAFormatMessage)
{
    LogCapture log;
    Image image;
    EXPECT_FALSE(image.LoadTGA("absent", "tga", kMount));
    EXPECT_FALSE(image.LoadTGA("../outside", "tga", kMount));
    EXPECT_FALSE(image.LoadTGA(nullptr, "tga", kMount));
    ExpectEmpty(image);
    // Both messages about a file's content contain "TGA", so their absence shows that these loads
    // failed before any decoding.
    EXPECT_FALSE(log.Contains("TGA"));
}
