/*
 * Reads a geometry buffer back from the device into a system-memory copy, as a job. The base
 * _DoJob locks the buffer read-only, copies its bytes and unlocks it; the vertex and index classes
 * add just their buffer type and their out-of-memory text. A copy lasts until the job runs again
 * or is destroyed, so a pointer from GetCopy must not be kept past either.
 */
#include "rendercore/device/BufferSerializationJobs.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/device/RenderingDeviceDirectXBase.h"
#include "rendercore/states/DeviceBuffers.h"

#include <cstring>

VornexRendererBufferSerializationJob::VornexRendererBufferSerializationJob(bool taskStreamJob,
                                                                           DeviceGeometryBuffer* buffer,
                                                                           const char* outOfMemoryMessage)
    : VornexRendererResourceAccessJob(taskStreamJob, true, false), m_buffer(buffer),
      m_outOfMemoryMessage(outOfMemoryMessage)
{
}

VornexRendererBufferSerializationJob::~VornexRendererBufferSerializationJob()
{
    // A job still running could be writing m_copy, so it has to finish before the copy is freed.
    Wait();
    MemFree(m_copy);
}

bool VornexRendererBufferSerializationJob::_DoJob()
{
    // A second run replaces the first copy. Clearing the pointer keeps the early returns below
    // from leaving a freed one behind.
    MemFree(m_copy);
    m_copy = nullptr;
    m_size = m_buffer != nullptr ? m_buffer->GetLength() : 0;
    RenderingDeviceDirectXBase* device = RenderJobDevice::GetDevice();
    if (device == nullptr || m_size == 0)
        return true;
    const void* mapped = device->LockBuffer(m_buffer, 0, 0, RenderingDeviceDirectXBase::kLockReadOnly);
    if (mapped == nullptr)
        return true;
    m_copy = static_cast<u8*>(MemAlloc(m_size));
    if (m_copy == nullptr)
        GameConsole::PrintErrorMessage(kChannelEngine, "%s", m_outOfMemoryMessage);
    else
        std::memcpy(m_copy, mapped, m_size);
    // Reached with or without a copy, so a failed allocation still releases the lock.
    device->UnlockBuffer(m_buffer);
    return true;
}

VornexRendererVertexBufferSerializationJob::VornexRendererVertexBufferSerializationJob(
    bool taskStreamJob, DeviceVertexBuffer* buffer)
    : VornexRendererBufferSerializationJob(
          taskStreamJob, buffer, "[VornexRendererVertexBufferSerializationJob::_DoJob] Out of system memory")
{
}

VornexRendererIndexBufferSerializationJob::VornexRendererIndexBufferSerializationJob(
    bool taskStreamJob, DeviceIndexBuffer* buffer)
    : VornexRendererBufferSerializationJob(
          taskStreamJob, buffer, "[VornexRendererIndexBufferSerializationJob::_DoJob] Out of system memory")
{
}
