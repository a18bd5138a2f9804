/*
 * Turns a PNG file's bytes into an RgbaImage in stages, each relying on the one before. The chunk
 * walk checks lengths, type letters and CRCs, takes the size from IHDR and joins the IDAT bodies
 * into one buffer. That buffer is inflated to exactly the byte count the header implies, the row
 * filters are undone in place, and the rows are copied out as four-byte pixels. Each stage stops
 * the decoding by returning false with `error` set. The public functions clear the image first, so
 * a refused file leaves it empty.
 */
#include "support/image/PngFile.h"

#include "support/image/BigEndian.h"
#include "support/image/ImageFileBytes.h"

#include <cstdlib>
#include <cstring>
#include <zlib.h>

namespace testsupport
{
namespace
{
// Larger files are not test images; refusing them keeps a bad path from
// reading a whole disk image into memory.
constexpr u64 kMaxPngFileBytes = u64{64} << 20;

// Filled by ReadHeader. `channels` stays 0 until every header check has passed, so the sizes
// derived from it are computed only for an accepted header.
struct PngHeader
{
    u32 width = 0;
    u32 height = 0;
    u32 channels = 0; // 3 (RGB) or 4 (RGBA)
};

// Reads fixed offsets: width at 0, height at 4, then one byte each for depth, colour type,
// compression, filter method and interlacing. The length test must come first, because it is what
// makes offsets up to 12 readable. `header` may be partly filled when this returns false.
bool ReadHeader(const u8* data, u32 length, PngHeader& header, std::string& error)
{
    if (length != 13)
    {
        error = "the header chunk holds " + std::to_string(length) + " bytes, not 13";
        return false;
    }
    header.width = ReadBigEndian32(data);
    header.height = ReadBigEndian32(data + 4);
    const u8 depth = data[8];
    const u8 colourType = data[9];
    // The sides and the pixel count are limited separately: 8192x1024 is exactly 2^23 pixels and
    // passes, while 8192x1025 has permitted sides but too many pixels. Refusing zero here means
    // later code has at least one row and one column.
    if (header.width == 0 || header.height == 0 || header.width > kMaxPngSide ||
        header.height > kMaxPngSide || u64{header.width} * header.height > kMaxPngPixels)
    {
        error = "image size " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                " is empty or too large";
        return false;
    }
    if (depth != 8 || (colourType != png::kColourTypeRgb && colourType != png::kColourTypeRgba))
    {
        error = "only 8-bit RGB and RGBA images are read (bit depth " + std::to_string(depth) +
                ", colour type " + std::to_string(colourType) + ")";
        return false;
    }
    if (data[10] != 0 || data[11] != 0)
    {
        error = "unknown compression or filter method";
        return false;
    }
    if (data[12] != 0)
    {
        error = "interlaced images are not read";
        return false;
    }
    header.channels = colourType == png::kColourTypeRgba ? 4 : 3;
    return true;
}

// Inflates the joined image data into exactly `raw.size()` bytes.
bool Inflate(const std::vector<u8>& packed, std::vector<u8>& raw, std::string& error)
{
    // Value-initialised because inflateInit reads the allocator and input fields; null allocators
    // select zlib's own.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
    {
        error = "zlib cannot start";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(packed.data());
    // Both sizes fit uInt: the packed data is smaller than the file, which DecodePng limits to 64
    // MiB, and the rows take at most 32 MiB plus one filter byte per row.
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = raw.data();
    stream.avail_out = static_cast<uInt>(raw.size());
    int status = inflate(&stream, Z_FINISH);
    bool longer = false;
    // A full buffer does not yet prove an error, since zlib may still have the end marker and
    // checksum to read. With room for one byte more, a proper stream reaches Z_STREAM_END and
    // leaves the probe unused, a longer one fills it, and a truncated one reports Z_BUF_ERROR
    // again.
    if (status == Z_BUF_ERROR && stream.avail_out == 0)
    {
        // The rows are all there; one more byte tells data beyond them from a
        // stream that stops before its end.
        u8 probe = 0;
        stream.next_out = &probe;
        stream.avail_out = 1;
        status = inflate(&stream, Z_FINISH);
        longer = stream.avail_out == 0;
    }
    // The total runs over both inflate calls. It and the message are copied out before inflateEnd
    // releases the stream's state.
    const uLong produced = stream.total_out;
    const std::string message = stream.msg != nullptr ? stream.msg : "";
    inflateEnd(&stream);
    if (longer)
        error = "the image data is longer than the header's size";
    else if (status == Z_STREAM_END && produced == raw.size())
        return true;
    else if (status == Z_STREAM_END)
        error = "the image data ends after " + std::to_string(produced) + " of " +
                std::to_string(raw.size()) + " bytes";
    else if (status == Z_BUF_ERROR)
        error = "the image data is cut short";
    else
        error = "the image data is corrupt (" + message + ")";
    return false;
}

// Picks the neighbour nearest to left + up - upLeft. The arithmetic is in int because the estimate
// can leave 0..255. Ties go to left, then up, and that order must stay, or the result differs from
// what the encoder subtracted. For left 10, up 20, upLeft 15 the estimate is 15, the distances are
// 5, 5 and 0, and upLeft is returned.
u8 Paeth(u8 left, u8 up, u8 upLeft)
{
    const int estimate = int{left} + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// Undoes the row filters in place; `raw` holds each row's filter byte and its
// bytes.
bool Unfilter(std::vector<u8>& raw, const PngHeader& header, std::string& error)
{
    const size_t stride = size_t{header.width} * header.channels;
    const size_t step = header.channels;
    // Null for the top row, whose missing upper neighbours count as 0.
    const u8* previous = nullptr;
    for (u32 y = 0; y < header.height; ++y)
    {
        // Skips the filter byte, which is then row[-1]. For two RGB pixels the stride is 6, so row
        // 1 has its filter at byte 7 and its pixels from byte 8.
        u8* row = &raw[y * (stride + 1) + 1];
        const u8 filter = row[-1];
        for (size_t i = 0; i < stride; ++i)
        {
            // `left` is the same channel of the pixel before, hence `step` bytes back. Going left
            // to right and top to bottom matters: all three neighbours must already hold restored
            // values, not filtered ones.
            const u8 left = i >= step ? row[i - step] : 0;
            const u8 up = previous != nullptr ? previous[i] : 0;
            const u8 upLeft = previous != nullptr && i >= step ? previous[i - step] : 0;
            switch (filter)
            {
            case 0:
                break;
            case 1:
                row[i] = static_cast<u8>(row[i] + left);
                break;
            case 2:
                row[i] = static_cast<u8>(row[i] + up);
                break;
            case 3:
                // The sum is halved as an int, before any wrap to a byte: 200 and 100 give 150.
                // The addition to row[i] does wrap modulo 256, as the filters require.
                row[i] = static_cast<u8>(row[i] + ((int{left} + up) >> 1));
                break;
            case 4:
                row[i] = static_cast<u8>(row[i] + Paeth(left, up, upLeft));
                break;
            default:
                error = "row " + std::to_string(y) + " has unknown filter " + std::to_string(filter);
                return false;
            }
        }
        previous = row;
    }
    return true;
}

bool IsChunkTypeLetter(u8 c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Walks the chunks, then inflates, unfilters and copies. `image` is assigned only once all checks
// have passed.
bool DecodeChecked(const u8* data, size_t size, RgbaImage& image, std::string& error)
{
    if (size < sizeof(png::kSignature) || std::memcmp(data, png::kSignature, sizeof(png::kSignature)) != 0)
    {
        error = "not a PNG file (no signature)";
        return false;
    }
    PngHeader header;
    bool haveHeader = false;
    bool haveEnd = false;
    std::vector<u8> packed;
    size_t at = sizeof(png::kSignature);
    // Ends at IEND; bytes after it are not looked at.
    while (at < size && !haveEnd)
    {
        // Twelve bytes are the least a chunk takes: length, type and CRC of four bytes each,
        // around an empty body.
        if (size - at < 12)
        {
            error = "a chunk is cut short at byte " + std::to_string(at);
            return false;
        }
        const u32 length = ReadBigEndian32(data + at);
        const u8* type = data + at + 4;
        // Written as a subtraction so that a huge length cannot wrap the sum. The test above
        // guarantees that size - at is at least 12.
        if (length > size - at - 12)
        {
            error = "a chunk of " + std::to_string(length) + " bytes at byte " + std::to_string(at) +
                    " runs past the end of the file";
            return false;
        }
        // Tested before the type becomes `name`, so the messages below quote plain letters only.
        if (!IsChunkTypeLetter(type[0]) || !IsChunkTypeLetter(type[1]) || !IsChunkTypeLetter(type[2]) ||
            !IsChunkTypeLetter(type[3]))
        {
            error = "no chunk type at byte " + std::to_string(at + 4);
            return false;
        }
        const std::string name(reinterpret_cast<const char*>(type), 4);
        const u8* body = type + 4;
        // Type and body lie next to each other, so one call covers both; the length field is not
        // part of the checksum.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, 4 + length);
        if (static_cast<u32>(crc) != ReadBigEndian32(body + length))
        {
            error = "chunk " + name + " at byte " + std::to_string(at) + " fails its CRC check";
            return false;
        }
        // Moves on before the chunk is handled. `type` and `body` still point into `data`, so they
        // stay valid below.
        at += 12 + size_t{length};

        if (!haveHeader && name != "IHDR")
        {
            error = "the first chunk is " + name + ", not IHDR";
            return false;
        }
        if (name == "IHDR")
        {
            if (haveHeader)
            {
                error = "a second IHDR chunk";
                return false;
            }
            if (!ReadHeader(body, length, header, error))
                return false;
            haveHeader = true;
        }
        else if (name == "IDAT")
            packed.insert(packed.end(), body, body + length);
        else if (name == "IEND")
            haveEnd = true;
        else if (name != "PLTE" && (type[0] & 0x20) == 0)
        {
            // An upper-case first letter marks a chunk needed to show the image
            // (a suggested palette of an RGB image is not).
            error = "unsupported critical chunk " + name;
            return false;
        }
    }
    // Also reached by a file that is nothing but a signature. IEND is accepted only after IHDR, so
    // beyond this test the header is filled in.
    if (!haveEnd)
    {
        error = "no IEND chunk: the file is cut short";
        return false;
    }
    if (packed.empty())
    {
        error = "no image data";
        return false;
    }

    // One filter byte plus the pixels for each row; a 2x2 RGB image needs (6 + 1) * 2 = 14 bytes.
    std::vector<u8> raw((size_t{header.width} * header.channels + 1) * header.height);
    if (!Inflate(packed, raw, error) || !Unfilter(raw, header, error))
        return false;
    image = RgbaImage(header.width, header.height);
    const size_t stride = size_t{header.width} * header.channels;
    for (u32 y = 0; y < header.height; ++y)
    {
        const u8* source = &raw[y * (stride + 1) + 1];
        u8* target = image.At(0, y);
        if (header.channels == 4)
        {
            std::memcpy(target, source, stride);
            continue;
        }
        for (u32 x = 0; x < header.width; ++x)
        {
            target[x * 4] = source[x * 3];
            target[x * 4 + 1] = source[x * 3 + 1];
            target[x * 4 + 2] = source[x * 3 + 2];
            target[x * 4 + 3] = 255;
        }
    }
    return true;
}
} // namespace

bool DecodePng(const u8* data, size_t size, RgbaImage& image, std::string& error)
{
    image = RgbaImage();
    // Null with size 0 passes here and is refused by the signature's length test, before `data` is
    // read.
    if (data == nullptr && size > 0)
    {
        error = "no data";
        return false;
    }
    if (size > kMaxPngFileBytes)
    {
        error = "not a test image (" + std::to_string(size) + " bytes)";
        return false;
    }
    if (DecodeChecked(data, size, image, error))
        return true;
    image = RgbaImage();
    return false;
}

// Clears `image` itself because a failed file read returns before DecodePng could do so. That
// read's error is passed on as it stands, while decoding errors get the path put in front.
bool ReadPng(const std::string& path, RgbaImage& image, std::string& error)
{
    image = RgbaImage();
    std::vector<u8> bytes;
    if (!ReadImageFileBytes(path, kMaxPngFileBytes, bytes, error))
        return false;
    if (!DecodePng(bytes.data(), bytes.size(), image, error))
    {
        error = path + ": " + error;
        return false;
    }
    return true;
}
} // namespace testsupport
