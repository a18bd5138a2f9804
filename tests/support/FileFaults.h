#pragma once
#include "filesystem/stream/AtomicFileReplace.h"

#include <string>

namespace testsupport
{
// A step at which saving a file fails.
enum class FileFault
{
    Create,     // the new file cannot be created (no permission, no folder)
    ShortWrite, // the disk fills after `bytesBeforeFailure` bytes
    Fsync,      // the data cannot be made durable
    Rename,     // the new file cannot take the old one's place
};

const char* DescribeFileFault(FileFault fault);

// While it lives, every file save fails at `fault` (the other steps use the
// real calls), as a full or failing disk would make it. One at a time.
class ScopedFileFault
{
public:
    explicit ScopedFileFault(FileFault fault, u32 bytesBeforeFailure = 0);
    ~ScopedFileFault();
    ScopedFileFault(const ScopedFileFault&) = delete;
    ScopedFileFault& operator=(const ScopedFileFault&) = delete;

private:
    ScopedAtomicFileCalls m_calls;
};

// The fault cases every save family is checked against.
inline constexpr FileFault kEveryFileFault[] = {FileFault::Create, FileFault::ShortWrite, FileFault::Fsync,
                                                FileFault::Rename};

// Names in `folder` (a host path) that a save left behind as temporary files.
std::string LeftoverTemporaryFiles(const std::string& folder);
} // namespace testsupport
