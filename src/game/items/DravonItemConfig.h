#pragma once
#include "game/config/DravonConfigStandIn.h"

// Every item the game knows: its kind, weight, value and uses. Its finished
// load also reads the further item files; until then it keeps the shared one.
// The game does not read its keys yet: the table loads, resets and reports
// it in its order like every other configuration.
class DravonItemConfig : public RTTIReflected<DravonItemConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonItemConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "ItemConfig"; }
    const char* GetDisplayName() const override { return "Items Config"; }
    // Every load starts from an emptied configuration.
    void OnPreDeserialize(u32 mode) override
    {
        (void)mode;
        Reset();
    }
    const char* GetScriptClassName() const override { return "DravonItemConfig"; }
};

// The game's one DravonItemConfig, built before main and destroyed at exit.
DravonItemConfig& GetDravonItemConfig();
