#pragma once
#include "filesystem/path/LogicalPath.h"

#include <atomic>

class PhysicalFileReader;

// Keeps up to three 32 KiB reads of one container entry in flight ahead of
// its consumer, through the reader thread. Owned and used by one thread (the
// one that reads the container stream). Its buffers outlive every read into
// them: destruction waits for reads still in flight.
class ContainerReadAhead
{
public:
    static constexpr u32 kBufferCount = 3;
    static constexpr u32 kBufferSize = 32768;

    // Posts the first reads of `total` bytes at `startOffset` of part `part`
    // in reader slot `slot` at once. `path` names the entry in messages;
    // `partPath` is the part's host path, needed only by slot-12 reads.
    ContainerReadAhead(PhysicalFileReader& reader, u32 slot, u32 part, const char* path, const char* partPath,
                       u32 startOffset, u32 total);
    ~ContainerReadAhead();
    ContainerReadAhead(const ContainerReadAhead&) = delete;
    ContainerReadAhead& operator=(const ContainerReadAhead&) = delete;

    // The next span of stored bytes, waiting for its read when needed; an
    // empty span once every byte was consumed. False when a read delivered
    // fewer bytes than asked (part missing or shorter than its index says):
    // the stream must fail, and the read-ahead stays failed.
    bool GetChunk(const u8*& span, u32& length);
    // Marks `count` bytes of the current span as used.
    void Consume(u32 count);
    // Posts reads into every free buffer.
    void IssueReads();

    bool HasRequestedEverything() const { return m_requested >= m_total; }
    u32 GetChunksIssued() const { return m_chunksIssued; }
    u32 GetBytesConsumed() const { return m_consumed; }

private:
    struct Chunk
    {
        u32 available = 0;
        u32 consumedOffset = 0;
        u32 requestedLength = 0;
        u32 requestNumber = 0; // 0: no read pending
        std::atomic<u32> delivered{0};
    };

    PhysicalFileReader& m_reader;
    char m_path[kMaxPathLength] = {};
    char m_partPath[kMaxPathLength] = {};
    u32 m_startOffset = 0;
    u32 m_requested = 0;
    u32 m_consumed = 0;
    u8 m_buffers[kBufferCount][kBufferSize];
    Chunk m_chunks[kBufferCount];
    u32 m_chunksIssued = 0;
    u32 m_currentChunk = 0;
    u32 m_slot = 0;
    u32 m_part = 0;
    u32 m_total = 0;
    bool m_failed = false;
};
