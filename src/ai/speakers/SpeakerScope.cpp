#include "ai/speakers/SpeakerScope.h"

#include "ai/nodes/BehaviourTreeInstance.h"
#include "ai/speakers/BehaviourTreePropertyListener.h"
#include "ai/speakers/BehaviourTreePropertySpeaker.h"
#include "ai/speakers/SpeakerTable.h"

void ApplySpeakers(BehaviourTreeInstance& ctx, SpeakerTable* own, SpeakerTable*& saved,
                   const Dynarray<BehaviourTreePropertySpeaker*>& speakers,
                   const Dynarray<BehaviourTreePropertyListener*>& listeners, SpeakerValueSource source,
                   void* sourceUser)
{
    saved = ctx.GetSpeakerTable();
    if (own == nullptr)
        return;
    own->Clear();
    for (const BehaviourTreePropertySpeaker* speaker : speakers)
    {
        if (speaker == nullptr)
            continue;
        // A source's text may change or go once it answers, so it is copied;
        // the tree's own texts are lent.
        const char* value = source != nullptr ? source(sourceUser, speaker->GetListenerName()) : nullptr;
        if (value != nullptr)
            own->Set(speaker->GetListenerName(), value);
        else
            own->SetLent(speaker->GetListenerName(), speaker->GetValue());
    }
    if (saved != nullptr)
    {
        for (const BehaviourTreePropertyListener* listener : listeners)
        {
            if (listener == nullptr || !saved->Contains(listener->GetListenerName()))
                continue;
            // The outer table stays unchanged while this scope is in force.
            own->SetLent(listener->GetPropertyName(), saved->GetValueText(listener->GetListenerName()));
        }
    }
    ctx.SetSpeakerTable(own);
}

void RestoreSpeakers(BehaviourTreeInstance& ctx, SpeakerTable*& saved)
{
    ctx.SetSpeakerTable(saved);
    saved = nullptr;
}
