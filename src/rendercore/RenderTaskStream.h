#pragma once
#include "platform/Types.h"

#include <cstring>

// A deferred call (render task 39) starts with the handler's address (8
// bytes) and a u32 sub-command; the handler reads the rest. These are the
// bytes before the handler's own data.
inline constexpr u32 kDeferredCallHeaderBytes = 12;

// Reads one task's payload, little endian, fields back to back. Reading past
// the end yields zeros and marks the reader overrun.
class RenderTaskReader
{
public:
    RenderTaskReader(const u8* data, u32 size) : m_data(data), m_size(size) {}

    bool Read(void* out, u32 bytes)
    {
        if (bytes > m_size - m_offset)
        {
            std::memset(out, 0, bytes);
            m_offset = m_size;
            m_overrun = true;
            return false;
        }
        std::memcpy(out, m_data + m_offset, bytes);
        m_offset += bytes;
        return true;
    }
    template <typename T> T Read()
    {
        T value{};
        Read(&value, sizeof(T));
        return value;
    }
    template <typename T> T* ReadPointer()
    {
        u64 bits = 0;
        Read(&bits, sizeof(bits));
        return reinterpret_cast<T*>(static_cast<uintptr_t>(bits));
    }
    // Steps over `bytes` as Read does, without copying them.
    bool Skip(u32 bytes)
    {
        if (bytes > m_size - m_offset)
        {
            m_offset = m_size;
            m_overrun = true;
            return false;
        }
        m_offset += bytes;
        return true;
    }
    // Where the next byte is read from: payloads that align data to
    // addresses (the bone arrays of mesh debug views) find their padding
    // from it, and may read aligned data in place.
    const u8* GetCursor() const { return m_data + m_offset; }
    u32 GetOffset() const { return m_offset; }
    u32 GetRemaining() const { return m_size - m_offset; }
    bool IsOverrun() const { return m_overrun; }

private:
    const u8* m_data;
    u32 m_size;
    u32 m_offset = 0;
    bool m_overrun = false;
};

// Writes one task's payload at the cursor BeginTask returned.
class RenderTaskWriter
{
public:
    // What WritePointer writes: every pointer travels as 64 bits.
    static constexpr u32 kPointerBytes = 8;
    // What one Vector (four floats) takes in a payload.
    static constexpr u32 kVectorBytes = 16;

    explicit RenderTaskWriter(u8* cursor) : m_cursor(cursor) {}
    void Write(const void* data, u32 bytes)
    {
        std::memcpy(m_cursor, data, bytes);
        m_cursor += bytes;
    }
    template <typename T> void Write(const T& value) { Write(&value, sizeof(T)); }
    void WritePointer(const void* pointer)
    {
        const u64 bits = static_cast<u64>(reinterpret_cast<uintptr_t>(pointer));
        static_assert(sizeof(bits) == kPointerBytes);
        Write(&bits, sizeof(bits));
    }

private:
    u8* m_cursor;
};

// The routine a deferred call names: runs on the render thread with the
// sub-command and a reader positioned after it.
using RenderDeferredHandler = void (*)(u32 subCommand, RenderTaskReader& reader);

// The render task stream: the main thread writes tasks into the open block
// of the render thread (GetRenderThread()), which runs them in posting order.
// These are the entry points the drawing code and the scene use.
namespace RenderTaskStream
{
// Main thread. Reserves a task of `payloadBytes` and returns the cursor to
// write exactly that many bytes through; valid until the next BeginTask or
// FlushTasks. Before the render thread starts, what is written is dropped.
u8* BeginTask(u32 taskId, u32 payloadBytes);
// Begins a deferred call to `handler` with `subCommand` and `dataBytes` more
// bytes, which the caller writes through the returned writer.
RenderTaskWriter BeginDeferredCall(RenderDeferredHandler handler, u32 subCommand, u32 dataBytes);
// Hands the open block to the render thread; with `wait`, returns once every
// task posted so far has run and the resource queue is drained.
void FlushTasks(bool wait);

// Starts and stops the render thread's task stream (the renderer object does
// this for the program; tests and tools may too). Stop runs every pending
// task first. Main thread.
void StartThread();
void StopThread();
bool HasThread();
// True on the render thread.
bool IsRenderThread();

// Tasks run, not counting the ones that close blocks (so a flush adds
// nothing), and tasks whose handler read a different number of bytes than
// the task carried.
u64 GetExecutedTaskCount();
u64 GetMisreadTaskCount();
// Main thread: the payload size of the task begun last.
u32 GetLastTaskPayloadBytes();
} // namespace RenderTaskStream
