/*
 * Holds the game's single list of archetypes and cleans it after each read, so that code walking
 * the list meets no null archetype or component.
 */
#include "game/config/DravonArchetypesConfig.h"

#include "core/log/GameConsole.h"

static const RTTIRegistration<DravonArchetypesConfig> s_archetypesConfigRegistration;

namespace
{
DravonArchetypesConfig g_archetypesConfig;
} // namespace

DravonArchetypesConfig& GetDravonArchetypesConfig()
{
    return g_archetypesConfig;
}

void DravonArchetypesConfig::RegisterRTTI(RTTIClassBuilder<DravonArchetypesConfig>& builder)
{
    builder.Add("Archetypes", &DravonArchetypesConfig::m_archetypes);
}

void DravonArchetypesConfig::Reset()
{
    m_archetypes.Free();
}

void DravonArchetypesConfig::OnPostDeserialize(u32 mode)
{
    DravonConfigBase::OnPostDeserialize(mode);
    // Runs after the base hook. Two null archetypes and one null component, for example, give a
    // single warning with the count 3.
    const i32 dropped = DropAbsentElements();
    if (dropped > 0)
    {
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "%s: %d empty entries of \"Archetypes\" or \"Components\" dropped",
                                         GetDisplayName(), dropped);
    }
}

i32 DravonArchetypesConfig::DropAbsentElements()
{
    // Null archetypes have to go first, since the loop below dereferences each one that remains.
    i32 dropped = m_archetypes.RemoveAll(nullptr);
    for (DravonArchetypeData* archetype : m_archetypes)
    {
        dropped += archetype->DropAbsentComponents();
    }
    return dropped;
}
