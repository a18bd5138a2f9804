#pragma once
#include "core/names/NameString.h"
#include "game/entities/DravonComponentConfig.h"

// Two component configurations of different classes, with keys of their
// own, for the lists that hold configurations of any subclass.
namespace configtest
{
class TestLampComponentConfig : public RTTIReflected<TestLampComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "TestLampComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<TestLampComponentConfig>& builder)
    {
        builder.Add("Brightness", &TestLampComponentConfig::m_brightness);
    }
    ~TestLampComponentConfig() override { ++s_deleted; }

    float m_brightness = 1.0f;
    // Lamps deleted so far.
    static inline int s_deleted = 0;
};

class TestVoiceComponentConfig : public RTTIReflected<TestVoiceComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "TestVoiceComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<TestVoiceComponentConfig>& builder)
    {
        builder.Add("Voice", &TestVoiceComponentConfig::m_voice);
        builder.Add("Pitch", &TestVoiceComponentConfig::m_pitch);
    }
    NameString m_voice;
    i32 m_pitch = 0;
};
} // namespace configtest
