#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"

// Which entity templates are smart objects (shelter items idle dwellers use
// on their own), and the chance and time period a smart-objects component
// uses when its own configuration leaves them negative. Readers take the
// fields directly. Its file only overwrites what it holds.
class DravonSmartObjectsConfig : public RTTIReflected<DravonSmartObjectsConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSmartObjectsConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonSmartObjectsConfig>& builder);

    const char* GetFileName() const override { return "SmartObjectsConfig"; }
    const char* GetDisplayName() const override { return "Smart Objects Config"; }
    // Empties "SmartObjectTemplates"; the two defaults keep their values.
    void Reset() override;

    DynarraySafe<NameString> m_smartObjectTemplates;
    // Chance (0.0 to 1.0) that a dweller goes on using a smart item.
    float m_probability = 1.0f;
    // In the unit of the behaviour task that reads it.
    float m_timePeriod = 1.0f;
};

// The game's one DravonSmartObjectsConfig, built before main and destroyed at exit.
DravonSmartObjectsConfig& GetDravonSmartObjectsConfig();
