/*
 * Looks up the campaign's active level sequence through the global state; only the use function
 * marks it, the other two just read.
 */
#include "game/flow/DravonLevelSequenceRule.h"

#include "game/content/DravonLevelSequencesDef.h"
#include "game/shelter/DravonGlobalState.h"

const DravonLevelSequencesDef* FindFirstActiveLevelSequence()
{
    return GetDravonGlobalState().FindActiveLevelSequence();
}

const DravonLevelSequencesDef* UseFirstActiveLevelSequence()
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    const DravonLevelSequencesDef* active = campaign.FindActiveLevelSequence();
    if (active == nullptr)
        return nullptr;
    // The campaign's own entry (its list is the campaign's), marked in place.
    for (DravonLevelSequencesDef& sequence : campaign.m_levelSequences)
    {
        // Matched by address, so another entry with equal contents is not marked.
        if (&sequence == active)
        {
            sequence.MarkUsed();
            return &sequence;
        }
    }
    // An active sequence outside the list gives null, with nothing marked.
    return nullptr;
}

bool ActiveLevelSequenceSkipsDayIntro()
{
    const DravonLevelSequencesDef* active = FindFirstActiveLevelSequence();
    // No active sequence answers false.
    return active != nullptr && active->m_skipDayIntro;
}
