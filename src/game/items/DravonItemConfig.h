#pragma once
#include "game/config/DravonConfigStandIn.h"
#include "game/items/DravonInventoryClassConfig.h"
#include "game/items/DravonItemElementConfig.h"

// Every item the game knows, one definition per kind, read at start-up from
// "ItemConfig", extended by the item files of the enabled mods and completed
// with the heritage items' definitions. The table loads, resets and reports
// it in its order like every other configuration.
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
    // Whether `definition` points at one of the current definitions. A
    // pointer kept from before the list last changed may point into a freed
    // buffer or between two definitions of the new one: this answers from
    // the address alone and reads nothing through it. The new list may hold
    // another item at the same address, so a holder compares the name too.
    bool HoldsEntry(const DravonItemElementConfig* definition) const;

    DynarraySafe<DravonItemElementConfig>& GetEntries() { return m_entries; }
    const DynarraySafe<DravonItemElementConfig>& GetEntries() const { return m_entries; }

    // ---- Extra item files and look-ups --------------------------------
    // (DravonItemConfigModFiles.cpp, DravonItemConfigLookups.cpp)

    // The largest payload an extra item file may declare, in bytes: one
    // definition's binary form is a few kilobytes, so a larger size is a
    // damaged or hostile file and is refused before anything is allocated.
    static constexpr u32 kMaxExtraItemPayloadSize = 1u << 20;

    // Reads "ItemConfig.bin" as every configuration does (reset, properties,
    // post-read hook), then the mods manager's extra item files
    // (ReadModItemFiles) and, when at least one of them was applied, runs
    // the post-read hook again. Answers whether the configuration's own file
    // was read, as the shared load does.
    bool Load() override;

    // Reads the extra item files `files`, names inside "common" in the
    // order the mods listed them, with ReadExtraItemFile; a later file of
    // the same item wins. Answers how many were applied.
    i32 ReadModItemFiles(const DynarraySafe<NameString>& files);

    // Reads one extra item file, `listedPath` inside the mount `mountName`
    // ("common" for the mods' files), and applies its definition
    // (ApplyExtraItemDefinition). The file is u32 payload size N, u32
    // checksum (ComputeItemFileCrc) of the payload, then N bytes: the binary
    // form of one definition, mode 0. False, and nothing changes, when:
    //  - the path could leave the mount: empty, absolute or rooted, with a
    //    drive or other ":" prefix, with an empty or ".." component (one
    //    warning);
    //  - the file is missing or N is 0 (silently);
    //  - the header is short, N is more than the bytes after the header or
    //    above kMaxExtraItemPayloadSize (one warning, nothing allocated);
    //  - the checksum differs ("DravonItemConfig::Load():
    //    SolidDeserializeFromFileReader - CRC check error!!!", severity 0);
    //  - the payload does not read whole into a fresh definition (one
    //    warning).
    bool ReadExtraItemFile(const char* mountName, const char* listedPath);

    // Copies `definition` over the definition of the same name (interned
    // comparison, the first in list order), every field, keeping its place;
    // without one, logs "Equipment element with name: %s not found :<"
    // (FindEntryIndex's line) and appends it at the end.
    void ApplyExtraItemDefinition(const DravonItemElementConfig& definition);

    // The first definition whose name equals the text (case-sensitive; a
    // null text equals the empty name), or null after FindEntry's line.
    DravonItemElementConfig* GetEntryWithName(const char* name);
    // The definition named `name`, or null, silently: for questions asked
    // every frame or over data that may name items no longer defined.
    const DravonItemElementConfig* FindEntryQuietly(const NameString& name) const;
    // The first definition whose shelter item (the entity template of the
    // placed item) is `name`, or null, silently: placed shelter items ask
    // this with their template name, and most templates are no items. The
    // empty name, which most definitions hold, names none.
    DravonItemElementConfig* GetShelterItemConfigWithName(const NameString& name);
    // Appends, in list order, the index of every definition whose tags hold
    // every tag of `tags` (interned comparison). An empty `tags` selects
    // every definition; a definition without tags matches only that.
    void GetEntryIndicesWithTags(const DynarraySafe<NameString>& tags, Dynarray<i32>& indices) const;
    // The same selection, appending the definitions' names.
    void GetEntryNamesWithTags(const DynarraySafe<NameString>& tags, DynarraySafe<NameString>& names) const;
    // The name of one definition of the class `className`, picked with one
    // draw of RandomMWC modulo their number; the empty name, and no draw,
    // when none is of that class.
    NameString GetRandomEntryNameOfClass(const NameString& className) const;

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
