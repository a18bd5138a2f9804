#include "ai/speakers/SpeakerScope.h"

#include "ai/nodes/BehaviourTreeInstance.h"
#include "ai/speakers/BehaviourTreePropertyListener.h"
#include "ai/speakers/BehaviourTreePropertySpeaker.h"
#include "ai/speakers/SpeakerTable.h"

namespace
{
// The texts a fill from the speakers alone lends, name and value of each in
// order; false when there are too many to record (or a null slot).
bool GatherSpeakerTexts(const Dynarray<BehaviourTreePropertySpeaker*>& speakers,
                        const char* (&texts)[SpeakerTable::kMaxLentFillTexts], i32& count)
{
    count = 0;
    if (speakers.Size() * 2 > SpeakerTable::kMaxLentFillTexts)
        return false;
    for (const BehaviourTreePropertySpeaker* speaker : speakers)
    {
        if (speaker == nullptr)
            return false;
        texts[count++] = speaker->GetListenerName();
        texts[count++] = speaker->GetValue();
    }
    return true;
}

// Whether a scope's fill lends the tree's own speaker texts alone: no value
// source, and no outer values to forward. Those texts do not change while
// the tree runs, so such a fill may be recorded and kept.
bool FillsFromSpeakersAlone(const SpeakerTable* saved,
                            const Dynarray<BehaviourTreePropertyListener*>& listeners,
                            SpeakerValueSource source)
{
    return source == nullptr && (saved == nullptr || listeners.Size() == 0);
}

// Whether `own` still holds what a fill from these speakers alone would
// lend it.
bool HoldsFillOf(const SpeakerTable& own, const Dynarray<BehaviourTreePropertySpeaker*>& speakers)
{
    const i32 count = speakers.Size();
    if (!own.IsLentFillIntact(count * 2))
        return false;
    for (i32 i = 0; i < count; ++i)
    {
        const BehaviourTreePropertySpeaker* speaker = speakers[i];
        if (speaker == nullptr || own.GetLentFillText(2 * i) != speaker->GetListenerName() ||
            own.GetLentFillText(2 * i + 1) != speaker->GetValue())
            return false;
    }
    return true;
}
} // namespace

void FillSpeakerScope(SpeakerTable& own, const SpeakerTable* saved,
                      const Dynarray<BehaviourTreePropertySpeaker*>& speakers,
                      const Dynarray<BehaviourTreePropertyListener*>& listeners, SpeakerValueSource source,
                      void* sourceUser)
{
    const char* texts[SpeakerTable::kMaxLentFillTexts];
    i32 textCount = 0;
    const bool recordable =
        FillsFromSpeakersAlone(saved, listeners, source) && GatherSpeakerTexts(speakers, texts, textCount);
    own.Clear();
    for (const BehaviourTreePropertySpeaker* speaker : speakers)
    {
        if (speaker == nullptr)
            continue;
        // A source's text may change or go once it answers, so it is copied;
        // the tree's own texts are lent.
        const char* value = source != nullptr ? source(sourceUser, speaker->GetListenerName()) : nullptr;
        if (value != nullptr)
            own.Set(speaker->GetListenerName(), value);
        else
            own.SetLent(speaker->GetListenerName(), speaker->GetValue());
    }
    if (saved != nullptr)
    {
        for (const BehaviourTreePropertyListener* listener : listeners)
        {
            if (listener == nullptr || !saved->Contains(listener->GetListenerName()))
                continue;
            // The outer table stays unchanged while this scope is in force.
            own.SetLent(listener->GetPropertyName(), saved->GetValueText(listener->GetListenerName()));
        }
    }
    if (recordable)
        own.NoteLentFill(texts, textCount);
}

void ApplySpeakers(BehaviourTreeInstance& ctx, SpeakerTable* own, SpeakerTable*& saved,
                   const Dynarray<BehaviourTreePropertySpeaker*>& speakers,
                   const Dynarray<BehaviourTreePropertyListener*>& listeners, SpeakerValueSource source,
                   void* sourceUser)
{
    saved = ctx.GetSpeakerTable();
    if (own == nullptr)
        return;
    // The table kept from the last entry is still right unless someone set
    // or cleared an entry or a speaker's texts moved.
    if (!FillsFromSpeakersAlone(saved, listeners, source) || !HoldsFillOf(*own, speakers))
        FillSpeakerScope(*own, saved, speakers, listeners, source, sourceUser);
    ctx.SetSpeakerTable(own);
}

void RestoreSpeakers(BehaviourTreeInstance& ctx, SpeakerTable*& saved)
{
    ctx.SetSpeakerTable(saved);
    saved = nullptr;
}
