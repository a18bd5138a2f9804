#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonLootGeneratorConfig.h"

// The named loot generators that fill the containers of scavenging locations
// and entities with items. Read from "LootGeneratorsConfig.bin" in the
// "common" mount over its current contents. Main thread only.
class DravonLootGeneratorListConfig : public RTTIReflected<DravonLootGeneratorListConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLootGeneratorListConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonLootGeneratorListConfig>& builder);

    const char* GetFileName() const override { return "LootGeneratorsConfig"; }
    const char* GetDisplayName() const override { return "Loot Generators Config"; }
    // Destroys every generator.
    void Reset() override;
    // Warns about every fixed-pool entry whose bounds are crossed
    // (DravonItemPoolItemEntry::CheckQuantityBounds).
    void OnPostDeserialize(u32 mode) override;

    // The first generator whose name is that very interned name (letter case
    // counts), or null. Callers keep the pointer until the configuration is
    // loaded or reset again.
    const DravonLootGeneratorConfig* FindLootGenerator(const NameString& name) const;

    DynarraySafe<DravonLootGeneratorConfig> m_lootGenerators;
};

// The game's one DravonLootGeneratorListConfig, built before main and destroyed at exit.
DravonLootGeneratorListConfig& GetDravonLootGeneratorListConfig();
