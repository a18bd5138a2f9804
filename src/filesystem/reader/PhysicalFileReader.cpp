#include "filesystem/reader/PhysicalFileReader.h"

#include "core/log/GameConsole.h"
#include "filesystem/path/LogicalPath.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <unistd.h>

namespace
{
// Fixed part of each call payload: the reader's own address.
constexpr u32 kReaderAddressSize = 8;
// How long a reader of the results spins before it sleeps, and how many
// looks it takes between looks at the clock.
constexpr auto kSpinBeforeSleep = std::chrono::microseconds(20);
constexpr u32 kSpinChecks = 64;
// Read payload: slot, part, path length, offset, destination, count, result.
constexpr u32 kReadFixedSize = 4 + 4 + 4 + 4 + 8 + 4 + 8;
constexpr u32 kRegisterFixedSize = 4 + 4 + 4;

u32 PathLength(const char* path)
{
    const size_t length = path ? std::strlen(path) : 0;
    return length < kMaxPathLength ? static_cast<u32>(length) : kMaxPathLength - 1;
}

template <typename T> void WritePointer(CommandBuffer& ring, T* pointer)
{
    const u64 address = reinterpret_cast<uintptr_t>(pointer);
    ring.WriteValue(address);
}

template <typename T> T* ReadPointer(CommandBuffer& ring)
{
    u64 address = 0;
    ring.ReadValue(address);
    return reinterpret_cast<T*>(static_cast<uintptr_t>(address));
}

// Reads a path of `length` characters and its zero byte from the ring.
void ReadPath(CommandBuffer& ring, u32 length, char* path)
{
    const u32 kept = length < kMaxPathLength ? length : kMaxPathLength - 1;
    ring.Read(path, kept);
    ring.SkipRead(length - kept);
    path[kept] = '\0';
    ring.SkipRead(1);
}
} // namespace

PhysicalFileReader& PhysicalFileReader::Get()
{
    static PhysicalFileReader reader;
    return reader;
}

PhysicalFileReader::PhysicalFileReader() : BaseThread("PhysicalFileReader", kRingCapacity, true, -1, 0x400000)
{
}

PhysicalFileReader::~PhysicalFileReader()
{
    // Bounded: the exit handlers destroy the reader without anyone having
    // stopped it. A reader left running keeps its files.
    if (StopWithin(kDestructorStopMilliseconds))
        CloseAllParts();
}

void PhysicalFileReader::CloseAllParts()
{
    std::unique_lock lock(m_partFilesLock);
    for (auto& slot : m_partFiles)
    {
        for (FILE*& file : slot)
        {
            if (file)
                std::fclose(file);
            file = nullptr;
        }
    }
}

u32 PhysicalFileReader::RequestsIssued() const
{
    return m_requestsIssued.load(std::memory_order_acquire);
}

// Acquire: pairs with CompleteRequest, so a caller that sees its request done
// also sees the bytes and the count the read stored.
u32 PhysicalFileReader::RequestsCompleted() const
{
    return m_requestsCompleted.load(std::memory_order_acquire);
}

bool PhysicalFileReader::CanReadDirect() const
{
    // Done first: a registration counted done was counted posted before it.
    const u32 done = m_registrationsDone.load(std::memory_order_acquire);
    return done == m_registrationsPosted.load(std::memory_order_acquire);
}

u32 PhysicalFileReader::DirectReadsCompleted() const
{
    return m_directReadsCompleted.load(std::memory_order_acquire);
}

bool PhysicalFileReader::IsDone(u32 number) const
{
    // Wrap-safe: request numbers are compared as a distance.
    return static_cast<i32>(RequestsCompleted() - number) >= 0;
}

// The completed count and the waiters' count are both sequentially
// consistent: either the worker sees a waiter that has registered and wakes
// it, or the waiter, registering later, sees the new count before it sleeps.
void PhysicalFileReader::WaitUntilDone(u32 number)
{
    // A small read completes within microseconds of being picked up: a
    // short spin saves the sleep and the wake-up, two system calls that cost
    // more than the read itself.
    const auto spinEnd = std::chrono::steady_clock::now() + kSpinBeforeSleep;
    do
    {
        for (u32 i = 0; i < kSpinChecks; ++i)
        {
            if (IsDone(number))
                return;
            platform::CpuRelax();
        }
    } while (std::chrono::steady_clock::now() < spinEnd);
    std::unique_lock lock(m_doneMutex);
    m_waiters.fetch_add(1, std::memory_order_seq_cst);
    m_doneCondition.wait(
        lock,
        [&] { return static_cast<i32>(m_requestsCompleted.load(std::memory_order_seq_cst) - number) >= 0; });
    m_waiters.fetch_sub(1, std::memory_order_relaxed);
}

void PhysicalFileReader::CompleteRequest()
{
    m_requestsCompleted.fetch_add(1, std::memory_order_seq_cst);
    if (m_waiters.load(std::memory_order_seq_cst) != 0)
    {
        // Taking the lock orders this wake-up after any waiter's last check.
        {
            std::lock_guard lock(m_doneMutex);
        }
        m_doneCondition.notify_all();
    }
}

