#pragma once
#include "platform/Types.h"

#include <cstdio>

namespace platform
{
enum class RegularFileAccess : u8
{
    Read,          // "rb"
    WriteTruncate, // "wb": created when missing, emptied when present
};

enum class RegularFileRefusal : u8
{
    None,
    Missing,    // reading a path that does not exist, or writing into a missing folder
    NotRegular, // a FIFO, device, folder or socket: never opened, never blocks
    Failed,     // any other failure; `error` holds errno
};

struct RegularFileStatus
{
    RegularFileRefusal refusal = RegularFileRefusal::None;
    int error = 0;
    // For NotRegular: what the path is ("a FIFO", "a folder", ...).
    const char* kind = "";
};

// Opens `path` as a stdio stream only when it names a regular file (links
// are followed). The type is checked before opening, so a FIFO or device is
// never opened at all, and again on the opened descriptor, so a path swapped
// in between is refused as well; the open itself does not block (O_NONBLOCK,
// cleared afterwards), so a FIFO that appears in that window cannot hang the
// caller. Null when refused, with the reason in `status` (may be null).
// Any thread.
std::FILE* OpenRegularFile(const char* path, RegularFileAccess access, RegularFileStatus* status = nullptr);

// open(2) that cannot wait on a FIFO without a peer or a slow device: the
// open is non-blocking (a FIFO nobody reads refuses with ENXIO), and the
// descriptor is made blocking again before it is returned. -1 with errno set
// on failure. `flags` must not ask for O_NONBLOCK itself.
int OpenWithoutBlocking(const char* path, int flags, unsigned mode = 0);
} // namespace platform
