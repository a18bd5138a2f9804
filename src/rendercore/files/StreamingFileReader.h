#pragma once
#include "filesystem/path/LogicalPath.h"
#include "filesystem/stream/FileReader.h"
#include "platform/Types.h"

#include <atomic>

class BaseThread;
class CommandBuffer;

// Reads a long file (a streamed sound, a video) as a byte stream without ever
// making its consumer wait for the disk: a ring buffer is filled in the
// background by the service thread (the resource manager's worker, which
// serialises the engine's file access), while one consumer thread takes bytes
// out of it. The consumer never opens, reads or closes the file itself: the
// open, every refill and the close are call commands posted to the service
// thread.
//
//     StreamingFileReader* reader = new StreamingFileReader(64 * 1024, "music/theme", "ogg", "sounds", true);
//     ...                                  // consumer thread, once per update:
//     if (reader->IsOpened())
//         delivered = reader->Read(buffer, wanted);
//     ...
//     reader->Close();                     // the service thread deletes it
//
// Threads:
// - Construction, IsOpened, IsOpen and Close: any thread.
// - Read and GetRemaining: the one consumer thread.
// - PumpAll: the service thread only; PumpAllIfOnServiceThread from anywhere.
// - SetServiceThread and ClearServiceThread: the service thread's owner (see
//   there).
//
// The consumer owns the read position, the remaining count and the count of
// refills it asked for; the service thread owns the write position, the
// completed refills, the state and the end-of-stream mark. They share no lock:
// each side publishes its fields with release stores and reads the other's
// with acquire loads, so the bytes behind a published write position are
// visible to the consumer, and the bytes before a published read position are
// done with before the producer overwrites them.
class StreamingFileReader
{
public:
    enum State : u32
    {
        kStateOpening = 0,
        // The open failed: missing, empty or unreadable file, a name that
        // does not fit, no service thread. Reads log an error and deliver 0.
        kStateClosed = 1,
        kStateOpen = 2,
    };

    // Bytes the producer always leaves free, so that a full ring never looks
    // empty and producer and consumer never meet.
    static constexpr u32 kReserveBytes = 256;
    // Size of each stored name field, terminator included.
    static constexpr u32 kNameFieldLength = kMaxPathLength;
    // The largest ring a reader asks for; sounds ask for their streaming
    // buffer size (at least 1,024 bytes), videos for 128 KiB.
    static constexpr u32 kMaxRequestedSize = 256u << 20;

    // Any thread. Stores the arguments (null extension or directory as empty
    // text) and posts the open to the service thread. `requestedSize` is the
    // ring's usable size, 1 to kMaxRequestedSize bytes; a quarter of it is
    // the chunk in which routine pumping reads. The file is opened as
    // directory/name.extension through the file system's entry point for
    // names from data: a path that would leave its mount, or a name, extension
    // or directory longer than kNameFieldLength - 1 characters, is refused
    // (state 1, logged). With `loop` the reader reopens the file at its end
    // and keeps delivering it; a looping file smaller than the ring is read
    // into its later passes by the open already.
    StreamingFileReader(u32 requestedSize, const char* name, const char* extension, const char* directory,
                        bool loop);
    StreamingFileReader(const StreamingFileReader&) = delete;
    StreamingFileReader& operator=(const StreamingFileReader&) = delete;

    // Whether the open has run (successfully or not). Consumers poll this
    // before their first Read.
    bool IsOpened() const { return m_state.load(std::memory_order_acquire) != kStateOpening; }
    bool IsOpen() const { return m_state.load(std::memory_order_acquire) == kStateOpen; }

    // Consumer. Bytes the consumer may still read in the current pass of the
    // file. Waits for the open (logging the delay); 0, logged, when the file
    // is not open. When the count has reached 0 on a looping reader it starts
    // again at the file size, so the consumer reads the file again. Once the
    // stream has ended early (a short file read, a failed reopen, the service
    // thread stopping), it never counts more than the ring still holds.
    u32 GetRemaining();

    // Consumer, for looping readers. Skips what is left of the current pass
    // and starts counting the next one, whose start the ring usually holds
    // already: answers its bytes, 0 (nothing skipped beyond the pass) for a
    // reader that does not loop or whose stream has ended. Logged like Read
    // when the file is not open.
    u32 StartNextPass();

    // Consumer. Delivers up to `n` bytes, at most the remaining count, into
    // `buffer`, or skips them when `buffer` is null, and answers how many.
    // Waits (logging the delay) only for the open and when it outruns the
    // producer; fewer bytes than asked within the remaining count mean the
    // stream ended early. Reading 0 bytes answers 0 without waiting for data.
    // 0, logged, when the file is not open.
    u32 Read(void* buffer, u32 n);

