#pragma once
#include "core/containers/Dynarray.h"

class BehaviourTreeInstance;
class BehaviourTreePropertyListener;
class BehaviourTreePropertySpeaker;
class SpeakerTable;

// The scope a change-property decorator puts in force around everything its
// child does (condition checks, ticks, preparation), kept per agent in the
// decorator's record: its own table and the table that was in force outside.
//
// Inside the scope the table in force holds only the decorator's speakers and
// the outer values its own listeners forward: a listener whose "Listener"
// names an outer value passes that value in under the listener's "Property"
// name, overriding a speaker of the same name. Outer values not forwarded
// stay invisible below, so nested decorators form a chain of scopes that pass
// values on explicitly.

// Where a decorator takes its speakers' values from; null means the speaker's
// own "Value". Returns null to fall back to the speaker's own value.
using SpeakerValueSource = const char* (*)(void* user, const char* listenerName);

// Saves the table in force in `saved`, refills `own` (speakers in order, then
// the forwarded values; FillSpeakerScope) unless it still holds exactly that
// fill, and puts it in force. With a null `own` (it could not be made) the
// outer table stays in force.
void ApplySpeakers(BehaviourTreeInstance& ctx, SpeakerTable* own, SpeakerTable*& saved,
                   const Dynarray<BehaviourTreePropertySpeaker*>& speakers,
                   const Dynarray<BehaviourTreePropertyListener*>& listeners,
                   SpeakerValueSource source = nullptr, void* sourceUser = nullptr);

// The fill of ApplySpeakers: clears `own`, then sets each speaker in order
// (its value from `source` where that gives one, copied; else the speaker's
// own texts, lent), then each value of `saved` that a listener forwards.
// A fill from the speakers' own texts alone is recorded in `own`, so that
// ApplySpeakers keeps it while it stays what a refill would give.
void FillSpeakerScope(SpeakerTable& own, const SpeakerTable* saved,
                      const Dynarray<BehaviourTreePropertySpeaker*>& speakers,
                      const Dynarray<BehaviourTreePropertyListener*>& listeners, SpeakerValueSource source,
                      void* sourceUser);

// Puts the saved outer table back in force and forgets it.
void RestoreSpeakers(BehaviourTreeInstance& ctx, SpeakerTable*& saved);
