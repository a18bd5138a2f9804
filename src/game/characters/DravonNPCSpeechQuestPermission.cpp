// May the quest action run now (event 292).
#include "game/characters/DravonNPCSpeechQuest.h"
#include "game/characters/DravonNPCSpeechRequirements.h"

bool DravonNPCSpeechQuest::CanRun(const DravonGameEntity* npc, const DravonGameEntity* user) const
{
    if (m_completed)
        return false;
    // The quest has no day window: the conversation's first four tests only.
    const DravonNPCSpeechQuestConfig& config = *m_questConfig;
    const DravonNPCSpeechRequirements requirements = NPCSpeechRequirementsOf(config);
    return AreNPCSpeechRequirementsMet(requirements, npc, user);
}
