/*
 * Keeps shader constants in CPU memory and passes changes on to a GL uniform buffer as one
 * half-open span of registers, m_dirtyBegin up to but not including m_dirtyEnd. Write copies data
 * and widens the span, Upload sends the span and empties it, and Destroy marks the whole file as
 * changed again. The buffer is first made in Upload, so constructing and writing make no GL call.
 */
#include "rendercore/gl/GlRegisterFile.h"

#include "rendercore/gl/GlCore.h"

#include <cstring>
#include <new>

namespace
{
constexpr u32 kRegisterFileBytesPerRegister = 16;
}

GlRegisterFile::GlRegisterFile(u32 registerCount, u32 binding)
    : m_registerCount(registerCount), m_binding(binding)
{
    // The trailing parentheses zero every register. A failed allocation sets the count to 0, which
    // turns Write and Upload into no-ops.
    m_values = new (std::nothrow) float[static_cast<size_t>(registerCount) * 4]();
    if (m_values == nullptr)
        m_registerCount = 0;
    m_dirtyEnd = m_registerCount;
}

GlRegisterFile::~GlRegisterFile()
{
    Destroy();
    delete[] m_values;
}

void GlRegisterFile::MarkDirty(u32 begin, u32 end)
{
    // An empty span is replaced, not widened: after an upload it is 0 to 0, and widening that by
    // register 200 would send 201 registers instead of one.
    if (m_dirtyEnd <= m_dirtyBegin)
    {
        m_dirtyBegin = begin;
        m_dirtyEnd = end;
        return;
    }
    if (begin < m_dirtyBegin)
        m_dirtyBegin = begin;
    if (end > m_dirtyEnd)
        m_dirtyEnd = end;
}

u32 GlRegisterFile::Write(u32 startRegister, const void* data, u32 bytes)
{
    if (data == nullptr || bytes == 0 || startRegister >= m_registerCount)
        return 0;
    const u64 room = static_cast<u64>(m_registerCount - startRegister) * kRegisterFileBytesPerRegister;
    const u32 copied = bytes < room ? bytes : static_cast<u32>(room);
    std::memcpy(reinterpret_cast<u8*>(m_values) +
                    static_cast<size_t>(startRegister) * kRegisterFileBytesPerRegister,
                data, copied);
    // Rounds up, so 20 bytes count as two registers, the second changed only in its first float.
    const u32 registers = (copied + kRegisterFileBytesPerRegister - 1) / kRegisterFileBytesPerRegister;
    MarkDirty(startRegister, startRegister + registers);
    return registers;
}

void GlRegisterFile::Upload()
{
    if (m_buffer == 0)
    {
        if (m_registerCount == 0)
            return;
        glGenBuffers(1, &m_buffer);
        glBindBuffer(GL_UNIFORM_BUFFER, m_buffer);
        glBufferData(GL_UNIFORM_BUFFER,
                     static_cast<GLsizeiptr>(m_registerCount) * kRegisterFileBytesPerRegister, m_values,
                     GL_DYNAMIC_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, m_binding, m_buffer);
        // The new buffer was filled from the whole CPU copy, so nothing is left to send.
        m_dirtyBegin = m_dirtyEnd = 0;
        return;
    }
    if (!IsDirty())
        return;
    glBindBuffer(GL_UNIFORM_BUFFER, m_buffer);
    glBufferSubData(GL_UNIFORM_BUFFER, static_cast<GLintptr>(m_dirtyBegin) * kRegisterFileBytesPerRegister,
                    static_cast<GLsizeiptr>(m_dirtyEnd - m_dirtyBegin) * kRegisterFileBytesPerRegister,
                    m_values + static_cast<size_t>(m_dirtyBegin) * 4);
    m_dirtyBegin = m_dirtyEnd = 0;
}

void GlRegisterFile::Destroy()
{
    if (m_buffer != 0)
    {
        glDeleteBuffers(1, &m_buffer);
        m_buffer = 0;
    }
    m_dirtyBegin = 0;
    m_dirtyEnd = m_registerCount;
}
