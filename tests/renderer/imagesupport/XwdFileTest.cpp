/*
 * Builds small X window dumps in memory and checks what DecodeXwd makes of them. XwdLayout holds
 * the choices that vary, MakeXwd turns them into bytes through PutField, and each pixel's colour
 * follows from its position, so ExpectTestPattern can work it out again without a stored picture.
 * The first test decodes intact files in several layouts; the second spoils one header field at a
 * time, then cuts the file at each length, and expects a refusal.
 */
#include "support/image/XwdFile.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
// A picture as xwd writes one: header, window name, colour table, pixels
// with padded lines.
struct XwdLayout
{
    u32 width = 3;
    u32 height = 2;
    u32 byteOrder = 0; // 0: least significant byte first
    u32 redMask = 0xFF0000;
    u32 greenMask = 0x00FF00;
    u32 blueMask = 0x0000FF;
    // The entries stay zero; they are there so that the decoder has to skip them to reach the
    // pixels.
    u32 colours = 2;
    u32 linePadding = 8; // bytes after each line's pixels
};

// Header fields are written most significant byte first whatever layout.byteOrder says, since that
// setting governs the pixels alone. The enumerator serves as the index of a 32-bit word, so the
// file must already be long enough to hold it. A width of 3 becomes the bytes 0, 0, 0, 3.
void PutField(std::vector<u8>& file, XwdField field, u32 value)
{
    const size_t at = static_cast<size_t>(field) * 4;
    for (int i = 0; i < 4; ++i)
        file[at + i] = static_cast<u8>(value >> (24 - 8 * i));
}

// Pixel (x, y) has red 10x+1, green 20y+2, blue 3.
std::vector<u8> MakeXwd(const XwdLayout& layout)
{
    const char name[] = "Kelderwick";
    // sizeof counts the terminating null, so the colour table starts 11 bytes after the fixed
    // fields. A decoder that ignored HeaderSize would read shifted pixels.
    const u32 headerSize = kXwdHeaderBytes + sizeof(name);
    const u32 bytesPerLine = layout.width * 4 + layout.linePadding;
    // Zero-filled up to the first pixel, so a field missing from the list below, such as XOffset,
    // is 0.
    std::vector<u8> file(headerSize + layout.colours * kXwdColourBytes);
    const std::pair<XwdField, u32> fields[] = {
        {XwdField::HeaderSize, headerSize},
        {XwdField::FileVersion, kXwdVersion},
        {XwdField::PixmapFormat, kXwdZPixmap},
        {XwdField::PixmapDepth, 24},
        {XwdField::PixmapWidth, layout.width},
        {XwdField::PixmapHeight, layout.height},
        {XwdField::ByteOrder, layout.byteOrder},
        {XwdField::BitmapUnit, 32},
        {XwdField::BitmapPad, 32},
        {XwdField::BitsPerPixel, 32},
        {XwdField::BytesPerLine, bytesPerLine},
        {XwdField::VisualClass, kXwdTrueColor},
        {XwdField::RedMask, layout.redMask},
        {XwdField::GreenMask, layout.greenMask},
        {XwdField::BlueMask, layout.blueMask},
        {XwdField::BitsPerRgb, 8},
        {XwdField::ColourMapEntries, layout.colours},
        {XwdField::ColourCount, layout.colours},
        {XwdField::WindowWidth, layout.width},
        {XwdField::WindowHeight, layout.height},
    };
    for (const auto& [field, value] : fields)
        PutField(file, field, value);
    std::copy(std::begin(name), std::end(name), file.begin() + kXwdHeaderBytes);
    for (u32 y = 0; y < layout.height; ++y)
    {
        for (u32 x = 0; x < layout.width; ++x)
        {
            const u32 red = 10 * x + 1;
            const u32 green = 20 * y + 2;
            const u32 blue = 3;
            // The shift is the position of the mask's lowest set bit; a mask of 0 would be
            // undefined here. With the default masks pixel (1, 1) has red 11, green 22 and blue 3,
            // giving 0x0B1603, stored as 03 16 0B 00, or as 00 0B 16 03 when byteOrder is 1.
            const auto shift = [](u32 mask) { return static_cast<u32>(__builtin_ctz(mask)); };
            const u32 pixel = (red << shift(layout.redMask)) | (green << shift(layout.greenMask)) |
                              (blue << shift(layout.blueMask));
            for (int i = 0; i < 4; ++i)
                file.push_back(
                    static_cast<u8>(layout.byteOrder == 0 ? pixel >> (8 * i) : pixel >> (24 - 8 * i)));
        }
        // A non-zero filler, so a decoder that steps by width * 4 (12 bytes) instead of
        // BytesPerLine (20) gets wrong colours from the second line on.
        file.insert(file.end(), layout.linePadding, 0xEE);
    }
    return file;
}

