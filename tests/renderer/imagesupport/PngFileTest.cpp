/*
 * Tests the PNG reader and writer from both sides. Pictures go out through EncodePng or WritePng
 * and come back unchanged, and files built by the helpers in PngTestFiles reach the parts of the
 * reader that its own writer might not. The remaining tests damage files, first blindly, byte by
 * byte, then with correct framing and one wrong thing inside, and expect a refusal that leaves the
 * picture empty.
 */
#include "support/image/PngFile.h"
#include "renderer/imagesupport/PngTestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
std::vector<u8> EncodeForTest(const RgbaImage& image)
{
    std::vector<u8> bytes;
    std::string error;
    EXPECT_TRUE(EncodePng(image, bytes, error)) << error;
    return bytes;
}

// The sizes are asserted first, as equal bytes alone would not tell a 2x6 picture from a 3x4 one.
// A failed ASSERT leaves only this helper, and the calling test goes on.
void ExpectSamePixels(const RgbaImage& actual, const RgbaImage& expected)
{
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    EXPECT_TRUE(actual.pixels == expected.pixels);
}
} // namespace

TEST(PngFile, WrittenPicturesReadBackExactlyThroughAFile)
{
    // Odd sizes and every byte value: rows are not padded, alpha is kept.
    const RgbaImage picture = MakeNoisyPicture(7, 5, 1);
    const std::string path = ::testing::TempDir() + "vx-png-round-trip.png";
    std::string error;
    ASSERT_TRUE(WritePng(path, picture, error)) << error;
    RgbaImage read;
    ASSERT_TRUE(ReadPng(path, read, error)) << error;
    ExpectSamePixels(read, picture);
    // Removed here so that the last read below meets a path with no file.
    std::filesystem::remove(path);

    // A picture with no pixels is refused by the encoder.
    RgbaImage empty;
    std::vector<u8> bytes;
    EXPECT_FALSE(EncodePng(empty, bytes, error));
    EXPECT_FALSE(ReadPng(path, read, error)); // gone
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}

// The pictures have ten rows, so each of the five filters is used twice in every file. Moving the
// first filter on puts each of them on the top row too, where there is no row above to predict
// from.
TEST(PngFile, ReadsEveryRowFilterAndRgbFromOtherEncoders)
{
    struct Case
    {
        const char* name;
        RgbaImage picture;
        u32 channels;
    };
    // Full-range noise wraps the filters' sums; four-level noise makes their ties.
    const Case cases[] = {
        {"RGBA noise", MakeNoisyPicture(9, 10, 7), 4},
        {"RGB noise", MakeNoisyPicture(9, 10, 7), 3},
        {"RGBA four levels", MakeNoisyPicture(9, 10, 8, 3), 4},
        {"RGB four levels", MakeNoisyPicture(9, 10, 8, 3), 3},
    };
    for (const Case& test : cases)
    {
        RgbaImage expected = test.picture;
        // Three-channel files store no alpha, so the reader has to supply 255; the loop sets every
        // fourth byte, starting at index 3, to match.
        if (test.channels == 3)
            for (size_t i = 3; i < expected.pixels.size(); i += 4)
                expected.pixels[i] = 255;
        // Each row takes the next filter, starting from each of the five.
        for (u32 firstFilter = 0; firstFilter < 5; ++firstFilter)
        {
            SCOPED_TRACE(std::string(test.name) + ", first filter " + std::to_string(firstFilter));
            // As other encoders write: a text chunk, a suggested palette and the
            // image data split over three chunks.
            const std::vector<u8> packed =
                DeflateBytes(FilterPngRows(test.picture, test.channels, firstFilter));
            // The last chunk takes what the division leaves over: 100 bytes would be split into
            // 33, 33 and 34. The cuts fall anywhere in the deflate stream, so the reader has to
            // treat the chunks as one stream.
            const size_t third = packed.size() / 3;
            // Colour type 6 is RGBA and 2 is RGB. The text chunk is a keyword, a zero byte and its
            // text.
            const std::vector<u8> file = AssemblePng({
                {"IHDR", PngHeaderBody(9, 10, 8, test.channels == 4 ? 6 : 2)},
                {"tEXt", {'a', 0, 'b'}},
                {"PLTE", {0, 0, 0}},
                {"IDAT", {packed.begin(), packed.begin() + third}},
                {"IDAT", {packed.begin() + third, packed.begin() + 2 * third}},
                {"IDAT", {packed.begin() + 2 * third, packed.end()}},
                {"IEND", {}},
            });
            RgbaImage read;
            std::string error;
            ASSERT_TRUE(DecodePng(file.data(), file.size(), read, error)) << error;
            ExpectSamePixels(read, expected);
        }
    }
}

TEST(PngFile, RefusesEveryTruncationAndEveryFlippedByte)
{
    const std::vector<u8> file = EncodeForTest(MakeNoisyPicture(4, 3, 3));
    RgbaImage read;
    std::string error;
    // Starts with no bytes at all and ends one byte short of the full file, where only the final
    // chunk's CRC is incomplete.
    for (size_t length = 0; length < file.size(); ++length)
    {
        EXPECT_FALSE(DecodePng(file.data(), length, read, error)) << "cut to " << length << " bytes";
        EXPECT_TRUE(read.IsEmpty());
    }
    // Every byte lies in the signature, a length, a type, a body or a CRC:
    // changing any one is caught.
    for (size_t at = 0; at < file.size(); ++at)
    {
        std::vector<u8> broken = file;
        // XOR with a non-zero value changes the byte whatever it was. The damage spans at most
        // eight bits, and CRC-32 detects every error burst of up to 32 bits.
        broken[at] ^= 0x5A;
        EXPECT_FALSE(DecodePng(broken.data(), broken.size(), read, error)) << "byte " << at << " changed";
    }
}

