/*
 * Picks one winner among the requested group sounds and cross-fades to it. Requests and stops edit
 * the records and raise m_groupsDirty when the choice may change; UpdateGroups then acts on it
 * once per tick. It first replaces records whose sound list no longer fits the tags, then chooses
 * and starts the winner, then steps every fade. Records that lose fade to silence but stay listed
 * with their request order, so they can win again after the winner stops. A change of current
 * group also decides whether the ambient sounds are heard.
 */
#include "game/story/ambience/DravonSoundGroupPlayer.h"

#include "audio/SoundEntriesContainer.h"
#include "game/config/DravonSoundGroupsParams.h"
#include "game/flow/GameSystemCallLog.h"

namespace DravonSoundGroupPlayerGroups
{
using R = DravonSoundRecord;

// A record fading out may still be heard but does not count: it is already leaving, so its end
// calls for no new choice.
bool IsAudible(const DravonSoundRecord& record)
{
    return (record.m_flags & (R::kFadingIn | R::kFull)) != 0;
}

bool IsStoppingOrSuppressed(const DravonSoundRecord& record)
{
    return (record.m_flags & (R::kStopping | R::kSuppressed)) != 0;
}

// Fades the record out and removes it once silent.
void MarkStopping(DravonSoundRecord& record)
{
    // Even a silent record is set fading out. Its captured factor is 0, so the next fade step
    // brings it to 0 and has it removed at once.
    record.m_flags =
        (record.m_flags & ~(R::kSilent | R::kFadingIn | R::kFull)) | R::kStopping | R::kFadingOut;
}

// Whether `challenger` beats `holder` (null: nobody yet): the higher
// priority, then the newer request.
bool Outranks(const DravonSoundRecord& challenger, u32 challengerPriority, const DravonSoundRecord* holder,
              u32 holderPriority)
{
    if (holder == nullptr)
        return true;
    if (challengerPriority != holderPriority)
        return challengerPriority > holderPriority;
    // With equal priorities, request order 7 beats order 4.
    return challenger.m_requestOrder > holder->m_requestOrder;
}
} // namespace DravonSoundGroupPlayerGroups

void DravonSoundGroupPlayer::PlayGroupSound(const NameString& tableEntry, const NameString& extraTag)
{
    using R = DravonSoundRecord;
    RecordGameSystemCall("DravonSoundGroupPlayer::PlayGroupSound");
    if (tableEntry.IsEmpty())
        return;
    NameString group;
    i32 variant = -1;
    Resolve(tableEntry, extraTag, &group, &variant);
    for (DravonSoundRecord& record : m_groupEntries)
    {
        // The variant must match too: an entry that now resolves to another list gets a record of
        // its own, beside the older one.
        if (record.m_tableEntry == tableEntry && record.m_variant == variant)
        {
            // Renewed; a stopping record is revived and fades back in when it
            // wins.
            record.m_requestOrder = NextRequestOrder();
            // kFadingOut is left set on purpose: if the record wins, UpdateGroups sees it and
            // turns the fade round from the present factor; if it loses, the fade-out simply goes
            // on.
            record.m_flags &= ~(R::kSuppressed | R::kStopping);
            // A record without a matching list can never win, so it calls for no new choice.
            if (variant != -1)
                m_groupsDirty = true;
            return;
        }
    }
    DravonSoundRecord added;
    added.m_tableEntry = tableEntry;
    added.m_group = group;
    added.m_extraTag = extraTag;
    added.m_variant = variant;
    added.m_requestOrder = NextRequestOrder();
    added.m_volume = SoundEntriesContainer::GetSoundEntryParams(tableEntry.c_str()).Volume;
    // The record goes in silent with instance -1; the engine is asked for the sound only when the
    // record wins in UpdateGroups.
    m_groupEntries.Add(added);
    if (variant != -1)
        m_groupsDirty = true;
}

void DravonSoundGroupPlayer::StopGroupEntry(const NameString& tableEntry)
{
    using namespace DravonSoundGroupPlayerGroups;
    RecordGameSystemCall("DravonSoundGroupPlayer::StopGroupEntry");
    for (DravonSoundRecord& record : m_groupEntries)
    {
        if (!(record.m_tableEntry == tableEntry))
            continue;
        // Only a record that is heard and not already leaving needs a new winner. Raising the flag
        // for others would restart the shared fade clock and stretch fades already under way.
        if (IsAudible(record) && !IsStoppingOrSuppressed(record))
            m_groupsDirty = true;
        MarkStopping(record);
    }
}

void DravonSoundGroupPlayer::RemoveGroupEntries(const NameString& tableEntry)
{
    using namespace DravonSoundGroupPlayerGroups;
    RecordGameSystemCall("DravonSoundGroupPlayer::RemoveGroupEntries");
    for (i32 i = 0; i < m_groupEntries.Size();)
    {
        DravonSoundRecord& record = m_groupEntries[i];
        if (!(record.m_tableEntry == tableEntry))
        {
            ++i;
            continue;
        }
        // The instance and flags are used before RemoveAt, after which the reference no longer
        // names this record.
        StopInstance(record.m_instance);
        if (IsAudible(record))
            m_groupsDirty = true;
        m_groupEntries.RemoveAt(i);
    }
}

