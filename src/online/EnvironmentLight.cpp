/*
 * Drives two lighting kits from one colour through a backend, with m_state deciding whether
 * LightFX takes part. InitEnvLight loads and starts the kits, SetEnvLight sends the colour to
 * both, and DeinitEnvLight shuts them down. m_lightFX is non-null after initialisation only in
 * kLightFXReady, so the state check also guards the pointer.
 */
#include "online/EnvironmentLight.h"

#include "core/log/GameConsole.h"
#include "online/DeviceLighting.h"

#include <cmath>

namespace
{
// Truncation towards zero, as the colour bytes and percentages are formed.
i32 Truncate(float value)
{
    return static_cast<i32>(value);
}
} // namespace

u32 PackLightFXColor(const Vector& color)
{
    // Colour (1, 0.5, 0) with brightness 1 gives bytes 255, 255, 127, 0, packed as 0xFFFF7F00.
    // Components must stay within 0 to 1, since a larger one would spill into the byte above it.
    const u32 brightness = static_cast<u32>(Truncate(255.0f * color.w));
    const u32 red = static_cast<u32>(Truncate(255.0f * color.x));
    const u32 green = static_cast<u32>(Truncate(255.0f * color.y));
    const u32 blue = static_cast<u32>(Truncate(255.0f * color.z));
    return (brightness << 24) | (red << 16) | (green << 8) | blue;
}

LedPercentages ComputeLedPercentages(const Vector& color, bool lightFXReady)
{
    if (lightFXReady)
    {
        // Red 0.25 gives 50 here but 25 in the branch below; the cap at 0.5 keeps red and green
        // from passing 100. Blue is not doubled.
        return {color.x >= 0.5f ? 100 : Truncate(200.0f * color.x),
                color.y >= 0.5f ? 100 : Truncate(200.0f * color.y), Truncate(100.0f * color.z)};
    }
    return {static_cast<i32>(std::floor(100.0f * color.x)), static_cast<i32>(std::floor(100.0f * color.y)),
            static_cast<i32>(std::floor(100.0f * color.z))};
}

EnvironmentLight::~EnvironmentLight()
{
    if (m_lightFX != nullptr)
    {
        m_backend.FreeLightFX(m_lightFX);
    }
}

EnvironmentLight& EnvironmentLight::Get()
{
    // The backend is constructed first and so destroyed last, which lets the light's destructor
    // still call it.
    static AbsentDeviceLighting s_backend;
    static EnvironmentLight s_light(s_backend);
    return s_light;
}

void EnvironmentLight::Initialise()
{
    if (m_state != kNotInitialised)
    {
        return;
    }
    // Set before loading, so that every failure below leaves kTried and the load is not repeated.
    m_state = kTried;
    m_lightFX = m_backend.LoadLightFX();
    if (m_lightFX == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "LightFX lighting is not available.");
    }
    else
    {
        const u32 result = m_lightFX->Initialize();
        if (result == LightFXLibrary::kSuccess)
        {
            m_state = kLightFXReady;
        }
        else
        {
            if (result == LightFXLibrary::kNoDevices)
            {
                GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                          "There is not AlienFX device available.");
            }
            else
            {
                GameConsole::PrintErrorMessage(kChannelEngine,
                                               "There was an error initializing the AlienFX device.");
            }
            m_backend.FreeLightFX(m_lightFX);
            // Cleared after the free, or the destructor would free the library a second time.
            m_lightFX = nullptr;
        }
    }
    m_backend.LogiLedInit();
    m_backend.LogiLedSaveCurrentLighting();
}

void EnvironmentLight::InitEnvLight()
{
    Initialise();
    if (m_state == kLightFXReady)
    {
        m_lightFX->Reset();
    }
}

void EnvironmentLight::SetEnvLight(const Vector& color)
{
    const bool ready = m_state == kLightFXReady;
    if (ready)
    {
        m_lightFX->Light(LightFXLibrary::kAllLocations, PackLightFXColor(color));
    }
    const LedPercentages led = ComputeLedPercentages(color, ready);
    m_backend.LogiLedSetLighting(led.red, led.green, led.blue);
    // The LightFX colour set above takes effect only on the device's Update.
    if (ready)
    {
        m_lightFX->Update();
    }
}

void EnvironmentLight::DeinitEnvLight()
{
    if (m_state == kLightFXReady)
    {
        m_lightFX->Release();
        m_backend.FreeLightFX(m_lightFX);
        m_lightFX = nullptr;
        // Only a device that was ready returns to state 0, from which InitEnvLight can load it
        // again. After a failed try the state stays kTried.
        m_state = kNotInitialised;
    }
    m_backend.LogiLedRestoreLighting();
    m_backend.LogiLedShutdown();
}
