#pragma once
#include "game/config/DravonConfigStandIn.h"

// The day log and the end-of-game log: which events they show and how.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonDiaryConfig : public RTTIReflected<DravonDiaryConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDiaryConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "DiaryConfig"; }
    const char* GetDisplayName() const override { return "Day/End Log Config"; }
};

// The game's one DravonDiaryConfig, built before main and destroyed at exit.
DravonDiaryConfig& GetDravonDiaryConfig();
