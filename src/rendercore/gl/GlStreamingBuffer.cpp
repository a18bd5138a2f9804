/*
 * Hands out ranges of one GL buffer in rising order and starts again at 0 on fresh storage when a
 * write does not fit. Write makes the buffer on demand, and both its paths leave the buffer bound
 * to the copy-write target before mapping it.
 */
#include "rendercore/gl/GlStreamingBuffer.h"

#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlVertexLayout.h"

#include <cstring>

// A capacity of 0 would stay 0 under the doubling in Write, and that loop would not end.
GlStreamingBuffer::GlStreamingBuffer(u32 capacity) : m_capacity(capacity != 0 ? capacity : 1) {}

GlStreamingBuffer::~GlStreamingBuffer()
{
    Destroy();
}

void GlStreamingBuffer::Allocate()
{
    // Uploads go through the copy-write target, which no vertex array
    // records (binding an index buffer would change the bound one's).
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_buffer);
    glBufferData(GL_COPY_WRITE_BUFFER, m_capacity, nullptr, GL_STREAM_DRAW);
    m_head = 0;
}

u32 GlStreamingBuffer::Write(const void* data, u32 bytes, u32 alignment)
{
    if (alignment == 0)
        alignment = 1;
    if (m_buffer == 0)
    {
        glGenBuffers(1, &m_buffer);
        // GL may hand out a deleted buffer's name again, so each newly made buffer gets a new
        // identity for vertex layouts to compare.
        m_identity = GlVertexLayout::NewBufferIdentity();
        Allocate();
    }
    // Rounds up by division, so the alignment need not be a power of two: head 100 with a stride
    // of 12 gives 111 / 12 = 9, offset 108. The 64-bit sum cannot wrap in the test below.
    u64 offset = (static_cast<u64>(m_head) + alignment - 1) / alignment * alignment;
    if (offset + bytes > m_capacity)
    {
        // Capacity 1000 and a write of 3000 give 2000, then 4000. Doubling stops at 2^31 or above,
        // since one more would overflow 32 bits.
        while (bytes > m_capacity && m_capacity < 0x80000000u)
            m_capacity *= 2;
        Allocate();
        offset = 0;
        if (bytes > m_capacity)
            return kWriteFailed;
    }
    else
    {
        glBindBuffer(GL_COPY_WRITE_BUFFER, m_buffer);
    }
    // GL rejects mapping an empty range, so an empty write just answers its aligned offset.
    if (bytes != 0)
    {
        void* target =
            glMapBufferRange(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(offset), bytes,
                             GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
        if (target == nullptr)
            return kWriteFailed;
        std::memcpy(target, data, bytes);
        glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    }
    m_head = static_cast<u32>(offset + bytes);
    return static_cast<u32>(offset);
}

void GlStreamingBuffer::Destroy()
{
    if (m_buffer != 0)
    {
        glDeleteBuffers(1, &m_buffer);
        m_buffer = 0;
    }
    m_head = 0;
}
