#include "game/characters/DravonLastUsedDialogueEntry.h"

static const RTTIRegistration<DravonLastUsedDialogueEntry> s_lastUsedDialogueEntryRegistration;

void DravonLastUsedDialogueEntry::RegisterRTTI(RTTIClassBuilder<DravonLastUsedDialogueEntry>& builder)
{
    builder.Add("Variants", &DravonLastUsedDialogueEntry::m_variants);
    builder.Add("Name", &DravonLastUsedDialogueEntry::m_name);
}
