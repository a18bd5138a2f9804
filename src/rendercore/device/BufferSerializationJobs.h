#pragma once
#include "rendercore/device/VornexRendererResourceAccessJob.h"

class DeviceGeometryBuffer;
class DeviceIndexBuffer;
class DeviceVertexBuffer;

// Copies a vertex or index buffer back into system memory (for writing mesh
// data). The poster reads the copy and its length after Wait; the job frees
// the copy when destroyed. An empty buffer, one that cannot be read or a
// copy that cannot be allocated leaves no copy; the job still completes.
class VornexRendererBufferSerializationJob : public VornexRendererResourceAccessJob
{
public:
    ~VornexRendererBufferSerializationJob() override;

    const u8* GetCopy() const { return m_copy; }
    u32 GetCopyLength() const { return m_copy != nullptr ? m_size : 0; }

protected:
    VornexRendererBufferSerializationJob(bool taskStreamJob, DeviceGeometryBuffer* buffer,
                                         const char* outOfMemoryMessage);
    bool _DoJob() override;

private:
    u8* m_copy = nullptr;
    DeviceGeometryBuffer* m_buffer;
    u32 m_size = 0;
    const char* m_outOfMemoryMessage;
};

class VornexRendererVertexBufferSerializationJob : public VornexRendererBufferSerializationJob
{
public:
    VornexRendererVertexBufferSerializationJob(bool taskStreamJob, DeviceVertexBuffer* buffer);
};

class VornexRendererIndexBufferSerializationJob : public VornexRendererBufferSerializationJob
{
public:
    VornexRendererIndexBufferSerializationJob(bool taskStreamJob, DeviceIndexBuffer* buffer);
};