// Sets the current group directly instead of through a winner. With every record marked stopping,
// the next choice finds no winner and leaves RADIO current until a new request wins.
void DravonSoundGroupPlayer::SwitchToRadio()
{
    using namespace DravonSoundGroupPlayerGroups;
    RecordGameSystemCall("DravonSoundGroupPlayer::SwitchToRadio");
    // A repeated call while RADIO is already current keeps the old start time, so channel 1's
    // scale does not run through its curve again.
    if (!(m_currentGroup == NameString(kRadioGroup)))
        m_currentGroupSince = Now();
    m_currentGroup = NameString(kRadioGroup);
    for (DravonSoundRecord& record : m_groupEntries)
    {
        if (IsAudible(record) && !IsStoppingOrSuppressed(record))
            m_groupsDirty = true;
        MarkStopping(record);
    }
    // The ambient fades restart here: with no group record left to choose
    // among, nothing else would, and a stale start would cut them short.
    m_ambientFadeStart = Now();
    for (DravonSoundRecord& sound : m_ambientSounds)
    {
        // Captured for sounds already stopping too, as they share the restarted clock: one that
        // began at 1.0 and is now at 0.3 would otherwise be scaled from 1.0 again.
        sound.m_factorAtFadeStart = sound.m_factor;
        if ((sound.m_flags & R::kStopping) == 0)
            sound.m_flags = (sound.m_flags & ~(R::kSilent | R::kFadingIn | R::kFadingOut | R::kFull)) |
                            R::kStopping | R::kFadingOut;
    }
    m_radioCloseDelay = 0.0f;
}

