#pragma once
#include "game/config/DravonConfigStandIn.h"
#include "game/items/DravonInventoryClassConfig.h"
#include "game/items/DravonItemElementConfig.h"

// Every item the game knows, one definition per kind, read at start-up from
// "ItemConfig" and completed with the heritage items' definitions. The
// table loads, resets and reports it in its order like every other
// configuration.
class DravonItemConfig : public RTTIReflected<DravonItemConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // Version 2 added MinPowerLevelToRunForCrafting; older files keep its
    // default.
    static constexpr u32 kClassVersion = 2;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonItemConfig>& builder);
    // Adds the keys a file of class version `classVersion` holds, in file
    // order. Tools and tests build records of older versions with it.
    static void RegisterKeys(RTTIClassBuilder<DravonItemConfig>& builder, u32 classVersion);

    // The floor of m_maxCooldownTime, also with no definitions.
    static constexpr float kLeastMaxCooldownTime = 0.1f;

    const char* GetFileName() const override { return "ItemConfig"; }
    const char* GetDisplayName() const override { return "Items Config"; }
    // Remembers the request, then empties the definitions, the inventory
    // classes and both category lists; the largest cooldown follows the
    // definitions back to its floor, the running level keeps its value.
    void Reset() override;
    // Asks the template manager for every definition's "Template",
    // "SFX template", "ShelterItemName" and "IncompleteShelterItemName".
    void ReleaseResources(const char* packageName, DistributionFileList* resources) override;
    // Appends every definition's icon textures (item, take-crafted, fuel and
    // use-crafter), each name once.
    void CollectResourceNames(u32 kind, DynarraySafe<NameString>& names) override;
    // Every load starts from an emptied configuration.
    void OnPreDeserialize(u32 mode) override
    {
        (void)mode;
        Reset();
    }
    // Every load ends with RunPostLoad.
    void OnPostDeserialize(u32 mode) override;
    const char* GetScriptClassName() const override { return "DravonItemConfig"; }

    // The work after every read of the definitions, run again after further
    // item files have been merged in:
    //  1. m_maxCooldownTime becomes the largest CooldownTime of the
    //     definitions, never below kLeastMaxCooldownTime;
    //  2. every recipe of every definition is named after its result, the
    //     definition that holds it;
    //  3. the heritage configuration replaces the heritage items'
    //     definitions (DravonHeritageConfig::RegisterHeritageItems): the
    //     marked ones are dropped (the order of the others may change) and
    //     one is appended per valid heritage item.
    void RunPostLoad();

    // The definition whose name is `name` (interned comparison, first in
    // list order), or null after logging "Equipment element with name: %s
    // not found :<" (error, channel 0). The pointer lives until the list
    // next changes (a load or a reset).
    DravonItemElementConfig* FindEntry(const NameString& name);
    // The index of that definition, or -1 after the same line.
    i32 FindEntryIndex(const NameString& name);

    DynarraySafe<DravonItemElementConfig>& GetEntries() { return m_entries; }
    const DynarraySafe<DravonItemElementConfig>& GetEntries() const { return m_entries; }

    DynarraySafe<DravonItemElementConfig> m_entries;
    // Kept with the data; nothing reads them yet.
    DynarraySafe<DravonInventoryClassConfig> m_classes;
    // The largest weapon cooldown in seconds (RunPostLoad).
    float m_maxCooldownTime = kLeastMaxCooldownTime;
    // Display order of the inventory's categories.
    DynarraySafe<NameString> m_primaryCategories;
    DynarraySafe<NameString> m_secondaryCategories;
    // A dweller sent to craft runs when his "Power" level is at least this.
    i32 m_minPowerLevelToRunForCrafting = 2;
};

// The game's one DravonItemConfig, built before main and destroyed at exit.
DravonItemConfig& GetDravonItemConfig();
