#pragma once
#include "platform/Types.h"

// A picture in memory: width x height pixels of one kind in one owned buffer,
// rows one after another, row 0 the bottom row of the picture. Four-byte
// pixels are stored blue, green, red, alpha, as TGA files store them.
//
// Its reader takes uncompressed true-colour TGA files (24 or 32 bits per
// pixel) and always yields four-byte pixels. Used by one thread at a time.
class Image
{
public:
    enum Kind : u32
    {
        kKindEmpty = 0,
        kKindFourBytes = 1, // blue, green, red, alpha
        kKindOneByte = 2,
    };

    // The largest pixel buffer a TGA may ask for (a 16,384-pixel square),
    // so that a damaged header cannot make the reader allocate gigabytes.
    static constexpr u64 kMaxTgaPixelBytes = 16384ull * 16384ull * 4ull;

    Image() = default;
    ~Image() { Free(); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Frees the buffer, stores the dimensions and the kind, and allocates
    // width x height x 4 bytes for kind 1 or width x height for kind 2.
    // Other kinds and zero sizes allocate nothing (size 0). When the memory
    // cannot be had, logs "[Image::AllocateMemory] Out of system memory" and
    // the buffer stays null.
    void AllocateMemory(u32 width, u32 height, u32 kind);
    // Frees the buffer and sets every field to zero.
    void Free();

    // Reads a TGA file from the file system; the name may come from data or
    // scripts. A file that does not open gives false without a message; a
    // file that is not an uncompressed true-colour TGA of 24 or 32 bits per
    // pixel, or whose size cannot hold the pixels its header announces, is
    // refused with a logged error before anything is allocated. On failure
    // the image is empty.
    bool LoadTGA(const char* name, const char* extension, const char* folder);
    // The same reading of a TGA file image already in memory (the data build,
    // the cursor decoder). `name` and `folder` only name it in messages.
    bool DecodeTGA(const u8* bytes, u32 size, const char* name, const char* folder);

    u32 GetWidth() const { return m_width; }
    u32 GetHeight() const { return m_height; }
    u32 GetKind() const { return m_kind; }
    u8* GetPixels() { return m_pixels; }
    const u8* GetPixels() const { return m_pixels; }
    u32 GetSize() const { return m_size; }
    // Alpha bits per pixel of the TGA the image was read from: the header's
    // count for 32-bit files (8 for A8R8G8B8), 0 for 24-bit files, whose
    // alpha the reader fills with 255.
    u32 GetSourceAlphaBits() const { return m_sourceAlphaBits; }

private:
    template <class Source> bool ReadTGA(Source& source, u32 fileSize, const char* name, const char* folder);

    u32 m_width = 0;
    u32 m_height = 0;
    u32 m_kind = kKindEmpty;
    u8* m_pixels = nullptr;
    u32 m_size = 0;
    u32 m_sourceAlphaBits = 0;
};
