#pragma once
#include "platform/Types.h"

// A vertex or index buffer of the device: a GL buffer of `length` bytes,
// known to vertex arrays by an identity GL never reuses. Index buffers hold
// 16-bit indices. Made by the device's CreateVertexBuffer and
// CreateIndexBuffer, deleted by their owner on the render thread with the
// device's context current (deleting frees the GL buffer).
class DeviceGeometryBuffer
{
public:
    ~DeviceGeometryBuffer();
    DeviceGeometryBuffer(const DeviceGeometryBuffer&) = delete;
    DeviceGeometryBuffer& operator=(const DeviceGeometryBuffer&) = delete;

    u32 GetGlBuffer() const { return m_glBuffer; }
    u64 GetIdentity() const { return m_identity; }
    u32 GetLength() const { return m_length; }
    bool IsDynamic() const { return m_dynamic; }

protected:
    // Makes the GL buffer and uploads `data` (or leaves it undefined when
    // null). A failure leaves GetGlBuffer() 0.
    DeviceGeometryBuffer(const void* data, u32 length, bool dynamic);

private:
    u32 m_glBuffer = 0;
    u64 m_identity = 0;
    u32 m_length;
    bool m_dynamic;
};

class DeviceVertexBuffer : public DeviceGeometryBuffer
{
public:
    DeviceVertexBuffer(const void* data, u32 length, bool dynamic)
        : DeviceGeometryBuffer(data, length, dynamic)
    {
    }
};

class DeviceIndexBuffer : public DeviceGeometryBuffer
{
public:
    DeviceIndexBuffer(const void* data, u32 length, bool dynamic)
        : DeviceGeometryBuffer(data, length, dynamic)
    {
    }
};
