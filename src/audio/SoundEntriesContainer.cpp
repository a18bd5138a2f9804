#include "audio/SoundEntriesContainer.h"

namespace
{
// Entries arrive with the sound data; until then the container stays empty.
u32 g_entryCount = 0;
} // namespace

void SoundEntriesContainer::RemoveAllSoundEntries()
{
    g_entryCount = 0;
}

u32 SoundEntriesContainer::GetEntryCount()
{
    return g_entryCount;
}

DynarraySafe<NameString>& SoundEntriesContainer::GetAmbientTags()
{
    static DynarraySafe<NameString> s_ambientTags;
    return s_ambientTags;
}