// Each case has correct chunk lengths and CRCs, because AssemblePng computes them from whatever
// body it is given. The refusal must therefore come from the check the case is named after, and
// the expected reason confirms it.
TEST(PngFile, RefusesWellFramedFilesItCannotShowWithAReason)
{
    const RgbaImage picture = MakeNoisyPicture(4, 3, 5);
    // Three rows of one filter byte and 4 x 4 pixel bytes make 51 bytes; the short and long
    // variants below have 50 and 52.
    const std::vector<u8> rows = FilterPngRows(picture, 4, 0);
    const std::vector<u8> data = DeflateBytes(rows);
    std::vector<u8> badFilterRows = rows;
    // The first byte is the top row's filter; PNG defines 0 to 4, so 5 is the first unknown one.
    badFilterRows[0] = 5;
    const std::vector<u8> shortData = DeflateBytes({rows.begin(), rows.end() - 1});
    std::vector<u8> longRows = rows;
    longRows.push_back(0);
    const std::vector<u8> header = PngHeaderBody(4, 3, 8, 6);
    std::vector<u8> corruptData = data;
    // Read as one big-endian number, the two header bytes must be a multiple of 31. 0x78DA is 998
    // x 31, for example, and flipping its lowest bit breaks that.
    corruptData[1] ^= 0x01; // the zlib header's check bits

    struct Case
    {
        const char* name;
        std::vector<PngTestChunk> chunks;
        const char* reason;
    };
    // The huge size is 2^32 pixels, which would wrap to 0 in 32-bit arithmetic. "ABCD" counts as
    // critical because its first letter is a capital; the lower-case "tEXt" marks a chunk readers
    // may ignore. Cutting six bytes from the data removes the four-byte Adler-32 checksum and the
    // last two bytes of compressed data.
    const Case cases[] = {
        {"empty picture",
         {{"IHDR", PngHeaderBody(0, 3, 8, 6)}, {"IDAT", data}, {"IEND", {}}},
         "empty or too large"},
        {"huge picture",
         {{"IHDR", PngHeaderBody(65536, 65536, 8, 6)}, {"IDAT", data}, {"IEND", {}}},
         "too large"},
        {"16-bit", {{"IHDR", PngHeaderBody(4, 3, 16, 6)}, {"IDAT", data}, {"IEND", {}}}, "8-bit"},
        {"palette", {{"IHDR", PngHeaderBody(4, 3, 8, 3)}, {"IDAT", data}, {"IEND", {}}}, "colour type 3"},
        {"interlaced", {{"IHDR", PngHeaderBody(4, 3, 8, 6, 1)}, {"IDAT", data}, {"IEND", {}}}, "interlaced"},
        {"short header", {{"IHDR", {1, 2, 3}}, {"IDAT", data}, {"IEND", {}}}, "not 13"},
        {"data first", {{"IDAT", data}, {"IHDR", header}, {"IEND", {}}}, "not IHDR"},
        {"two headers", {{"IHDR", header}, {"IHDR", header}, {"IDAT", data}, {"IEND", {}}}, "second IHDR"},
        {"unknown critical chunk", {{"IHDR", header}, {"ABCD", {}}, {"IDAT", data}, {"IEND", {}}}, "ABCD"},
        {"no image data", {{"IHDR", header}, {"IEND", {}}}, "no image data"},
        {"no end", {{"IHDR", header}, {"IDAT", data}}, "no IEND"},
        {"unknown filter",
         {{"IHDR", header}, {"IDAT", DeflateBytes(badFilterRows)}, {"IEND", {}}},
         "filter 5"},
        {"rows cut short", {{"IHDR", header}, {"IDAT", shortData}, {"IEND", {}}}, "ends after"},
        {"rows too long", {{"IHDR", header}, {"IDAT", DeflateBytes(longRows)}, {"IEND", {}}}, "longer"},
        {"deflate stream cut",
         {{"IHDR", header}, {"IDAT", {data.begin(), data.end() - 6}}, {"IEND", {}}},
         "cut short"},
        {"corrupt deflate stream", {{"IHDR", header}, {"IDAT", corruptData}, {"IEND", {}}}, "corrupt"},
    };
    for (const Case& test : cases)
    {
        const std::vector<u8> file = AssemblePng(test.chunks);
        RgbaImage read;
        std::string error;
        EXPECT_FALSE(DecodePng(file.data(), file.size(), read, error)) << test.name;
        EXPECT_NE(error.find(test.reason), std::string::npos) << test.name << ": " << error;
        EXPECT_TRUE(read.IsEmpty()) << test.name;
    }

    // A length field that points far past the end.
    std::vector<u8> file = AssemblePng({{"IHDR", header}, {"IDAT", data}, {"IEND", {}}});
    // Byte 8 follows the signature and is the high byte of the header chunk's length, turning 13
    // into 0x7F00000D.
    file[8] = 0x7F;
    RgbaImage read;
    std::string error;
    EXPECT_FALSE(DecodePng(file.data(), file.size(), read, error));
    EXPECT_NE(error.find("runs past the end"), std::string::npos) << error;
}
