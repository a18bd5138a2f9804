#pragma once
#include "game/config/DravonConfigStandIn.h"

// The comments dwellers speak and the timelines that make them available.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonSpeakableCommentsConfig : public RTTIReflected<DravonSpeakableCommentsConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSpeakableCommentsConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonSpeakableCommentsConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "CommentsConfig"; }
    const char* GetDisplayName() const override { return "Comments Config"; }
};

// The game's one DravonSpeakableCommentsConfig, built before main and destroyed at exit.
DravonSpeakableCommentsConfig& GetDravonSpeakableCommentsConfig();
