#include "rendercore/device/VornexRendererResourceCreationJob.h"

#include "core/memory/Memory.h"

#include <cstring>

VornexRendererResourceCreationJob::VornexRendererResourceCreationJob(bool taskStreamJob, void* data,
                                                                     u32 length, bool takeOwnership,
                                                                     bool deleteWhenDone)
    : VornexRendererResourceAccessJob(taskStreamJob, true, deleteWhenDone)
{
    if (takeOwnership)
    {
        m_data = static_cast<u8*>(data);
        m_dataLength = data != nullptr ? length : 0;
        return;
    }
    if (length == 0)
        return;
    m_data = static_cast<u8*>(MemAlloc(length));
    if (m_data == nullptr)
        return;
    m_dataLength = length;
    if (data != nullptr)
        std::memcpy(m_data, data, length);
}

VornexRendererResourceCreationJob::~VornexRendererResourceCreationJob()
{
    // The render thread must be done with the data before it goes.
    if (!IsDeleteWhenDone())
        Wait();
    MemFree(m_data);
}
