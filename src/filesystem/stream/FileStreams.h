#pragma once
#include "platform/Types.h"

#include <cstdio>

// Opening flags of FileSystem::OpenInputStream/OpenOutputStream and the
// reader/writer wrappers. Container mounts ignore them.
enum FileOpenFlags : u32
{
    kFileFlagNone = 0,
    // On physical paths and in folder mounts: the whole-file CRC envelope.
    kFileFlagWholeFileCRC = 1u << 0,
};

// A source of bytes, used by one thread at a time.
class FileSystemInputStream
{
public:
    virtual ~FileSystemInputStream() = default;
    virtual bool IsOpen() const = 0;
    // Bytes of (decoded) data; 0 when unknown.
    virtual u32 GetSize() = 0;
    // Last-write time in 100 ns units since 1601-01-01; 0 when unknown.
    virtual u64 GetFileTime() = 0;
    // Reads exactly `size` bytes into `destination`, or skips them when it is
    // null (only where the kind supports skipping). False on any shortfall.
    virtual bool Read(void* destination, u32 size) = 0;
    virtual bool ReadChar(char& out) = 0;
    // Hands out the stdio handle (null for kinds that have none). With
    // `forget` set the stream no longer closes it.
    virtual FILE* DetachFile(bool forget)
    {
        (void)forget;
        return nullptr;
    }

    // Reads one line into `buffer` (a "\r\n" pair counts as "\n", which is not
    // stored). False when the line does not fit in `size` - 1 characters or
    // when nothing was stored (an empty line, the end of the stream).
    bool ReadLine(char* buffer, u32 size);
};

// A sink of bytes, used by one thread at a time. What is written replaces
// the file only at Commit; until then, and whenever saving fails, the old
// file stays whole. Destroyed without Commit, a stream drops what was
// written.
class FileSystemOutputStream
{
public:
    virtual ~FileSystemOutputStream() = default;
    virtual bool IsOpen() const = 0;
    // False when the bytes cannot be taken; a failed write is logged and the
    // stream then refuses everything, so it can never publish a partial file.
    virtual bool Write(const void* data, u32 size) = 0;
    // Null for every kind here: bytes go through Write, so that a failure is seen.
    virtual FILE* GetFILE() { return nullptr; }
    // Hands buffered bytes on (publishing nothing); false once a write failed.
    virtual bool Flush() = 0;
    // Publishes everything written in place of the old file. True only when
    // the new file is complete on disk; false (logged) otherwise, the old
    // file then untouched. The stream takes no more bytes afterwards.
    virtual bool Commit() = 0;
};
