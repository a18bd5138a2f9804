#pragma once
#include "platform/Types.h"

// A GL buffer that client-memory draws copy their vertices or indices into:
// GL 3.3 core draws only from buffers. Writes are appended; when the next
// write does not fit, the buffer's storage is orphaned (the GPU keeps
// reading the old storage for draws already issued) and writing starts
// again at 0. Appended ranges are never in use by an issued draw, so they
// are written through an unsynchronised mapping and nothing waits for the
// GPU. A write larger than the buffer grows it. The buffer's name never
// changes, so vertex arrays pointing at it stay valid.
//
// Render thread; Write and Destroy need the device's context current.
class GlStreamingBuffer
{
public:
    explicit GlStreamingBuffer(u32 capacity);
    ~GlStreamingBuffer();
    GlStreamingBuffer(const GlStreamingBuffer&) = delete;
    GlStreamingBuffer& operator=(const GlStreamingBuffer&) = delete;

    // Copies `bytes` bytes to an offset that is a multiple of `alignment`
    // (a vertex stride, say, so that the offset is a whole vertex) and
    // answers the offset, or kWriteFailed when GL could not take the data
    // (the draw must then be skipped). Makes the buffer at the first write.
    static constexpr u32 kWriteFailed = ~0u;
    u32 Write(const void* data, u32 bytes, u32 alignment);
    u32 GetBuffer() const { return m_buffer; }
    // Never reused by another buffer (see GlVertexLayout::NewBufferIdentity).
    u64 GetIdentity() const { return m_identity; }
    u32 GetCapacity() const { return m_capacity; }
    // Deletes the buffer; the next write makes a new one.
    void Destroy();

private:
    void Allocate();

    u32 m_capacity;
    u32 m_buffer = 0;
    u64 m_identity = 0;
    u32 m_head = 0;
};
