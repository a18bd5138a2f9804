/*
 * Keeps a reference count per ambient tag, so a tag stays active until it has been removed as
 * often as it was added. The counts are sorted by tag for binary search, while m_activeTags and
 * the sound container's shared list hold each counted tag once. All three change together, and
 * m_tagsChanged is raised only when the set of tags changes, not when a count does.
 */
#include "game/story/ambience/DravonSoundGroupPlayer.h"

#include "audio/SoundEntriesContainer.h"
#include "core/log/GameConsole.h"
#include "game/flow/GameSystemCallLog.h"

namespace DravonSoundGroupPlayerTags
{
// The first place in the sorted counts whose tag does not order before
// `tag`.
template <class Counts> i32 LowerBound(const Counts& counts, const NameString& tag)
{
    i32 low = 0;
    i32 high = counts.Size();
    // Tags before low order before the tag and those from high on do not, so the loop ends at the
    // insertion place, which is Size() when every tag orders before it.
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        if (counts[middle].m_tag.Compare(tag) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void RemoveFirst(DynarraySafe<NameString>& list, const NameString& tag)
{
    for (i32 i = 0; i < list.Size(); ++i)
    {
        if (list[i] == tag)
        {
            list.RemoveAt(i);
            return;
        }
    }
}
} // namespace DravonSoundGroupPlayerTags

void DravonSoundGroupPlayer::AddAmbientTag(const NameString& tag)
{
    using namespace DravonSoundGroupPlayerTags;
    RecordGameSystemCall("DravonSoundGroupPlayer::AddAmbientTag");
    if (tag.IsEmpty())
        return;
    const i32 place = LowerBound(m_tagCounts, tag);
    if (place < m_tagCounts.Size() && m_tagCounts[place].m_tag == tag)
    {
        ++m_tagCounts[place].m_count;
        return;
    }
    TagCount added;
    added.m_tag = tag;
    added.m_count = 1;
    // Inserting at the place found keeps the counts sorted, which LowerBound relies on.
    m_tagCounts.InsertAt(added, place);
    m_activeTags.Add(tag);
    SoundEntriesContainer::GetAmbientTags().Add(tag);
    m_tagsChanged = true;
    GameConsole::PrintMessage(1, kChannelSound, "Ambient tag added: %s", tag.c_str());
}

void DravonSoundGroupPlayer::RemoveAmbientTag(const NameString& tag)
{
    using namespace DravonSoundGroupPlayerTags;
    RecordGameSystemCall("DravonSoundGroupPlayer::RemoveAmbientTag");
    const i32 place = LowerBound(m_tagCounts, tag);
    if (tag.IsEmpty() || place >= m_tagCounts.Size() || !(m_tagCounts[place].m_tag == tag))
        return;
    // A tag added twice drops from 2 to 1 here and stays active; the second removal takes it out
    // of all three lists.
    if (--m_tagCounts[place].m_count > 0)
        return;
    m_tagCounts.RemoveAt(place);
    RemoveFirst(m_activeTags, tag);
    RemoveFirst(SoundEntriesContainer::GetAmbientTags(), tag);
    m_tagsChanged = true;
    GameConsole::PrintMessage(1, kChannelSound, "Ambient tag removed: %s", tag.c_str());
}

void DravonSoundGroupPlayer::ClearAmbientTags()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::ClearAmbientTags");
    if (!m_tagCounts.IsEmpty())
        m_tagsChanged = true;
    // Counts are dropped whatever their value, so a later RemoveAmbientTag for an earlier add
    // finds nothing and returns.
    m_tagCounts.Clear();
    m_activeTags.Clear();
    SoundEntriesContainer::GetAmbientTags().Clear();
}

bool DravonSoundGroupPlayer::HasAmbientTag(const NameString& tag) const
{
    using namespace DravonSoundGroupPlayerTags;
    const i32 place = LowerBound(m_tagCounts, tag);
    // The bounds test must come before the indexing, because the search can return Size().
    return !tag.IsEmpty() && place < m_tagCounts.Size() && m_tagCounts[place].m_tag == tag;
}
