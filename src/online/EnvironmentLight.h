#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

class DeviceLightingBackend;
class LightFXLibrary;

// The LightFX colour word of a colour (x red, y green, z blue, w brightness,
// each expected in 0 to 1; not clamped): trunc(255 w) << 24 | trunc(255 x)
// << 16 | trunc(255 y) << 8 | trunc(255 z).
u32 PackLightFXColor(const Vector& color);

struct LedPercentages
{
    i32 red;
    i32 green;
    i32 blue;
};

// The Logitech percentages of a colour. Beside a ready LightFX device, red
// and green reach 100 at half intensity (trunc(200 x), 100 from 0.5 up) and
// blue is trunc(100 z); otherwise each is floor(100 component).
LedPercentages ComputeLedPercentages(const Vector& color, bool lightFXReady);

// Tints peripheral lighting with one ambient colour: the "InitEnvLight",
// "SetEnvLight" and "DeinitEnvLight" functions of the script class "Game".
// Main thread only.
class EnvironmentLight
{
public:
    enum State : u32
    {
        kNotInitialised = 0,
        kLightFXReady = 1,
        // Initialisation was tried without a usable LightFX device. Later
        // InitEnvLight calls do nothing at all.
        kTried = 2,
    };

    explicit EnvironmentLight(DeviceLightingBackend& backend) : m_backend(backend) {}
    ~EnvironmentLight();
    EnvironmentLight(const EnvironmentLight&) = delete;
    EnvironmentLight& operator=(const EnvironmentLight&) = delete;

    // The process-wide object, on the backend of this platform (no kits).
    static EnvironmentLight& Get();

    void InitEnvLight();
    void SetEnvLight(const Vector& color);
    void DeinitEnvLight();

    State GetState() const { return m_state; }

private:
    // Loads and starts LightFX, then the Logitech client; only from state 0.
    void Initialise();

    DeviceLightingBackend& m_backend;
    State m_state = kNotInitialised;
    LightFXLibrary* m_lightFX = nullptr;
};