void PhysicalFileReader::RegisterPartFile(u32 slot, u32 part, const char* path)
{
    const u32 length = PathLength(path);
    ScopedLock lock(ProducerLock());
    if (!IsRunning())
    {
        char copy[kMaxPathLength] = {};
        if (length)
            std::memcpy(copy, path, length);
        OpenPart(slot, part, copy);
        return;
    }
    if (!BeginCall(&PhysicalFileReader::RunCall, kRegisterPart,
                   kReaderAddressSize + kRegisterFixedSize + length + 1))
        return;
    // Counted before the commit, so the worker's count never runs ahead.
    m_registrationsPosted.fetch_add(1, std::memory_order_relaxed);
    CommandBuffer& ring = Ring();
    WritePointer(ring, this);
    ring.WriteValue(slot);
    ring.WriteValue(part);
    ring.WriteValue(length);
    ring.Write(path ? path : "", length);
    ring.WriteValue(u8{0});
    EndCommand();
}

u32 PhysicalFileReader::ReadAsync(u32 slot, u32 part, const char* path, u32 offset, void* destination,
                                  u32 count, std::atomic<u32>* delivered)
{
    const u32 length = slot == kSlotByPath ? PathLength(path) : 0;
    ScopedLock lock(ProducerLock());
    // Producers number their requests under the producer lock.
    const u32 number = m_requestsIssued.load(std::memory_order_relaxed) + 1;
    m_requestsIssued.store(number, std::memory_order_release);
    if (!IsRunning())
    {
        char copy[kMaxPathLength] = {};
        if (length)
            std::memcpy(copy, path, length);
        PerformRead(slot, part, copy, offset, destination, count, delivered);
        return number;
    }
    if (!BeginCall(&PhysicalFileReader::RunCall, kRead, kReaderAddressSize + kReadFixedSize + length + 1))
    {
        // Cannot happen for this payload size; keep the numbering consistent.
        PerformRead(slot, part, nullptr, offset, nullptr, 0, delivered);
        return number;
    }
    CommandBuffer& ring = Ring();
    WritePointer(ring, this);
    ring.WriteValue(slot);
    ring.WriteValue(part);
    ring.WriteValue(length);
    ring.WriteValue(offset);
    WritePointer(ring, destination);
    ring.WriteValue(count);
    WritePointer(ring, delivered);
    ring.Write(path ? path : "", length);
    ring.WriteValue(u8{0});
    EndCommand();
    return number;
}

void PhysicalFileReader::RunCall(BaseThread*, u32 value, CommandBuffer& ring)
{
    PhysicalFileReader* reader = ReadPointer<PhysicalFileReader>(ring);
    if (reader)
        reader->HandleCall(value, ring);
}

void PhysicalFileReader::HandleCall(u32 subOperation, CommandBuffer& ring)
{
    u32 slot = 0, part = 0, length = 0;
    ring.ReadValue(slot);
    ring.ReadValue(part);
    ring.ReadValue(length);
    char path[kMaxPathLength];
    if (subOperation == kRegisterPart)
    {
        ReadPath(ring, length, path);
        OpenPart(slot, part, path);
        m_registrationsDone.fetch_add(1, std::memory_order_release);
    }
    else if (subOperation == kRead)
    {
        u32 offset = 0, count = 0;
        ring.ReadValue(offset);
        void* destination = ReadPointer<void>(ring);
        ring.ReadValue(count);
        std::atomic<u32>* delivered = ReadPointer<std::atomic<u32>>(ring);
        ReadPath(ring, length, path);
        PerformRead(slot, part, path, offset, destination, count, delivered);
    }
}

void PhysicalFileReader::OpenPart(u32 slot, u32 part, const char* path)
{
    if (slot >= kSlotCount || part >= kMaxParts)
        return;
    bool opened = false;
    {
        std::unique_lock lock(m_partFilesLock);
        // A slot and part are registered again only after the mounts were
        // dropped and rebuilt: the new registration names the file to read now.
        if (m_partFiles[slot][part])
            std::fclose(m_partFiles[slot][part]);
        m_partFiles[slot][part] = std::fopen(path, "rb");
        opened = m_partFiles[slot][part] != nullptr;
    }
    if (!opened)
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to open container part: %s", path);
}

void PhysicalFileReader::PerformRead(u32 slot, u32 part, const char* path, u32 offset, void* destination,
                                     u32 count, std::atomic<u32>* delivered)
{
    const u32 read = ReadPart(slot, part, path, offset, destination, count);
    if (delivered)
        delivered->store(read, std::memory_order_relaxed);
    CompleteRequest();
}

u32 PhysicalFileReader::ReadDirect(u32 slot, u32 part, const char* path, u32 offset, void* destination,
                                   u32 count)
{
    u32 read = 0;
    {
        std::shared_lock lock(m_partFilesLock);
        read = ReadPart(slot, part, path, offset, destination, count);
    }
    m_directReadsCompleted.fetch_add(1, std::memory_order_release);
    return read;
}

u32 PhysicalFileReader::ReadPart(u32 slot, u32 part, const char* path, u32 offset, void* destination,
                                 u32 count)
{
    FILE* file = nullptr;
    if (slot == kSlotByPath)
        file = path && path[0] ? std::fopen(path, "rb") : nullptr;
    else if (slot < kSlotCount && part < kMaxParts)
        file = m_partFiles[slot][part];

    // One positioned read: no seek, and no stdio buffer to invalidate.
    size_t read = 0;
    if (file && destination && count && offset < 0x80000000u)
    {
        const int descriptor = fileno(file);
        while (read < count)
        {
            const ssize_t got = pread(descriptor, static_cast<u8*>(destination) + read, count - read,
                                      static_cast<off_t>(offset) + static_cast<off_t>(read));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            read += static_cast<size_t>(got);
        }
    }
    if (slot == kSlotByPath && file)
        std::fclose(file);
    return static_cast<u32>(read);
}
