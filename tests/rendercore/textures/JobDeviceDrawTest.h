#pragma once
// The headless device set as the creation jobs' device, for tests that run
// jobs on it and read back what they made.
#include "../device/DeviceDrawSupport.h"
#include "core/memory/Memory.h"
#include "rendercore/device/RenderJobDevice.h"

#include <cstring>
#include <vector>

namespace drawtest
{
class JobDeviceDrawTest : public DeviceDrawTest
{
protected:
    void SetUp() override
    {
        DeviceDrawTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            RenderJobDevice::SetDevice(&m_device);
    }
    void TearDown() override
    {
        RenderJobDevice::SetDevice(nullptr);
        DeviceDrawTest::TearDown();
    }
};

// A copy in engine memory, as loaders hand their data to jobs that take it
// over.
inline u8* CopyToEngineMemory(const std::vector<u8>& bytes)
{
    u8* block = static_cast<u8*>(MemAlloc(bytes.size()));
    std::memcpy(block, bytes.data(), bytes.size());
    return block;
}
} // namespace drawtest
