/*
 * Makes one chosen step of an atomic file save fail while the others keep using the real calls.
 * ScopedFileFault installs a call table in which a single entry is replaced by a failing function,
 * and its member takes care of removal. The table and the byte budget are globals, so only one
 * fault can be active.
 */
#include "support/FileFaults.h"

#include <cerrno>
#include <filesystem>

namespace testsupport
{
namespace
{
u32 g_bytesLeft = 0;
AtomicFileCalls g_calls;

int FailingCreate(const char*)
{
    errno = EACCES;
    return -1;
}

ssize_t WriteUntilFull(int fd, const void* data, size_t size)
{
    if (g_bytesLeft == 0)
    {
        errno = ENOSPC;
        return -1;
    }
    // With 10 bytes left, a 16-byte write stores 10 and returns 10; the next call fails with
    // ENOSPC. A budget of 0 fails at the first write.
    const size_t taken = size < g_bytesLeft ? size : g_bytesLeft;
    const ssize_t written = PosixAtomicFileCalls().write(fd, data, taken);
    if (written > 0)
        g_bytesLeft -= static_cast<u32>(written);
    return written;
}

int FailingFsync(int)
{
    errno = EIO;
    return -1;
}

int FailingRename(const char*, const char*)
{
    errno = EXDEV;
    return -1;
}

const AtomicFileCalls& FaultyCalls(FileFault fault, u32 bytesBeforeFailure)
{
    g_bytesLeft = bytesBeforeFailure;
    AtomicFileCalls& calls = g_calls;
    // Starting from the real calls removes the entry replaced by an earlier fault.
    calls = PosixAtomicFileCalls();
    switch (fault)
    {
    case FileFault::Create:
        calls.createNew = FailingCreate;
        break;
    case FileFault::ShortWrite:
        calls.write = WriteUntilFull;
        break;
    case FileFault::Fsync:
        calls.fsync = FailingFsync;
        break;
    case FileFault::Rename:
        calls.rename = FailingRename;
        break;
    }
    return calls;
}
} // namespace

const char* DescribeFileFault(FileFault fault)
{
    switch (fault)
    {
    case FileFault::Create:
        return "the new file cannot be created";
    case FileFault::ShortWrite:
        return "the disk fills during the write";
    case FileFault::Fsync:
        return "fsync fails";
    case FileFault::Rename:
        return "rename fails";
    }
    return "?";
}

ScopedFileFault::ScopedFileFault(FileFault fault, u32 bytesBeforeFailure)
    : m_calls(FaultyCalls(fault, bytesBeforeFailure))
{
}

ScopedFileFault::~ScopedFileFault() = default;

std::string LeftoverTemporaryFiles(const std::string& folder)
{
    std::string names;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty result, the same as one
    // without leftovers.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp-") != std::string::npos)
            names += name + " ";
    }
    return names;
}
} // namespace testsupport
