#pragma once
#include "filesystem/path/LogicalPath.h"
#include "platform/Types.h"

#include <sys/types.h>

// The system calls a file replacement makes. Production uses the POSIX ones;
// tests swap in failing ones (ScopedAtomicFileCalls) to show that a save that
// fails at any step leaves the previous file whole.
struct AtomicFileCalls
{
    // Creates a new file for writing, honouring the umask as fopen does;
    // fails when the path exists. A descriptor, or -1 with errno set.
    int (*createNew)(const char* path);
    // Opens an existing special file (a device, a pipe) for writing.
    int (*openExisting)(const char* path);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    // Opens a folder for syncing its entries.
    int (*openFolder)(const char* path);
};

const AtomicFileCalls& PosixAtomicFileCalls();

// Test seam: every AtomicFileReplace constructed while an instance lives uses
// `calls`, which must outlive it. Production code never creates one.
class ScopedAtomicFileCalls
{
public:
    explicit ScopedAtomicFileCalls(const AtomicFileCalls& calls);
    ~ScopedAtomicFileCalls();
    ScopedAtomicFileCalls(const ScopedAtomicFileCalls&) = delete;
    ScopedAtomicFileCalls& operator=(const ScopedAtomicFileCalls&) = delete;

private:
    const AtomicFileCalls* m_previous;
};

// A save's temporary file is named after its target: the target's name, this
// marker, then kSaveTemporarySuffixLength letters or digits. Start-up removes
// leftovers by the same rule (StaleSaveTemporaries.h).
inline constexpr char kSaveTemporaryMarker[] = ".tmp-";
inline constexpr size_t kSaveTemporarySuffixLength = 6;

// Writes a new version of a host file so that, at every instant and after a
// crash at any instant, the file is either its old self or the whole new
// content. The bytes go to a temporary file in the same folder, named
// "<name>.tmp-" and six characters and created exclusively, so concurrent
// saves of other files never meet and no loader takes it for data. Commit
// flushes and syncs it, renames it over the target and syncs the folder, so
// the rename survives a power cut too. Any failure before the rename (open,
// a short write, flush, sync, close, rename) removes the temporary file,
// leaves the target untouched, logs one error naming the target and makes
// Commit answer false.
//
// A new file gets 0666 less the umask, as fopen would give; a replaced file
// keeps its permission bits. A symbolic link is followed: the file it names
// is replaced. A target that exists and is not a regular file (a device, a
// pipe) has no previous copy to protect and is written in place.
//
// Used by one thread at a time.
class AtomicFileReplace
{
public:
    // Creates the temporary file (logged when it cannot be); check IsOpen.
    // `targetPath` is a host path; null gives a replacement that is not open.
    explicit AtomicFileReplace(const char* targetPath);
    // Drops the new content unless it was committed.
    ~AtomicFileReplace();
    AtomicFileReplace(const AtomicFileReplace&) = delete;
    AtomicFileReplace& operator=(const AtomicFileReplace&) = delete;

    // From a successful construction until Commit, Discard or a failure.
    bool IsOpen() const { return m_fd >= 0; }
    // Appends `size` bytes; false when not open. A failed write is logged
    // and drops the new content (closing the replacement), so a partial file
    // can never be committed and every later call answers false.
    bool Write(const void* data, u32 size);
    // Hands the buffered bytes to the system (the target is not touched);
    // false as Write.
    bool Flush();
    // Puts the new content in place of the target and closes. True only when
    // it is complete on disk; false when not open (never opened, failed
    // before, already closed) and on any failure of its own (logged), the
    // target then as it was. A folder that cannot be synced after the rename
    // is only warned about: the new file is in place and whole. Content
    // equal to the target's bytes leaves the target as it is (no sync, no
    // rename): saving unchanged settings or an unchanged cache index costs
    // reads from the page cache, not trips to the disk.
    bool Commit();
    // Drops the new content and closes; the target stays as it was.
    void Discard();

    const char* GetTargetPath() const { return m_target; }

private:
    static constexpr u32 kBufferSize = 16 * 1024;

    bool WriteThrough(const u8* data, u32 size);
    // Whether the target is a regular file holding exactly the bytes of the
    // (flushed) temporary file; false when either cannot be read.
    bool TargetHoldsNewContent() const;
    // Logs the failed step with the current errno, then discards; false.
    bool Abandon(const char* step);
    void SyncFolder();

    const AtomicFileCalls* m_calls;
    int m_fd = -1;
    bool m_inPlace = false;
    u32 m_buffered = 0;
    char m_target[kMaxPathLength] = {};
    // Empty when there is no temporary file to remove.
    char m_temporary[kMaxPathLength + 16] = {};
    u8 m_buffer[kBufferSize];
};