void DravonSoundGroupPlayer::UpdateGroups()
{
    using namespace DravonSoundGroupPlayerGroups;
    // With no records, raised flags are kept and dealt with once a record has been added.
    if (m_groupEntries.IsEmpty())
        return;

    // 1. Records whose list the changed tags no longer choose fade out and
    // make way for a record of the newly chosen list.
    if (m_tagsChanged)
    {
        // Replacements are appended beyond this count and so are not visited again. When an old
        // record is removed, both the index and the count step back: with three records, removing
        // index 1 leaves two to scan, the former third is looked at next, and the replacement sits
        // at index 2, past the end.
        i32 count = m_groupEntries.Size();
        for (i32 i = 0; i < count; ++i)
        {
            // A stopping record is on its way out and needs no replacement.
            if ((m_groupEntries[i].m_flags & R::kStopping) != 0)
                continue;
            NameString group;
            i32 variant = -1;
            Resolve(m_groupEntries[i].m_tableEntry, m_groupEntries[i].m_extraTag, &group, &variant);
            if (variant == m_groupEntries[i].m_variant)
                continue;
            DravonSoundRecord& old = m_groupEntries[i];
            if ((old.m_flags & R::kFull) != 0)
                m_groupsDirty = true;
            DravonSoundRecord replacement;
            replacement.m_tableEntry = old.m_tableEntry;
            replacement.m_extraTag = old.m_extraTag;
            replacement.m_group = group;
            replacement.m_variant = variant;
            // The replacement keeps the old request's order, so a change of tags does not make an
            // old request look newer than its rivals.
            replacement.m_requestOrder = old.m_requestOrder;
            replacement.m_volume =
                SoundEntriesContainer::GetSoundEntryParams(old.m_tableEntry.c_str()).Volume;
            if ((old.m_flags & R::kSilent) != 0 && old.m_factor <= 0.0f)
            {
                // Nothing to fade: it goes now. Kept to fade out, it would
                // stay for as long as the current group is not configured
                // (fades wait then), and every tag change would add one.
                StopInstance(old.m_instance);
                m_groupEntries.RemoveAt(i);
                --i;
                --count;
            }
            else
            {
                MarkStopping(old);
            }
            // `old` may move when the array grows.
            m_groupEntries.Add(replacement);
            if (variant != -1)
                m_groupsDirty = true;
        }
        m_tagsChanged = false;
    }

    // 2. The winner: the highest priority, then the newest request.
    if (m_groupsDirty)
    {
        // Example: priorities 2, 5, 5 with orders 9, 3, 6 move the lead from the first to the
        // second on priority, then to the third on its newer order.
        i32 winner = -1;
        u32 winnerPriority = 0;
        for (i32 i = 0; i < m_groupEntries.Size(); ++i)
        {
            const DravonSoundRecord& record = m_groupEntries[i];
            // Records without a list, and those stopping or suppressed, do not compete.
            if (record.m_variant == -1 || IsStoppingOrSuppressed(record))
                continue;
            const DravonSoundGroupsParamsEntry* group = FindGroup(record.m_group);
            if (group == nullptr)
                continue;
            if (Outranks(record, group->m_priority, winner < 0 ? nullptr : &m_groupEntries[winner],
                         winnerPriority))
            {
                winner = i;
                winnerPriority = group->m_priority;
            }
        }
        // A winner already fading in or full keeps its flags; only a silent or outgoing one has to
        // be turned towards fading in.
        if (winner >= 0 && (m_groupEntries[winner].m_flags & (R::kSilent | R::kFadingOut)) != 0)
        {
            DravonSoundRecord& record = m_groupEntries[winner];
            // The factor is left alone, so a winner caught halfway through its fade-out rises from
            // that level.
            record.m_flags =
                (record.m_flags & ~(R::kSilent | R::kFadingIn | R::kFadingOut | R::kFull)) | R::kFadingIn;
            if (!(record.m_group == m_currentGroup))
            {
                m_currentGroup = record.m_group;
                m_currentGroupSince = Now();
                const DravonSoundGroupsParamsEntry* group = FindGroup(m_currentGroup);
                if (group != nullptr && group->m_acceptSecondaryAmbients)
                {
                    // What an earlier group kept out (faded out, or started
                    // silent under it) fades back in.
                    for (DravonSoundRecord& sound : m_ambientSounds)
                    {
                        // Left set, this flag would make StepRecordFade pause the sound on every
                        // tick of its fade-in.
                        sound.m_flags &= ~R::kSuppressed;
                        if ((sound.m_flags & R::kStopping) == 0 &&
                            (sound.m_flags & (R::kSilent | R::kFadingOut)) != 0)
                            sound.m_flags =
                                (sound.m_flags & ~(R::kSilent | R::kFadingOut | R::kFull)) | R::kFadingIn;
                    }
                }
                else if (group != nullptr)
                {
                    for (DravonSoundRecord& sound : m_ambientSounds)
                    {
                        if (IsStoppingOrSuppressed(sound))
                            continue;
                        // Suppressed rather than stopping: the sound fades out and is then held
                        // paused, but stays listed so that a later group accepting ambients can
                        // bring it back.
                        sound.m_flags = (sound.m_flags & ~(R::kSilent | R::kFadingIn | R::kFull)) |
                                        R::kSuppressed | R::kFadingOut;
                    }
                }
            }
            // A record that played before still has its paused instance, which StepRecordFade
            // resumes; only a first-time winner is started here.
            if (record.m_instance < 0)
            {
                // The start is given the same kind of tag set that chose the record's list, extra
                // tag included, and the tag is taken off again straight after.
                const bool appended = !record.m_extraTag.IsEmpty();
                if (appended)
                    m_activeTags.Add(record.m_extraTag);
                record.m_instance = static_cast<i32>(SoundEntriesContainer::_PlaySoundEntry(
                    record.m_tableEntry.c_str(), nullptr, kGroupSoundsChannel, 0.0f, 1.0f, &m_activeTags, 0));
                if (appended)
                    m_activeTags.RemoveAt(m_activeTags.Size() - 1);
            }
        }
        // The clocks restart together with the captured factors below. A record that reached 0.6
        // and now loses fades out from 0.6 while the winner rises from its own level.
        const Time now = Now();
        m_groupFadeStart = now;
        m_ambientFadeStart = now;
        for (DravonSoundRecord& sound : m_ambientSounds)
            sound.m_factorAtFadeStart = sound.m_factor;
        for (i32 i = 0; i < m_groupEntries.Size(); ++i)
        {
            DravonSoundRecord& record = m_groupEntries[i];
            record.m_factorAtFadeStart = record.m_factor;
            // Losers that are heard start fading out. Silent ones are already at rest, and
            // stopping ones keep the flags that lead to their removal.
            if (i != winner && record.m_variant != -1 && !IsStoppingOrSuppressed(record) && IsAudible(record))
                record.m_flags = (record.m_flags & ~(R::kSilent | R::kFadingIn | R::kFadingOut | R::kFull)) |
                                 R::kFadingOut;
        }
        m_groupsDirty = false;
    }

    // 3. Fades under the current group's curves; a missing group holds them.
    float fadeIn = 0.0f;
    float fadeOut = 0.0f;
    // Incoming and outgoing records read the same moment of the same curves, which makes the
    // change a cross-fade.
    if (!EvaluateFadeCurves(m_currentGroup, SecondsSince(m_groupFadeStart), &fadeIn, &fadeOut))
        return;
    for (i32 i = 0; i < m_groupEntries.Size();)
    {
        // The instance has already been stopped when this is true, so only the record is dropped,
        // and the index stays put for the one that moves into its place.
        if (StepRecordFade(m_groupEntries[i], fadeIn, fadeOut))
            m_groupEntries.RemoveAt(i);
        else
            ++i;
    }
}
