/*
 * Holds the traders and finds them by name. A read first empties the list, then fills it through
 * the registered key, then checks each trader's offered and demanded items against the item
 * configuration. The check only warns, so a trader with an unknown item stays in the list
 * unchanged.
 */
#include "game/config/DravonTradingConfig.h"

#include "core/log/GameConsole.h"
#include "game/items/DravonItemConfig.h"

static const RTTIRegistration<DravonTradingConfig> s_tradingConfigRegistration;

namespace
{
DravonTradingConfig g_tradingConfig;

// Gives the messages printable text for an empty name without asking the name for its text.
const char* TraderTextOf(const NameString& name)
{
    return name.IsEmpty() ? "" : name.GetText();
}
} // namespace

DravonTradingConfig& GetDravonTradingConfig()
{
    return g_tradingConfig;
}

void DravonTradingConfig::RegisterRTTI(RTTIClassBuilder<DravonTradingConfig>& builder)
{
    builder.Add("Entries", &DravonTradingConfig::m_entries);
}

void DravonTradingConfig::Reset()
{
    m_entries.Free();
}

void DravonTradingConfig::OnPreDeserialize(u32 mode)
{
    DravonConfigBase::OnPreDeserialize(mode);
    // Clears the list before the new entries arrive, so traders from an earlier read do not
    // survive into this one.
    Reset();
}

void DravonTradingConfig::OnPostDeserialize(u32 mode)
{
    DravonConfigBase::OnPostDeserialize(mode);
    // Must come after the entries are filled. The item configuration has to be loaded by then too,
    // since an item it does not yet hold is reported as non-existing.
    CheckTraderItems();
}

void DravonTradingConfig::CheckTraderItems() const
{
    DravonItemConfig& items = GetDravonItemConfig();
    for (const DravonTraderConfig& trader : m_entries)
    {
        for (const DravonTraderItemOfferConfig& offer : trader.m_offeredItems)
        {
            if (items.FindEntry(offer.m_name) == nullptr)
            {
                GameConsole::PrintWarningMessage(kChannelScriptConsole,
                                                 "WARNING! Trader [%s] offers non-existing item: [%s]",
                                                 TraderTextOf(trader.m_name), TraderTextOf(offer.m_name));
            }
        }
        for (const DravonTraderItemDemandConfig& demand : trader.m_acceptedItems)
        {
            if (items.FindEntry(demand.m_name) == nullptr)
            {
                GameConsole::PrintWarningMessage(kChannelScriptConsole,
                                                 "WARNING! Trader [%s] demands non-existing item: [%s]",
                                                 TraderTextOf(trader.m_name), TraderTextOf(demand.m_name));
            }
        }
    }
}

DravonTraderConfig* DravonTradingConfig::FindTrader(const NameString& name)
{
    for (DravonTraderConfig& trader : m_entries)
    {
        // The first trader of that name wins. The pointer leads into the list's own storage, so it
        // must not be kept across Reset or another read.
        if (trader.m_name == name)
            return &trader;
    }
    // A miss is reported here, so callers need only handle the null.
    GameConsole::PrintErrorMessage(kChannelGeneral, "Trader with name: %s not found :<", TraderTextOf(name));
    return nullptr;
}
