#pragma once
#include "core/containers/Dynarray.h"
#include "game/content/DravonHeadquartersEntry.h"
#include "platform/Types.h"

class DravonHeadquartersSeenSet;
class DravonTimelineDef;

// The note groups of the headquarters board: which of the running
// timeline's entry groups show a note, and whether each has something the
// player has not read. Shared by the panel and by the campaign's
// new-entry flag, which needs no panel.

// One group that shows a note: a copy of the timeline's group (the
// configuration may be read again while the board is shown), the day of
// its earliest visible entry and its mark.
struct DravonHeadquartersNoteGroup
{
    static constexpr i32 kNothingNew = 0;
    static constexpr i32 kUpdated = 1;
    static constexpr i32 kNew = 2;
    // Above every day of a war.
    static constexpr i32 kNoDay = 10000;

    DravonHeadquartersNoteGroup() = default;
    DravonHeadquartersNoteGroup(const DravonHeadquartersNoteGroup& other) { *this = other; }
    // Copies the group with its entries.
    DravonHeadquartersNoteGroup& operator=(const DravonHeadquartersNoteGroup& other);
    // Makes this the note of `group`, its day and mark not yet known.
    void CopyGroup(const DravonHeadquartersEntryGroup& group);

    DravonHeadquartersEntryGroup m_group;
    i32 m_earliestDay = kNoDay;
    i32 m_status = kNothingNew;
};

// The definition of the campaign's timeline; null when the scenarios
// configuration has none of that name.
const DravonTimelineDef* FindHeadquartersTimeline();

// Whether `entry` has an event whose pair the player has not read; entries
// without an event are never new.
bool IsNewHeadquartersEntry(const DravonHeadquartersEntry& entry, const DravonHeadquartersSeenSet& seen);

// Replaces `out` with the groups of the running timeline's "Headquarters"
// that have at least one visible entry, in the timeline's order: each with
// its earliest day and its mark (new when every visible entry is new,
// updated when some are, else nothing new). Empty without a timeline.
void CollectHeadquartersNoteGroups(const DravonHeadquartersSeenSet& seen,
                                   DynarraySafe<DravonHeadquartersNoteGroup>& out);
