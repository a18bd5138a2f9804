#pragma once
#include "rendercore/device/VornexRendererResourceAccessJob.h"

// A job that carries loader data to the render thread and creates a device
// object from it there; the poster reads the result after waiting.
//
// Data hand-over: with `takeOwnership` the job keeps the caller's buffer
// itself (no copy; it must come from MemAlloc) and frees it when destroyed;
// otherwise it copies `length` bytes of `data` into a buffer of its own
// (uninitialised when `data` is null). Length 0 gives no buffer.
class VornexRendererResourceCreationJob : public VornexRendererResourceAccessJob
{
public:
    // Creating a resource weighs enough that a frame's slice creates one.
    static constexpr u32 kCreationCost = 1000;

    VornexRendererResourceCreationJob(bool taskStreamJob, void* data, u32 length, bool takeOwnership,
                                      bool deleteWhenDone);
    ~VornexRendererResourceCreationJob() override;

    u32 GetCost() const override { return kCreationCost; }
    const u8* GetData() const { return m_data; }
    u32 GetDataLength() const { return m_dataLength; }

protected:
    u8* m_data = nullptr;
    u32 m_dataLength = 0;
};
