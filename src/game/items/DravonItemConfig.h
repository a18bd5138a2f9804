#pragma once
#include "game/config/DravonConfigStandIn.h"
#include "game/items/DravonItemElementConfig.h"

// Every item the game knows: its kind, weight, value and uses. Its finished
// load also reads the further item files; until then it keeps the shared one.
// So far it holds the item definitions and finds them by name; the rest of
// its keys come with the inventory code. The table loads, resets and
// reports it in its order like every other configuration.
class DravonItemConfig : public RTTIReflected<DravonItemConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonItemConfig>& builder);

    const char* GetFileName() const override { return "ItemConfig"; }
    const char* GetDisplayName() const override { return "Items Config"; }
    // Remembers the request, then empties the item definitions.
    void Reset() override;
    // Every load starts from an emptied configuration.
    void OnPreDeserialize(u32 mode) override
    {
        (void)mode;
        Reset();
    }
    // Every load ends with the heritage items' definitions
    // (DravonHeritageConfig::RegisterHeritageItems).
    void OnPostDeserialize(u32 mode) override;
    const char* GetScriptClassName() const override { return "DravonItemConfig"; }

    // The definition whose name is `name` (interned comparison, first in
    // list order), or null after logging "Equipment element with name: %s
    // not found :<" (error, channel 0). The pointer lives until the list
    // next changes (a load or a reset).
    DravonItemElementConfig* FindEntry(const NameString& name);
    // The index of that definition, or -1 after the same line.
    i32 FindEntryIndex(const NameString& name);

    DynarraySafe<DravonItemElementConfig>& GetEntries() { return m_entries; }
    const DynarraySafe<DravonItemElementConfig>& GetEntries() const { return m_entries; }

private:
    DynarraySafe<DravonItemElementConfig> m_entries;
};

// The game's one DravonItemConfig, built before main and destroyed at exit.
DravonItemConfig& GetDravonItemConfig();
