#pragma once
#include "filesystem/container/ContainerIndex.h"
#include "filesystem/container/InflateStream.h"
#include "filesystem/reader/ContainerReadAhead.h"
#include "filesystem/stream/FileStreams.h"

// One entry of a container part, stored or gzip-compressed, read through the
// reader thread. Owned and used by one thread. Text lines cannot be read from
// it (ReadChar answers false).
//
// Construction posts the first reads at once, except for a stored entry of
// at least ContainerReadAhead::kDirectReadThreshold bytes: its first read
// decides. A read into memory that wants that many bytes beyond what the
// read-ahead holds hands out what it holds, then reads the rest straight
// into the caller's memory on the caller's thread (once the reader has
// opened the part); a smaller read, a skip or a compressed entry goes
// through the read-ahead. Loading such an entry whole is then one disk
// read, as plain reading of the part would be.
//
// A compressed entry is checked to its end: the read that delivers its last
// byte (a skip included) also reads the rest of the gzip member and fails
// unless the member's trailer matches the bytes inflated (CRC-32 and length),
// the index's decoded size matches too and no stored byte follows the
// trailer. Bytes handed out by earlier reads are not yet vouched for, so a
// caller that acts on data before reading the entry to its end gets no such
// guarantee; loading a file whole (one read of GetSize bytes) always does.
class FileSystemContainerInputStream final : public FileSystemInputStream
{
public:
    // `method` is the index's compression method when the entry is marked
    // compressed, else 0. The stream is not open for an unknown method.
    FileSystemContainerInputStream(const ContainerIndexEntry& entry, u8 method, const char* partPath,
                                   u32 slot, u32 part, const char* pathInMount);
    ~FileSystemContainerInputStream() override;

    bool IsOpen() const override { return m_open; }
    u32 GetSize() override { return m_entry.size; }
    u64 GetFileTime() override { return 0; }
    // Delivers `size` decoded bytes (or skips them for a null destination).
    // False when the entry ends first, its data are corrupt (logged, naming
    // the entry) or a disk read came back short; a stream that found its
    // entry corrupt or its part short fails every later read.
    bool Read(void* destination, u32 size) override;
    bool ReadChar(char&) override { return false; }
    // Posts the first reads now, for a stream opened ahead of its reads.
    void StartReads() { m_readAhead.IssueReads(); }

private:
    // The current span of stored bytes; starts the announced file's preheat
    // once every stored byte of this entry has been requested.
    bool NextSpan(const u8*& span, u32& length,
                  ContainerReadAhead::Refill refill = ContainerReadAhead::Refill::Yes);
    void PreheatNextFileOnce();
    bool ReadStored(u8* destination, u32 size);
    // Copies (or skips) stored bytes from the read-ahead until `delivered`
    // reaches `end`.
    bool ReadBuffered(u8* destination, u32 end, u32& delivered, ContainerReadAhead::Refill refill);
    // How many bytes of a read of `size` to read directly after the held
    // ones: 0, or at least the threshold.
    u32 DirectReadSize(u32 size) const;
    bool ReadCompressed(u8* destination, u32 size);
    // Inflates up to `wanted` bytes into `destination` (or discards them)
    // and counts them in `delivered`.
    bool Inflate(u8* destination, u32 wanted, u32& delivered);
    // Reads the rest of the gzip member once every decoded byte was delivered.
    bool FinishCompressed();
    // Logs why the entry is refused; every later read fails.
    bool Fail(const char* reason);

    bool m_open = false;
    bool m_failed = false;
    ContainerIndexEntry m_entry;
    u8 m_method = 0;
    u32 m_decoded = 0; // decoded bytes delivered or skipped so far
    InflateStream m_inflater;
    ContainerReadAhead m_readAhead;
    bool m_preheatDone = false;
};
