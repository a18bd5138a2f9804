/*
 * Builds PNG files from raw parts, separately from the encoder and decoder under test, so a
 * mistake shared by those two can still show. A picture passes through FilterPngRows and
 * DeflateBytes to become image data, and AssemblePng frames it with a PngHeaderBody and other
 * chunks. The helpers do not check their input, which lets tests write invalid files with correct
 * framing.
 */
#include "renderer/imagesupport/PngTestFiles.h"

#include <cstdlib>
#include <zlib.h>

namespace testsupport
{
namespace
{
void PutBigEndian(std::vector<u8>& bytes, u32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<u8>(value >> shift));
}

// Ties go to left, then up, then upLeft, as PNG requires. With left 0, up 3 and upLeft 2 the
// estimate is 1; left and upLeft are both 1 away, and left wins. The arithmetic is in int because
// the estimate can run from -255 to 510.
u8 ReferencePaeth(int left, int up, int upLeft)
{
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return static_cast<u8>(left);
    return static_cast<u8>(toUp <= toUpLeft ? up : upLeft);
}
} // namespace

std::vector<u8> PngHeaderBody(u32 width, u32 height, u8 depth, u8 colourType, u8 interlace)
{
    std::vector<u8> body;
    PutBigEndian(body, width);
    PutBigEndian(body, height);
    // The two zeros are the compression and filter methods, the only values PNG defines; the body
    // comes to 13 bytes.
    body.insert(body.end(), {depth, colourType, 0, 0, interlace});
    return body;
}

std::vector<u8> FilterPngRows(const RgbaImage& image, u32 channels, u32 firstFilter)
{
    const size_t stride = size_t{image.width} * channels;
    // Unfiltered copy of the rows, as predictions are made from original bytes and not from
    // filtered ones.
    std::vector<u8> plain(stride * image.height);
    for (u32 y = 0; y < image.height; ++y)
        for (u32 x = 0; x < image.width; ++x)
            for (u32 c = 0; c < channels; ++c)
                plain[y * stride + x * channels + c] = image.At(x, y)[c];

    std::vector<u8> rows;
    for (u32 y = 0; y < image.height; ++y)
    {
        const u8 filter = static_cast<u8>((firstFilter + y) % 5);
        rows.push_back(filter);
        for (size_t i = 0; i < stride; ++i)
        {
            const int value = plain[y * stride + i];
            // One pixel back is `channels` bytes back, so a byte is predicted from its own
            // channel. Neighbours outside the picture count as 0.
            const int left = i >= channels ? plain[y * stride + i - channels] : 0;
            const int up = y > 0 ? plain[(y - 1) * stride + i] : 0;
            const int upLeft = y > 0 && i >= channels ? plain[(y - 1) * stride + i - channels] : 0;
            const int predictions[5] = {0, left, up, (left + up) / 2, ReferencePaeth(left, up, upLeft)};
            // The cast keeps the difference modulo 256: 5 - 250 is stored as 11, and a reader gets
            // 11 + 250 = 261, which is 5 again.
            rows.push_back(static_cast<u8>(value - predictions[filter]));
        }
    }
    return rows;
}

std::vector<u8> DeflateBytes(const std::vector<u8>& bytes)
{
    // Starts as the largest size the result can need; compress2 then sets it to the size used, and
    // the buffer is cut to that.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<u8> packed(size);
    compress2(packed.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9);
    packed.resize(size);
    return packed;
}

std::vector<u8> AssemblePng(const std::vector<PngTestChunk>& chunks)
{
    std::vector<u8> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const PngTestChunk& chunk : chunks)
    {
        PutBigEndian(file, static_cast<u32>(chunk.body.size()));
        // The CRC covers the type and body but not the length, so its start is noted after the
        // length is written.
        const size_t typeAt = file.size();
        file.insert(file.end(), chunk.type.begin(), chunk.type.end());
        file.insert(file.end(), chunk.body.begin(), chunk.body.end());
        PutBigEndian(
            file, static_cast<u32>(crc32(0, file.data() + typeAt, static_cast<uInt>(file.size() - typeAt))));
    }
    return file;
}

RgbaImage MakeNoisyPicture(u32 width, u32 height, u32 seed, u8 mask)
{
    RgbaImage image(width, height);
    u32 state = seed;
    for (u8& byte : image.pixels)
    {
        // Unsigned overflow wraps, so a seed gives the same picture everywhere. Seed 1 makes the
        // state 2745024, whose upper half is 41: the first byte is 41, or 1 with mask 3. The low
        // bits are skipped because they repeat after short periods.
        state = state * 214013u + 2531011u;
        byte = static_cast<u8>((state >> 16) & mask);
    }
    return image;
}
} // namespace testsupport
