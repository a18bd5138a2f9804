#pragma once
#include "platform/Thread.h"
#include "platform/Types.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/PresentParameters.h"

// How the device learns whether it is lost, and how its reset loop waits.
// The device asks it before and during every reset and after every present
// through its own window, and never decides "lost" by itself; tests put in a
// source that reports a lost device and records the waits instead of
// sleeping. Render thread only.
class DeviceStatusSource
{
public:
    virtual ~DeviceStatusSource() = default;

    // The device's state before a reset attempt: d3d::kResultOk or one of
    // the d3d:: errors (kErrorDeviceLost, kErrorDeviceNotReset, ...). Only
    // logged.
    virtual u32 TestCooperativeLevel() = 0;
    // Whether the present parameters can be applied now: d3d::kResultOk,
    // d3d::kErrorDeviceLost (the device waits 50 ms and tries again), or
    // another d3d:: error, which ends the reset with the parameters logged.
    virtual u32 Reset(const PresentParameters& parameters) = 0;
    // What a present through the device's own window met: d3d::kResultOk,
    // or d3d::kErrorDeviceLost, which makes the present answer false.
    virtual u32 Present() = 0;
    // The reset loop's wait between two attempts.
    virtual void Sleep(u32 milliseconds) = 0;
};

// The real source. An OpenGL context is never lost: every answer is OK, and
// the waits sleep.
class OpenGlDeviceStatus final : public DeviceStatusSource
{
public:
    u32 TestCooperativeLevel() override { return d3d::kResultOk; }
    u32 Reset(const PresentParameters&) override { return d3d::kResultOk; }
    u32 Present() override { return d3d::kResultOk; }
    void Sleep(u32 milliseconds) override { platform::SleepMilliseconds(milliseconds); }
};
