#pragma once
#include "platform/Types.h"

#include <atomic>

// A ring of variable-size command records written by producers and read by
// one consumer. A record is a u32 id, a u32 payload length and the payload,
// padded so that every record starts at a multiple of 4:
//
//     next = (start + length + 11) & ~3
//
// A record never starts within 8 bytes of the end: such a tail is skipped and
// the next record starts at 0. A record that does not fit before the end is
// preceded by a filler record (the filler id, spanning the tail) and starts at
// 0. 512 bytes always stay free, so a full ring is never mistaken for an empty
// one.
//
// Threading: the writer calls (BeginWrite .. EndWrite) belong to one producer
// at a time (callers serialise producers themselves); the reader calls
// (BeginRead .. EndRead) belong to the one consumer. Each side publishes its
// offset only after everything it wrote or read (release), so the reader never
// sees a record before its contents and the writer never reuses bytes still
// being read. Each side keeps a private copy of the other side's offset and
// reads the shared one again only when that copy says the ring is full (writer)
// or empty (reader): a stale copy only ever understates the room or the
// records available, so it never changes what a call decides, and the shared
// offsets' cache lines move between the cores only when a side runs dry.
// The shared offsets and each side's private fields lie on cache lines of
// their own.
//
// The commit (EndWrite), PublishReadOffset and the re-reads of the other
// side's offset are sequentially consistent: a sleeping-flag handshake built
// on top (announce the wait, then look at the ring again; publish, then look
// at the flag) then cannot have both sides miss each other.
//
// Producer example:
//
//     if (ring.BeginWrite(kMyCommand, sizeof(value)))
//     {
//         ring.Write(&value, sizeof(value));
//         ring.EndWrite();
//     }
class CommandBuffer
{
public:
    // Bytes that always stay free.
    static constexpr u32 kReservedBytes = 512;
    static constexpr u32 kHeaderBytes = 8;

    // `capacity` is rounded down to a multiple of 4. An allocation failure
    // leaves a ring of capacity 0 that refuses every write.
    CommandBuffer(u32 capacity, u32 fillerId);
    ~CommandBuffer();
    CommandBuffer(const CommandBuffer&) = delete;
    CommandBuffer& operator=(const CommandBuffer&) = delete;

    u32 Capacity() const { return m_capacity; }
    // Whether a payload of `size` bytes can ever be reserved in this ring.
    bool CanEverHold(u32 size) const;

    // Writer side. BeginWrite reserves a record of up to `size` payload bytes
    // and answers false when the ring has no room for it now.
    bool BeginWrite(u32 id, u32 size);
    // Commits the current record with the bytes actually written.
    void EndWrite();
    // Copies `n` bytes at the write cursor; refuses (false, nothing written)
    // more bytes than remain reserved.
    bool Write(const void* bytes, u32 n);
    template <typename T> bool WriteValue(const T& value) { return Write(&value, sizeof(T)); }
    // Advances the write cursor over `n` bytes the caller stored directly.
    bool SkipWrite(u32 n);
    // Moves the write cursor to the next 16-byte address (0 to 15 bytes,
    // counted as written). A producer that aligns reserves 15 extra bytes.
    bool AlignWrite16();
    u8* WriteCursor() const { return m_writeCursor; }
    u32 WriteRemaining() const { return m_writeRemaining; }

    // Reader side. BeginRead makes the oldest record current and answers
    // false when the ring is empty.
    bool BeginRead();
    // Releases the current record, skipping whatever payload was not read.
    void EndRead();
    u32 ReadId() const;
    u32 ReadLength() const;
    // Copies `n` payload bytes; refuses (false, nothing copied) more bytes
    // than remain in the record.
    bool Read(void* destination, u32 n);
    template <typename T> bool ReadValue(T& value) { return Read(&value, sizeof(T)); }
    bool SkipRead(u32 n);
    bool AlignRead16();
    const u8* ReadCursor() const { return m_readCursor; }
    u32 ReadRemaining() const { return m_readRemaining; }

    // True when no committed record waits. Safe on either side.
    bool IsEmpty() const;
    // Reader side: whether a committed record waits, reading the shared write
    // offset only when the private copy says the ring is empty.
    bool HasRecord();
    // Reader side: bytes not taken by committed, unreleased records.
    u32 FreeBytes() const;
    // Reader side: stores the read offset once more, sequentially consistent
    // (see above). EndRead's own store is a plain release.
    void PublishReadOffset();
    // Offsets as last published; for tests and statistics.
    u32 WriteOffset() const { return m_writeOffset.load(std::memory_order_acquire); }
    u32 ReadOffset() const { return m_readOffset.load(std::memory_order_acquire); }

    // The destructor leaves the storage allocated: a consumer that was left
    // running (see BaseThread::StopWithin) may still read it until the
    // process ends.
    void KeepStorageAfterDestruction() { m_keepStorage = true; }

private:
    // What BeginWrite does with a reservation, decided from the offsets alone.
    enum class Placement
    {
        NoRoom,
        AtWriteOffset,
        AfterFillerNoRoom, // the filler is still written and published
        AfterFiller,
    };
    Placement Place(u32 writeOffset, u32 readOffset, u32 size) const;
    static u32 NextRecordOffset(u32 offset, u32 length, u32 capacity);

    // Bytes between the writer's and the reader's fields: some processors
    // fetch cache lines in pairs.
    static constexpr size_t kLineBytes = 128;

    u8* m_storage = nullptr;
    u32 m_capacity = 0;
    u32 m_fillerId = 0;
    bool m_keepStorage = false;

    // Shared offsets, each written by one side and read by the other.
    alignas(kLineBytes) std::atomic<u32> m_writeOffset{0};
    alignas(kLineBytes) std::atomic<u32> m_readOffset{0};

    // Writer part: touched by the producer holding the write only.
    alignas(kLineBytes) u8* m_writeRecord = nullptr;
    u8* m_writeCursor = nullptr;
    u32 m_writeHead = 0; // the write offset this side published last
    u32 m_knownReadOffset = 0;
    u32 m_written = 0;
    u32 m_writeRemaining = 0;

    // Reader part: touched by the consumer only.
    alignas(kLineBytes) u8* m_readRecord = nullptr;
    u8* m_readCursor = nullptr;
    u32 m_readHead = 0; // the read offset this side published last
    u32 m_knownWriteOffset = 0;
    u32 m_readRemaining = 0;
};
