#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class DravonAditionalLocationDescriptionEntry;
class DravonScavengeLocationEntry;
struct DravonScavengeLocationState;

// The extra paragraphs of a scavenge location's long description, which the
// night's location list shows after the location's long description: each
// applies once its diary events have happened (inverted: while they have
// not) and the location has been entered often enough, and may mark the
// location as updated since the last visit.
//
// A location's paragraphs are the AdditionalDescription list of its pack
// entry; the campaign's saved state of the location (by the entry's Name)
// tells its visits. Main thread only.

// Whether `entry` applies, `saved` being the location's saved state (null
// while it was never entered):
// - its event (EventGroupName, EventName) has happened, or with
//   InvertCondition has not;
// - with an AlternateEventGroupName, the second event (both names set)
//   likewise;
// - MinCountVisits is 0 or less, or the location was entered at least that
//   often.
bool AdditionalDescriptionApplies(const DravonAditionalLocationDescriptionEntry& entry,
                                  const DravonScavengeLocationState* saved);

// Appends to `text` the paragraphs of `entries` that apply, in order, to the
// location `locationName`: each after two line breaks and the colour markup
// "|#color=FF3800|", or, for an entry with Replace, in place of everything
// before it (without the markup). Entries without a text key are skipped.
// When anything was appended the text ends with a 0; a 0 the text ended
// with before is taken off first, so that the paragraphs are not hidden
// behind it.
void AppendAdditionalDescription(const NameString& locationName,
                                 const DynarraySafe<DravonAditionalLocationDescriptionEntry>& entries,
                                 Dynarray<unichar>& text);
// The same for the paragraphs of the pack entry `location`.
void AppendAdditionalDescription(const DravonScavengeLocationEntry& location, Dynarray<unichar>& text);

// Whether a paragraph of `entries` marked MarkUpdated applies and is news
// for the location `locationName`: the location was never entered, or its
// event happened on a day after the location was last left. An event that
// has not happened (an inverted paragraph's) is no news.
bool IsAdditionalDescriptionUpdated(const NameString& locationName,
                                    const DynarraySafe<DravonAditionalLocationDescriptionEntry>& entries);
// The same for the paragraphs of the pack entry `location`.
bool IsAdditionalDescriptionUpdated(const DravonScavengeLocationEntry& location);
