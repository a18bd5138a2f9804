/*
 * Walks the running timeline's entry groups and turns each one that has a visible entry into a
 * note with its earliest day and its mark. The timeline is looked up by the name in the campaign's
 * game setup, and newness is judged against the caller's set of read event pairs, which is only
 * consulted here. The results are copies, filled by CopyGroup first and given their day and mark
 * afterwards.
 */
#include "game/ui/panels/DravonHeadquartersNoteGroups.h"

#include "game/content/DravonGameSetup.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/DravonTimelineDef.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/ui/panels/DravonHeadquartersSeenSet.h"

#include <algorithm>

DravonHeadquartersNoteGroup& DravonHeadquartersNoteGroup::operator=(const DravonHeadquartersNoteGroup& other)
{
    // Without this test CopyGroup would reset the day and mark of the very object they are about
    // to be read from.
    if (this == &other)
        return *this;
    CopyGroup(other.m_group);
    // These follow CopyGroup because it resets both.
    m_earliestDay = other.m_earliestDay;
    m_status = other.m_status;
    return *this;
}

void DravonHeadquartersNoteGroup::CopyGroup(const DravonHeadquartersEntryGroup& group)
{
    m_group.m_name = group.m_name;
    m_group.m_text = group.m_text;
    m_group.m_hiddenAfter = group.m_hiddenAfter;
    m_group.m_headquartersEntries.Assign(group.m_headquartersEntries);
    m_group.m_pinId = group.m_pinId;
    m_earliestDay = kNoDay;
    m_status = kNothingNew;
}

const DravonTimelineDef* FindHeadquartersTimeline()
{
    return GetDravonScenariosConfig().FindTimeline(GetDravonGlobalState().GetGameSetup().GetTimelineName());
}

// An entry without an event counts as read from the start, so it can turn a group's mark from new
// to updated.
bool IsNewHeadquartersEntry(const DravonHeadquartersEntry& entry, const DravonHeadquartersSeenSet& seen)
{
    return entry.m_visibleAfter.IsSet() && !seen.Contains(entry.m_visibleAfter);
}

void CollectHeadquartersNoteGroups(const DravonHeadquartersSeenSet& seen,
                                   DynarraySafe<DravonHeadquartersNoteGroup>& out)
{
    out.Clear();
    const DravonTimelineDef* timeline = FindHeadquartersTimeline();
    if (timeline == nullptr)
        return;
    for (const DravonHeadquartersEntryGroup& group : timeline->m_entryGroups)
    {
        // Starts above every real day, so the first visible entry always lowers it.
        i32 earliest = DravonHeadquartersNoteGroup::kNoDay;
        i32 fresh = 0;
        i32 read = 0;
        for (const DravonHeadquartersEntry& entry : group.m_headquartersEntries)
        {
            if (!entry.IsVisible())
                continue;
            earliest = std::min(earliest, entry.GetDay());
            if (IsNewHeadquartersEntry(entry, seen))
                ++fresh;
            else
                ++read;
        }
        if (fresh + read == 0)
            continue;
        DravonHeadquartersNoteGroup note;
        note.CopyGroup(group);
        note.m_earliestDay = earliest;
        // For example, visible entries on days 4, 2 and 6 with only the last unread give earliest
        // 2, fresh 1 and read 2, hence updated; with all three unread, read is 0 and the note is
        // new.
        note.m_status = fresh == 0  ? DravonHeadquartersNoteGroup::kNothingNew
                        : read == 0 ? DravonHeadquartersNoteGroup::kNew
                                    : DravonHeadquartersNoteGroup::kUpdated;
        out.Add(note);
    }
}
