#include "resources/image/Image.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "filesystem/stream/FileReader.h"

#include <cstring>

namespace
{
constexpr u32 kHeaderSize = 18;
constexpr u8 kTypeUncompressedTrueColour = 2;
constexpr u8 kDescriptorTopLeftOrigin = 0x20;
constexpr u8 kDescriptorAlphaBits = 0x0F;

struct TgaHeader
{
    u32 idLength;
    u32 colourMapType;
    u32 imageType;
    u32 width;
    u32 height;
    u32 bitsPerPixel;
    u32 descriptor;
};

TgaHeader ParseHeader(const u8* bytes)
{
    return TgaHeader{
        bytes[0],  bytes[1], bytes[2], bytes[12] | (u32(bytes[13]) << 8), bytes[14] | (u32(bytes[15]) << 8),
        bytes[16], bytes[17]};
}

// A colour map would sit between the header and the pixels; true-colour files
// that carry one are refused rather than read at the wrong place.
bool IsSupported(const TgaHeader& header)
{
    return header.colourMapType == 0 && header.imageType == kTypeUncompressedTrueColour &&
           (header.bitsPerPixel == 24 || header.bitsPerPixel == 32) && header.width != 0 &&
           header.height != 0;
}

const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

// Reads a TGA file image held in memory as a FileReader reads a file.
class MemorySource
{
public:
    MemorySource(const u8* bytes, u32 size) : m_bytes(bytes), m_size(size) {}

    bool Read(void* destination, u32 size)
    {
        if (m_bytes == nullptr || size > m_size - m_position)
        {
            return false;
        }
        std::memcpy(destination, m_bytes + m_position, size);
        m_position += size;
        return true;
    }

private:
    const u8* m_bytes;
    u32 m_size;
    u32 m_position = 0;
};

// Turns a row of 24-bit pixels into 32-bit ones with alpha 255 in place: the
// row was read into the last width x 3 bytes of its width x 4 destination, so
// each pixel is written only over bytes whose source was already consumed.
void ExpandRowInPlace(u8* row, u32 width)
{
    const u8* source = row + width;
    for (u32 x = 0; x < width; ++x)
    {
        const u8 blue = source[3 * x];
        const u8 green = source[3 * x + 1];
        const u8 red = source[3 * x + 2];
        row[4 * x] = blue;
        row[4 * x + 1] = green;
        row[4 * x + 2] = red;
        row[4 * x + 3] = 255;
    }
}
} // namespace

void Image::AllocateMemory(u32 width, u32 height, u32 kind)
{
    Free();
    m_width = width;
    m_height = height;
    m_kind = kind;
    u64 bytes = 0;
    if (kind == kKindFourBytes)
    {
        bytes = u64(width) * height * 4;
    }
    else if (kind == kKindOneByte)
    {
        bytes = u64(width) * height;
    }
    if (bytes == 0)
    {
        return;
    }
    // A size the u32 field cannot hold is as unobtainable as a failed allocation.
    void* pixels = bytes <= 0xFFFFFFFFull ? MemAlloc(static_cast<size_t>(bytes)) : nullptr;
    if (pixels == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "[Image::AllocateMemory] Out of system memory");
        return;
    }
    m_pixels = static_cast<u8*>(pixels);
    m_size = static_cast<u32>(bytes);
}

void Image::Free()
{
    MemFree(m_pixels);
    m_pixels = nullptr;
    m_width = 0;
    m_height = 0;
    m_kind = kKindEmpty;
    m_size = 0;
    m_sourceAlphaBits = 0;
}

bool Image::LoadTGA(const char* name, const char* extension, const char* folder)
{
    Free();
    FileReader reader;
    if (name == nullptr || !reader.OpenData(name, extension, folder, kFileFlagNone))
    {
        return false;
    }
    return ReadTGA(reader, reader.GetSize(), name, folder);
}

bool Image::DecodeTGA(const u8* bytes, u32 size, const char* name, const char* folder)
{
    Free();
    MemorySource source(bytes, bytes != nullptr ? size : 0);
    return ReadTGA(source, bytes != nullptr ? size : 0, name, folder);
}

template <class Source>
bool Image::ReadTGA(Source& source, u32 fileSize, const char* name, const char* folder)
{
    u8 headerBytes[kHeaderSize];
    if (fileSize < kHeaderSize || !source.Read(headerBytes, kHeaderSize))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Unsupported TGA format (%s,%s)", OrEmpty(name),
                                       OrEmpty(folder));
        return false;
    }
    const TgaHeader header = ParseHeader(headerBytes);
    if (!IsSupported(header))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Unsupported TGA format (%s,%s)", OrEmpty(name),
                                       OrEmpty(folder));
        return false;
    }

    // Every size is checked before anything is allocated, so a short or
    // damaged file costs nothing.
    const u32 sourceRowBytes = header.width * (header.bitsPerPixel / 8);
    const u64 fileBytesNeeded = u64(kHeaderSize) + header.idLength + u64(sourceRowBytes) * header.height;
    if (fileBytesNeeded > fileSize)
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine, "TGA file is shorter than its pixels (%s,%s): %u bytes, %llu needed",
            OrEmpty(name), OrEmpty(folder), fileSize, static_cast<unsigned long long>(fileBytesNeeded));
        return false;
    }
    if (u64(header.width) * header.height * 4 > kMaxTgaPixelBytes)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "TGA image is too large (%s,%s): %ux%u", OrEmpty(name),
                                       OrEmpty(folder), header.width, header.height);
        return false;
    }

    u8 idField[255];
    if (header.idLength != 0 && !source.Read(idField, header.idLength))
    {
        return false;
    }
    AllocateMemory(header.width, header.height, kKindFourBytes);
    if (m_pixels == nullptr)
    {
        Free();
        return false;
    }
    const u32 rowBytes = header.width * 4;
    const bool topLeftOrigin = (header.descriptor & kDescriptorTopLeftOrigin) != 0;
    for (u32 i = 0; i < header.height; ++i)
    {
        // Destination row 0 is always the bottom row of the picture.
        u8* row = m_pixels + (topLeftOrigin ? header.height - 1 - i : i) * rowBytes;
        u8* target = header.bitsPerPixel == 32 ? row : row + header.width;
        if (!source.Read(target, sourceRowBytes))
        {
            // The size was checked; a stream that still comes up short failed underneath.
            GameConsole::PrintErrorMessage(kChannelEngine, "Cannot read TGA pixels (%s,%s)", OrEmpty(name),
                                           OrEmpty(folder));
            Free();
            return false;
        }
        if (header.bitsPerPixel == 24)
        {
            ExpandRowInPlace(row, header.width);
        }
    }
    m_sourceAlphaBits = header.bitsPerPixel == 32 ? (header.descriptor & kDescriptorAlphaBits) : 0;
    return true;
}
