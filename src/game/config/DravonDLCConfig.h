#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonArdenhallGraffitiDef.h"
#include "game/config/DravonConfigBase.h"

// Data of the game's add-ons: the charity add-on's graffiti pictures, in
// gallery order. Readers count and browse the list directly. Its file only
// overwrites what it holds.
class DravonDLCConfig : public RTTIReflected<DravonDLCConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDLCConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonDLCConfig>& builder);

    // Editor hint of the picture list.
    static constexpr u32 kGraffitiDataFlags = 0x100000;

    const char* GetFileName() const override { return "DLCConfig"; }
    const char* GetDisplayName() const override { return "DLC Config"; }
    // Empties the picture list.
    void Reset() override;
    // Ignores `kind`; appends each picture's big texture, then its small
    // one, each only when `names` does not hold that name yet.
    void CollectResourceNames(u32 kind, DynarraySafe<NameString>& names) override;

    // The first picture named `name`, or null.
    const DravonArdenhallGraffitiDef* FindGraffiti(const NameString& name) const;

    DynarraySafe<DravonArdenhallGraffitiDef> m_ardenhallGraffitiData;
};

// The game's one DravonDLCConfig, built before main and destroyed at exit.
DravonDLCConfig& GetDravonDLCConfig();
