/*
 * Builds a PNG file in memory and, for WritePng, stores it on disk. The image is checked first,
 * its rows are laid out with a filter byte each and compressed as one block, and the signature and
 * three chunks are then appended in the order DecodePng expects: IHDR, IDAT, IEND. A failed
 * encoding leaves `bytes` empty and touches no file.
 */
#include "support/image/PngFile.h"

#include "support/image/BigEndian.h"

#include <cstring>
#include <fstream>
#include <zlib.h>

namespace testsupport
{
namespace
{
// Grows `bytes` by one whole chunk and fills it in place. `type` is a four-letter literal whose
// closing zero is not copied. `data` must not point into `bytes`, because the resize may move the
// storage; for the same reason `chunk` is taken after it. `data` may be null when `length` is 0.
void AppendChunk(std::vector<u8>& bytes, const char (&type)[5], const u8* data, u32 length)
{
    const size_t start = bytes.size();
    bytes.resize(start + 12 + length);
    u8* chunk = bytes.data() + start;
    WriteBigEndian32(chunk, length);
    std::memcpy(chunk + 4, type, 4);
    if (length > 0)
        std::memcpy(chunk + 8, data, length);
    // The checksum covers the type and the data, not the length.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), chunk + 4, 4 + length);
    WriteBigEndian32(chunk + 8 + length, static_cast<u32>(crc));
}
} // namespace

bool EncodePng(const RgbaImage& image, std::vector<u8>& bytes, std::string& error)
{
    bytes.clear();
    if (image.IsEmpty() || image.width > kMaxPngSide || image.height > kMaxPngSide ||
        u64{image.width} * image.height > kMaxPngPixels)
    {
        error =
            "cannot write a " + std::to_string(image.width) + "x" + std::to_string(image.height) + " image";
        return false;
    }
    const size_t stride = size_t{image.width} * 4;
    // `pixels` is a public vector and can disagree with the width and height. The row copies below
    // rely on this match to stay inside it.
    if (image.pixels.size() != stride * image.height)
    {
        error = "the image holds " + std::to_string(image.pixels.size()) + " bytes, not " +
                std::to_string(stride * image.height);
        return false;
    }

    // Every row is stored with filter 0 (none): one filter byte, then the pixels.
    std::vector<u8> rows((stride + 1) * image.height);
    for (u32 y = 0; y < image.height; ++y)
    {
        rows[y * (stride + 1)] = 0;
        // For a width of 2 the stride is 8, so row 1 has its filter at byte 9 and its pixels from
        // byte 10.
        std::memcpy(&rows[y * (stride + 1) + 1], image.At(0, y), stride);
    }
    // compressBound gives the worst case, so the buffer is large enough even for pixels that do
    // not compress. compress2 then replaces packedSize with the length really used, and that, not
    // packed.size(), is the chunk's length.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<u8> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 6) != Z_OK)
    {
        error = "zlib could not compress the image";
        return false;
    }

    u8 header[13];
    WriteBigEndian32(header, image.width);
    WriteBigEndian32(header + 4, image.height);
    header[8] = 8; // bits per channel
    header[9] = png::kColourTypeRgba;
    header[10] = 0; // compression: deflate
    header[11] = 0; // filter method: the five row filters
    header[12] = 0; // no interlacing

    bytes.assign(std::begin(png::kSignature), std::end(png::kSignature));
    AppendChunk(bytes, "IHDR", header, sizeof(header));
    AppendChunk(bytes, "IDAT", packed.data(), static_cast<u32>(packedSize));
    AppendChunk(bytes, "IEND", nullptr, 0);
    return true;
}

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error)
{
    std::vector<u8> bytes;
    if (!EncodePng(image, bytes, error))
    {
        error = path + ": " + error;
        return false;
    }
    // Opened only after encoding succeeded, so a refused image does not truncate an existing file.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the test after it also catches a late write error, as
    // well as a failed open or write.
    file.close();
    if (!file)
    {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}
} // namespace testsupport
