#pragma once
#include "core/thread/BaseThread.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <shared_mutex>

// The one thread that reads container data ("PhysicalFileReader"). It keeps
// every registered container part open and performs seek-and-read requests
// in the order they are posted. Requests are numbered: a request is done
// once RequestsCompleted() has reached its number. A consumer with nothing
// queued may instead read straight into its own memory on its own thread
// (ReadDirect), past the queue.
//
// Producers (any thread; the producer lock orders them): RegisterPartFile,
// ReadAsync. While the thread is not running (before Start, after Stop) both
// are carried out at once on the caller, so a wait on a request always ends.
// Stop only when no container stream is alive.
class PhysicalFileReader final : public BaseThread
{
public:
    static constexpr u32 kSlotCount = 12;
    // Requests for this slot open their file by path, read and close it.
    static constexpr u32 kSlotByPath = 12;
    static constexpr u32 kMaxParts = 130;
    static constexpr u32 kRingCapacity = 65536;

    // The process-wide reader, built on first use.
    static PhysicalFileReader& Get();

    PhysicalFileReader();
    ~PhysicalFileReader() override;

    // Opens `path` (a host path) as part `part` of reader slot `slot`,
    // replacing whatever file that entry held.
    void RegisterPartFile(u32 slot, u32 part, const char* path);
    // Reads `count` bytes at `offset` of the part into `destination`, which
    // must stay valid until the request is done. The number of bytes actually
    // read is stored in `delivered` before the request counts as done (0 when
    // the part is not open). `path` serves slot-12 requests and may be null
    // otherwise. Returns the request number.
    u32 ReadAsync(u32 slot, u32 part, const char* path, u32 offset, void* destination, u32 count,
                  std::atomic<u32>* delivered);

    // Reads `count` bytes at `offset` of the part into `destination` at once,
    // on the calling thread, and answers how many were read (0 when the part
    // is not open). For a consumer whose own earlier requests are all done:
    // the read is not ordered after anything still queued. Any thread.
    u32 ReadDirect(u32 slot, u32 part, const char* path, u32 offset, void* destination, u32 count);
    // False while a part registration is still queued: until the worker has
    // opened it, a direct read could miss the file or find the one it
    // replaces, where a queued read would find it. Read through the queue then.
    bool CanReadDirect() const;

    u32 RequestsIssued() const;
    u32 RequestsCompleted() const;
    // Reads carried out by ReadDirect; each counts once done, whatever it
    // delivered, as a completed request does.
    u32 DirectReadsCompleted() const;
    // True once request `number` has been carried out.
    bool IsDone(u32 number) const;
    // Blocks until request `number` has been carried out. Sleeps rather than
    // polls: the worker wakes the waiters as it completes requests.
    void WaitUntilDone(u32 number);

private:
    enum SubOperation : u32
    {
        kRegisterPart = 0,
        kRead = 1,
    };

    static void RunCall(BaseThread* thread, u32 value, CommandBuffer& ring);
    void HandleCall(u32 subOperation, CommandBuffer& ring);
    void OpenPart(u32 slot, u32 part, const char* path);
    void PerformRead(u32 slot, u32 part, const char* path, u32 offset, void* destination, u32 count,
                     std::atomic<u32>* delivered);
    // The read itself, for the worker and for ReadDirect: answers the bytes read.
    u32 ReadPart(u32 slot, u32 part, const char* path, u32 offset, void* destination, u32 count);
    void CompleteRequest();
    void CloseAllParts();

    std::atomic<u32> m_requestsIssued{0};
    std::atomic<u32> m_requestsCompleted{0};
    std::atomic<u32> m_directReadsCompleted{0};
    // Registrations posted to the worker (under the producer lock) and
    // carried out by it.
    std::atomic<u32> m_registrationsPosted{0};
    std::atomic<u32> m_registrationsDone{0};
    // Threads blocked in WaitUntilDone; the worker takes m_doneMutex to wake
    // them only while there are any.
    std::atomic<u32> m_waiters{0};
    std::mutex m_doneMutex;
    std::condition_variable m_doneCondition;
    // Changed by the worker alone while it runs, by producers under the
    // producer lock while it does not, and then always under the exclusive
    // m_partFilesLock; ReadDirect reads it under the shared lock, so a file
    // is never closed under a direct read.
    FILE* m_partFiles[kSlotCount][kMaxParts] = {};
    std::shared_mutex m_partFilesLock;
};
