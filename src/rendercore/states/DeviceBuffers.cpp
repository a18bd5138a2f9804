/*
 * Generates, fills and deletes the one GL buffer behind each geometry buffer, with name 0 standing
 * for failure throughout.
 */
#include "rendercore/states/DeviceBuffers.h"

#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlVertexLayout.h"

DeviceGeometryBuffer::DeviceGeometryBuffer(const void* data, u32 length, bool dynamic)
    : m_length(length), m_dynamic(dynamic)
{
    glGenBuffers(1, &m_glBuffer);
    if (m_glBuffer == 0)
        return;
    m_identity = GlVertexLayout::NewBufferIdentity();
    // Uploads go through the copy-write target, which no vertex array
    // records.
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_glBuffer);
    // Errors left by earlier GL calls are drained first, so the check after glBufferData reports
    // that upload alone, such as running out of memory.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    glBufferData(GL_COPY_WRITE_BUFFER, length, data, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    if (glGetError() != GL_NO_ERROR)
    {
        glDeleteBuffers(1, &m_glBuffer);
        m_glBuffer = 0;
    }
}

DeviceGeometryBuffer::~DeviceGeometryBuffer()
{
    if (m_glBuffer != 0)
        glDeleteBuffers(1, &m_glBuffer);
}