// The sizes are asserted first so that a wrong one ends the check before At is called. Alpha must
// come out as 255 although the pixel's fourth byte in the file is 0. The pattern fits a byte up to
// x = 25 and y = 12, which bounds the layouts a test may use.
void ExpectTestPattern(const RgbaImage& image, u32 width, u32 height)
{
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x)
            EXPECT_EQ(std::vector<u8>(image.At(x, y), image.At(x, y) + 4),
                      (std::vector<u8>{static_cast<u8>(10 * x + 1), static_cast<u8>(20 * y + 2), 3, 255}))
                << x << "," << y;
}
} // namespace

TEST(XwdFile, ReadsBothByteOrdersAndAnyChannelPlacement)
{
    XwdLayout leastFirst;
    XwdLayout mostFirst;
    mostFirst.byteOrder = 1;
    XwdLayout blueHigh; // as some visuals place the channels
    blueHigh.redMask = 0x0000FF;
    blueHigh.blueMask = 0xFF0000;
    XwdLayout wideAndBare;
    wideAndBare.width = 17;
    wideAndBare.height = 3;
    wideAndBare.colours = 0;
    wideAndBare.linePadding = 0;
    for (const XwdLayout& layout : {leastFirst, mostFirst, blueHigh, wideAndBare})
    {
        const std::vector<u8> file = MakeXwd(layout);
        RgbaImage image;
        std::string error;
        ASSERT_TRUE(DecodeXwd(file.data(), file.size(), image, error)) << error;
        ExpectTestPattern(image, layout.width, layout.height);
    }
}

TEST(XwdFile, RefusesOtherFormsAndDamagedFilesWithAReason)
{
    const std::vector<u8> good = MakeXwd(XwdLayout());
    struct Case
    {
        const char* name;
        XwdField field;
        u32 value;
        const char* reason;
    };
    // Each value breaks one rule against an otherwise good 3 x 2 file: 11 bytes cannot hold three
    // 4-byte pixels, and the red mask 0xF800 overlaps the green one. The values near the top of 32
    // bits would wrap round in a careless size sum and then seem to fit.
    const Case cases[] = {
        {"header size below the fields", XwdField::HeaderSize, 99, "header size"},
        {"header size past the end", XwdField::HeaderSize, 0xFFFFFFF0u, "header size"},
        {"old version", XwdField::FileVersion, 6, "version"},
        {"XY pixmap", XwdField::PixmapFormat, 1, "ZPixmap"},
        {"24 bits per pixel", XwdField::BitsPerPixel, 24, "32 bits"},
        {"palette visual", XwdField::VisualClass, 3, "visual class"},
        {"5-bit red", XwdField::RedMask, 0xF800, "masks"},
        {"unknown byte order", XwdField::ByteOrder, 2, "byte order"},
        {"x offset", XwdField::XOffset, 4, "x offset"},
        {"no width", XwdField::PixmapWidth, 0, "empty or too large"},
        {"huge height", XwdField::PixmapHeight, 100000, "empty or too large"},
        {"short lines", XwdField::BytesPerLine, 11, "cannot hold"},
        {"lines past the end", XwdField::BytesPerLine, 0x40000000, "cut short"},
        {"colour table past the end", XwdField::ColourCount, 0xFFFFFFFFu, "cut short"},
    };
    for (const Case& test : cases)
    {
        std::vector<u8> file = good;
        PutField(file, test.field, test.value);
        RgbaImage image;
        std::string error;
        EXPECT_FALSE(DecodeXwd(file.data(), file.size(), image, error)) << test.name;
        EXPECT_NE(error.find(test.reason), std::string::npos) << test.name << ": " << error;
        EXPECT_TRUE(image.IsEmpty()) << test.name;
    }
    // The file ends with the last line's padding, so even a cut that loses no pixel, only some of
    // those 8 bytes, has to be refused.
    for (size_t length = 0; length < good.size(); ++length)
    {
        RgbaImage image;
        std::string error;
        EXPECT_FALSE(DecodeXwd(good.data(), length, image, error)) << "cut to " << length << " bytes";
    }
}
