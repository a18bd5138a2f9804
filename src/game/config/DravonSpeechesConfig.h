#pragma once
#include "game/config/DravonConfigStandIn.h"

// The speeches dwellers give and when they give them.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonSpeechesConfig : public RTTIReflected<DravonSpeechesConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSpeechesConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonSpeechesConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "SpeechesConfig"; }
    const char* GetDisplayName() const override { return "Speeches Config"; }
};

// The game's one DravonSpeechesConfig, built before main and destroyed at exit.
DravonSpeechesConfig& GetDravonSpeechesConfig();
