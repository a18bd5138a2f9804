#pragma once
#include "core/thread/BaseThread.h"

#include <atomic>
#include <cstdio>

// The one thread that reads container data ("PhysicalFileReader"). It keeps
// every registered container part open and performs seek-and-read requests
// in the order they are posted. Requests are numbered: a request is done
// once RequestsCompleted() has reached its number.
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

    u32 RequestsIssued() const;
    u32 RequestsCompleted() const;
    // True once request `number` has been carried out.
    bool IsDone(u32 number) const;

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
    void CompleteRequest();
    void CloseAllParts();

    std::atomic<u32> m_requestsIssued{0};
    std::atomic<u32> m_requestsCompleted{0};
    // Touched by the worker alone while it runs, by producers under the
    // producer lock while it does not.
    FILE* m_partFiles[kSlotCount][kMaxParts] = {};
};
