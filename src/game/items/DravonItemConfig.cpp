#include "game/items/DravonItemConfig.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonHeritageConfig.h"

static const RTTIRegistration<DravonItemConfig> s_itemConfigRegistration;

namespace
{
DravonItemConfig g_itemConfig;

// Editor hint of the definition list (stored like any other flag).
constexpr u32 kEntriesFlags = 0x100000;
} // namespace

void DravonItemConfig::RegisterRTTI(RTTIClassBuilder<DravonItemConfig>& builder)
{
    builder.Add("Entries", &DravonItemConfig::m_entries, kEntriesFlags);
}

void DravonItemConfig::Reset()
{
    DravonConfigStandIn::Reset();
    m_entries.Clear();
}

void DravonItemConfig::OnPostDeserialize(u32 mode)
{
    (void)mode;
    GetDravonHeritageConfig().RegisterHeritageItems(m_entries);
}

i32 DravonItemConfig::FindEntryIndex(const NameString& name)
{
    for (i32 i = 0; i < m_entries.Size(); ++i)
    {
        if (m_entries[i].m_name == name)
            return i;
    }
    GameConsole::PrintErrorMessage(kChannelGeneral, "Equipment element with name: %s not found :<", name.GetText());
    return -1;
}

DravonItemElementConfig* DravonItemConfig::FindEntry(const NameString& name)
{
    const i32 index = FindEntryIndex(name);
    return index < 0 ? nullptr : &m_entries[index];
}

DravonItemConfig& GetDravonItemConfig()
{
    return g_itemConfig;
}
