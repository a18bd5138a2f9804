#pragma once
#include "game/config/DravonConfigStandIn.h"

// The named sound groups that the ambient sound-group player plays.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonSoundGroupsParams : public RTTIReflected<DravonSoundGroupsParams, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSoundGroupsParams";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonSoundGroupsParams>& builder) { (void)builder; }

    const char* GetFileName() const override { return "SoundGroupsConfig"; }
    const char* GetDisplayName() const override { return "Sound Groups Config"; }
};

// The game's one DravonSoundGroupsParams, built before main and destroyed at exit.
DravonSoundGroupsParams& GetDravonSoundGroupsParams();
