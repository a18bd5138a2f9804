// Reads one container entry whose stored bytes are the fuzz input and holds
// what it delivers against zlib's own inflate of the same bytes (gzip
// wrapper, window bits 31). The first byte is the mode:
//   bit 0  gzip (else stored);
//   bit 1  start with a skip (reads alternate skips and copies);
//   bit 2  claim the size the reference inflate decodes to (else the stored
//          size times 1 + bits 4 to 7);
//   bit 3  read in steps of 1,000 bytes (else 4,096).
// The rest is the entry's stored bytes.
//
// Traps when a successful read delivered bytes the reference does not have,
// when an entry the reference refuses was read to its end, or when an entry
// the reference accepts was refused.
//
// The stored bytes are served from memory: one memfd, rewritten for each
// input, registered once as a container part of a reader slot. The reader
// thread is not started, so every read is carried out at once on this thread.
#include "filesystem/container/ContainerInputStream.h"
#include "filesystem/reader/PhysicalFileReader.h"

#include <cstdio>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace
{
constexpr u32 kSlot = 0;
constexpr u32 kPart = 0;
constexpr size_t kMaxInput = 1u << 20;
// Inputs that decode to more than this are skipped.
constexpr size_t kMaxDecoded = 4u << 20;

// The part file, created and registered on first use; -1 when that failed.
int PartFile()
{
    static const int descriptor = []
    {
        const int fd = memfd_create("container-entry", 0);
        if (fd < 0)
            return -1;
        char path[64];
        std::snprintf(path, sizeof(path), "/proc/self/fd/%d", fd);
        PhysicalFileReader::Get().RegisterPartFile(kSlot, kPart, path);
        return fd;
    }();
    return descriptor;
}

bool ServeStoredBytes(const u8* bytes, size_t count)
{
    const int fd = PartFile();
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(count)) != 0)
        return false;
    size_t written = 0;
    while (written < count)
    {
        const ssize_t n = pwrite(fd, bytes + written, count - written, static_cast<off_t>(written));
        if (n <= 0)
            return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

struct Reference
{
    const u8* bytes = nullptr;
    size_t length = 0;   // bytes the reference produced
    bool ended = false;  // the gzip member and its trailer were read and matched
    bool garbage = true; // stored bytes follow the member
    bool fits = true;    // false: the output bound was reached, the input is skipped
};

// zlib's inflate of the whole entry in one call.
Reference Inflate(const u8* stored, size_t count)
{
    static std::vector<u8> output(kMaxDecoded + 1);
    Reference reference;
    reference.bytes = output.data();
    z_stream stream = {};
    if (inflateInit2(&stream, 31) != Z_OK)
    {
        reference.fits = false;
        return reference;
    }
    stream.next_in = const_cast<Bytef*>(stored);
    stream.avail_in = static_cast<uInt>(count);
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    const int result = inflate(&stream, Z_FINISH);
    reference.length = stream.total_out;
    reference.ended = result == Z_STREAM_END;
    reference.garbage = stream.avail_in != 0;
    reference.fits = reference.length < output.size();
    inflateEnd(&stream);
    return reference;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1 || size > kMaxInput)
        return 0;
    const u8 mode = data[0];
    const u8* stored = data + 1;
    const u32 storedSize = static_cast<u32>(size - 1);
    if (!ServeStoredBytes(stored, storedSize))
        return 0;

    ContainerIndexEntry entry;
    entry.storedSize = storedSize;
    entry.offset = 0;
    entry.compressed = mode & 1;
    Reference reference;
    if (entry.compressed)
    {
        reference = Inflate(stored, storedSize);
        if (!reference.fits)
            return 0;
        entry.size = (mode & 4) ? static_cast<u32>(reference.length) : storedSize * (1u + (mode >> 4));
    }
    else
    {
        reference.bytes = stored;
        reference.length = storedSize;
        reference.ended = true;
        reference.garbage = false;
        entry.size = storedSize;
    }
    const bool valid = reference.ended && !reference.garbage && reference.length == entry.size;

    FileSystemContainerInputStream stream(entry, entry.compressed ? kContainerCompressionGzip : 0, nullptr,
                                          kSlot, kPart, "/fuzz.bin");
    if (!stream.IsOpen())
        __builtin_trap();
    u8 buffer[4096];
    const u32 stepSize = (mode & 8) ? 1000 : static_cast<u32>(sizeof(buffer));
    u32 position = 0;
    bool skip = (mode & 2) != 0;
    while (position < entry.size)
    {
        const u32 left = entry.size - position;
        const u32 step = left < stepSize ? left : stepSize;
        if (!stream.Read(skip ? nullptr : buffer, step))
        {
            if (valid)
                __builtin_trap(); // an intact entry was refused
            return 0;
        }
        if (position + step > reference.length)
            __builtin_trap(); // more bytes than the reference decodes
        if (!skip && std::memcmp(buffer, reference.bytes + position, step) != 0)
            __builtin_trap(); // other bytes than the reference decodes
        position += step;
        skip = !skip;
    }
    if (entry.size != 0 && !valid)
        __builtin_trap(); // a damaged entry was read to its end
    return 0;
}
