#pragma once
#include "filesystem/path/LogicalPath.h"

#include <atomic>

class PhysicalFileReader;

// Keeps up to three 32 KiB reads of one container entry in flight ahead of
// its consumer, through the reader thread. Owned and used by one thread (the
// one that reads the container stream). Its buffers outlive every read into
// them: destruction waits for reads still in flight.
//
// A consumer that holds nothing of the read-ahead's (every requested byte
// consumed) may take the next bytes with ReadDirect instead: one read on its
// own thread straight into its own memory, no copy and no trip through the
// reader thread. Later chunks continue after those bytes.
class ContainerReadAhead
{
public:
    static constexpr u32 kBufferCount = 3;
    static constexpr u32 kBufferSize = 32768;
    // The least a consumer should read directly. A read this large would
    // take at least one whole disk read of its own through the buffers, so
    // reading it directly never issues more reads than the read-ahead would,
    // and saves the copy and the two thread hand-overs.
    static constexpr u32 kDirectReadThreshold = kBufferSize;

    enum class FirstReads
    {
        AtOnce,     // posted by the constructor
        OnFirstUse, // posted by the first GetChunk (or IssueReads), so that a
                    // consumer may read the start of the entry directly
    };
    enum class Refill
    {
        Yes, // GetChunk posts reads into the buffers it frees
        No,  // GetChunk only hands out what is held, ahead of a direct read
    };

    // Reads `total` bytes at `startOffset` of part `part` in reader slot
    // `slot`. `path` names the entry in messages; `partPath` is the part's
    // host path, needed only by slot-12 reads.
    ContainerReadAhead(PhysicalFileReader& reader, u32 slot, u32 part, const char* path, const char* partPath,
                       u32 startOffset, u32 total, FirstReads firstReads = FirstReads::AtOnce);
    ~ContainerReadAhead();
    ContainerReadAhead(const ContainerReadAhead&) = delete;
    ContainerReadAhead& operator=(const ContainerReadAhead&) = delete;

    // The next span of stored bytes, waiting for its read when needed; an
    // empty span once every byte was consumed. False when a read delivered
    // fewer bytes than asked (part missing or shorter than its index says):
    // the stream must fail, and the read-ahead stays failed.
    bool GetChunk(const u8*& span, u32& length, Refill refill = Refill::Yes);
    // Marks `count` bytes of the current span as used.
    void Consume(u32 count);
    // Posts reads into every free buffer.
    void IssueReads();
    // Reads the next `count` stored bytes into `destination` on the calling
    // thread. Only while nothing is held (GetHeldBytes 0) and for at most
    // GetUnrequestedBytes. A short read fails as a short buffered read
    // does (logged; the read-ahead stays failed).
    bool ReadDirect(u8* destination, u32 count);
    // False while the reader cannot serve direct reads yet (see
    // PhysicalFileReader::CanReadDirect); read through the buffers then.
    bool CanReadDirect() const;

    bool HasRequestedEverything() const { return m_requested >= m_total; }
    // Bytes requested (held in the buffers or in flight) and not consumed.
    u32 GetHeldBytes() const { return m_requested - m_consumed; }
    // Bytes of the entry not requested yet.
    u32 GetUnrequestedBytes() const { return m_total - m_requested; }
    u32 GetChunksIssued() const { return m_chunksIssued; }
    u32 GetBytesConsumed() const { return m_consumed; }
    // The entry's path inside its mount, as given (for messages).
    const char* GetPath() const { return m_path; }

private:
    struct Chunk
    {
        u32 available = 0;
        u32 consumedOffset = 0;
        u32 requestedLength = 0;
        u32 requestNumber = 0; // 0: no read pending
        std::atomic<u32> delivered{0};
    };

    // Allocates the buffers for the first read posted; false (logged, the
    // read-ahead failed) when there is no memory.
    bool AllocateBuffers();
    // The first use of an entry that fits one buffer and whose reads nobody
    // started (a preheat starts them): its consumer would wait for that one
    // read at once, so it is read here, on the calling thread, sparing the
    // two hand-overs through the reader thread. Same read, same buffer.
    void ReadWholeEntryHere();

    PhysicalFileReader& m_reader;
    char m_path[kMaxPathLength];
    char m_partPath[kMaxPathLength];
    u32 m_startOffset = 0;
    u32 m_requested = 0;
    u32 m_consumed = 0;
    // Allocated by the first read posted, so a consumer that reads
    // everything directly never has them, and no larger than the entry can
    // fill. Buffer k starts at k * m_bufferSize.
    u8* m_buffers = nullptr;
    u32 m_bufferSize = 0;
    Chunk m_chunks[kBufferCount];
    u32 m_chunksIssued = 0;
    u32 m_currentChunk = 0;
    u32 m_slot = 0;
    u32 m_part = 0;
    u32 m_total = 0;
    bool m_failed = false;
};
