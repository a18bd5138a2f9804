#pragma once
#include "platform/Types.h"

// The two peripheral-lighting kits the engine can drive: the LightFX library
// (loaded at run time) and the Logitech LED client. This platform has
// neither; AbsentDeviceLighting reports them missing, as on a machine
// without them. Main thread only.

// The LightFX entry points the engine calls.
class LightFXLibrary
{
public:
    // LFX_Initialize's answers.
    static constexpr u32 kSuccess = 0;
    static constexpr u32 kNoDevices = 3;
    // LFX_Light's location mask for every location.
    static constexpr u32 kAllLocations = 0x07FFFFFF;

    virtual ~LightFXLibrary() = default;
    virtual u32 Initialize() = 0;
    virtual u32 Release() = 0;
    virtual u32 Reset() = 0;
    virtual u32 Update() = 0;
    // `color`: brightness, red, green, blue bytes from the highest down.
    virtual u32 Light(u32 locationMask, u32 color) = 0;
};

class DeviceLightingBackend
{
public:
    virtual ~DeviceLightingBackend() = default;
    // Loads the LightFX library and looks up its entry points; null when it
    // cannot (always, on this platform).
    virtual LightFXLibrary* LoadLightFX() = 0;
    virtual void FreeLightFX(LightFXLibrary* library) = 0;
    // The Logitech client: each call does nothing without the vendor library.
    virtual bool LogiLedInit() = 0;
    virtual void LogiLedSaveCurrentLighting() = 0;
    // Percentages 0 to 100.
    virtual void LogiLedSetLighting(i32 red, i32 green, i32 blue) = 0;
    virtual void LogiLedRestoreLighting() = 0;
    virtual void LogiLedShutdown() = 0;
};

// Neither kit is present.
class AbsentDeviceLighting final : public DeviceLightingBackend
{
public:
    LightFXLibrary* LoadLightFX() override { return nullptr; }
    void FreeLightFX(LightFXLibrary*) override {}
    bool LogiLedInit() override { return false; }
    void LogiLedSaveCurrentLighting() override {}
    void LogiLedSetLighting(i32, i32, i32) override {}
    void LogiLedRestoreLighting() override {}
    void LogiLedShutdown() override {}
};
