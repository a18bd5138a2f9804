#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonTraderConfig.h"

// Every trader the game knows. Read from "TradingConfig.bin" in the "common"
// mount; every load first empties it (Reset, from the pre-read hook) and
// afterwards checks the traders' items against the item configuration. The
// trading component finds its trader with FindTrader. Main thread only.
class DravonTradingConfig : public RTTIReflected<DravonTradingConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTradingConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonTradingConfig>& builder);

    const char* GetFileName() const override { return "TradingConfig"; }
    const char* GetDisplayName() const override { return "Trading Config"; }
    // Destroys every trader and frees the list.
    void Reset() override;
    // Every load starts from an emptied configuration.
    void OnPreDeserialize(u32 mode) override;
    // Runs CheckTraderItems.
    void OnPostDeserialize(u32 mode) override;

    // For every offered item the item configuration does not know (its
    // FindEntry logs its own line), warns "WARNING! Trader [%s] offers
    // non-existing item: [%s]" on channel 4; for every such accepted item
    // "WARNING! Trader [%s] demands non-existing item: [%s]". Entries stay.
    void CheckTraderItems() const;
    // The first trader whose name is that very interned name; null after
    // logging "Trader with name: %s not found :<" (error, channel 0). The
    // pointer lives until the list next changes.
    DravonTraderConfig* FindTrader(const NameString& name);

    DynarraySafe<DravonTraderConfig> m_entries;
};

// The game's one DravonTradingConfig, built before main and destroyed at exit.
DravonTradingConfig& GetDravonTradingConfig();