    // Any thread, once, after the consumer's last call. Hands the reader to
    // the service thread, which closes the file and deletes it: the reader
    // must not be touched afterwards.
    void Close();

    // Service thread. Tops up every open reader, oldest first: with `force`
    // whatever fits, otherwise only readers with room for more than a
    // quarter of their requested size, so that routine pumping reads in
    // large chunks.
    // Logs an error and does nothing on any other thread.
    static void PumpAll(bool force);
    // PumpAll(false) when the calling thread is the service thread; nothing
    // elsewhere. For the loops of the service thread that may also run on
    // other threads (resource loads, waits for room in a queue).
    static void PumpAllIfOnServiceThread();

    // Registers the thread that serves every reader created from now on. The
    // owner of that thread calls it once the thread runs. Registering another
    // thread first retires the current one as ClearServiceThread does.
    static void SetServiceThread(BaseThread* thread);
    // Retires `thread` when it is the registered service thread; nothing
    // otherwise. Call from its owner before stopping it, or once it has
    // stopped, never from inside its own commands. The readers it still
    // serves are ended where they stand (their consumers get the bytes the
    // ring holds, then the end of the stream) and their files closed;
    // closing them afterwards deletes them on the closing thread. Readers
    // must not be created while their service thread stops.
    static void ClearServiceThread(BaseThread* thread);
    // The registered service thread, or null.
    static BaseThread* GetServiceThread();

private:
    enum CommandKind : u32
    {
        kCommandClose = 0,
        kCommandOpen = 1,
        kCommandRefill = 2,
    };

    // Only Close (or the service thread's close command) deletes a reader.
    ~StreamingFileReader();

    // Any thread: copies `text` into `field`; false when it does not fit.
    static bool CopyName(char (&field)[kNameFieldLength], const char* text);
    // Fails the reader before any command was posted (state 1, logged).
    void FailBeforeOpen(const char* why);
    // Posts one command for this reader; false when the service thread is
    // gone or the command could not be posted.
    bool Post(CommandKind kind);
    bool ServiceThreadGone() const;

    // Service thread.
    static void RunCommand(BaseThread* thread, u32 kind, CommandBuffer& ring);
    static void RetireOnServiceThread(BaseThread* thread, u32 unused, CommandBuffer& ring);
    static void EndAllReaders();
    static bool OnServiceThread();
    void OpenOnService(BaseThread* thread);
    void CloseOnService();
    void Fill(u32 minimum);
    // Copies `bytes` of the file into the ring at the write position (two
    // reads when it wraps), publishing each part that arrived whole. False
    // on a short read.
    bool CopyFromFile(u32 bytes);
    bool ReopenForNextPass();
    // Marks the end of the stream after the bytes delivered so far.
    void EndStream();
    // The same after a short file read, logged.
    void EndStreamEarly();
    void Link();
    void Unlink();

    // Consumer.
    // Waits while the open has not run, logging the delay (naming
    // `delayedFile` when given); false when it never will.
    bool WaitForOpen(const char* delayedFile);
    // Waits for the producer after the ring ran dry; false when no more
    // bytes will come.
    bool WaitForData(u32 readPosition, u32& waits);
    bool RefillOutstanding() const;
    bool RequestRefill();
    // Limits the remaining count to what the ring still holds once the
    // stream has ended.
    void ClampRemainingToStream();
    void LogClosedFile() const;

    u32 FreeSpace(u32 writePosition, u32 readPosition) const;
    u32 Available(u32 writePosition, u32 readPosition) const;

    // Consumer side.
    std::atomic<u32> m_readPosition{0};
    u32 m_remaining = 0; // set by the open before the state is published
    u32 m_requestedRefills = 0;
    u64 m_consumedTotal = 0;

    // Fixed at construction.
    char m_fileName[kNameFieldLength] = {};
    char m_extension[kNameFieldLength] = {};
    char m_directory[kNameFieldLength] = {};
    u32 m_capacity;
    u32 m_refillThreshold;
    bool m_loop;
    // The thread the open was posted to; null when none was.
    BaseThread* m_serviceThread = nullptr;

    // Keeps the two sides' busiest fields off one cache line.
    char m_sidesApart[64] = {};

    // Service side.
    std::atomic<u32> m_state{kStateOpening};
    FileReader m_file;
    u32 m_fileBytesLeft = 0;
    u32 m_fileSize = 0;
    u8* m_ring = nullptr;
    std::atomic<u32> m_writePosition{0};
    std::atomic<u32> m_completedRefills{0};
    std::atomic<bool> m_endOfStream{false};
    // Bytes ever copied into the ring, and their count when the stream
    // ended (published by m_endOfStream).
    u64 m_producedTotal = 0;
    u64 m_endTotal = 0;
    bool m_linked = false;
    StreamingFileReader* m_next = nullptr;
    StreamingFileReader* m_previous = nullptr;
};
