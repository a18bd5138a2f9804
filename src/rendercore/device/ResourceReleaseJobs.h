#pragma once
#include "rendercore/device/VornexRendererResourceAccessJob.h"

class RDRefCountedObject;
class VornexRendererObject;

// Jobs that retire device objects on the render thread.

// Drops one reference of a device state object (a pipeline state); the
// device's purge deletes it once unused.
class VornexRendererPipelineStateReleaseJob final : public VornexRendererResourceAccessJob
{
public:
    static constexpr u32 kCost = 50;

    VornexRendererPipelineStateReleaseJob(RDRefCountedObject* state, bool taskStreamJob,
                                          bool wantsCompletionEvent, bool deleteWhenDone);
    ~VornexRendererPipelineStateReleaseJob() override;

    u32 GetCost() const override { return kCost; }

protected:
    bool _DoJob() override;

private:
    RDRefCountedObject* m_state;
};

// Runs a render-side object's render-thread hook, which releases what the
// object holds and deletes it.
class VornexRendererObjetDeletionJob final : public VornexRendererResourceAccessJob
{
public:
    static constexpr u32 kCost = 200;

    VornexRendererObjetDeletionJob(VornexRendererObject* object, bool taskStreamJob,
                                   bool wantsCompletionEvent, bool deleteWhenDone);
    ~VornexRendererObjetDeletionJob() override;

    u32 GetCost() const override { return kCost; }

protected:
    bool _DoJob() override;

private:
    VornexRendererObject* m_object;
};

// Releases a device shader. The device names its shaders by a handle and
// supplies the function that releases one.
using DeviceShaderRelease = void (*)(u64 shader);

class VornexRendererShaderDeletionJob final : public VornexRendererResourceAccessJob
{
public:
    VornexRendererShaderDeletionJob(DeviceShaderRelease release, u64 shader, bool taskStreamJob,
                                    bool wantsCompletionEvent, bool deleteWhenDone);
    ~VornexRendererShaderDeletionJob() override;

protected:
    bool _DoJob() override;

private:
    DeviceShaderRelease m_release;
    u64 m_shader;
};
