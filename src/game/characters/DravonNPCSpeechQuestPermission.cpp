// May the quest action run now (event 292).
#include "game/characters/DravonNPCSpeechQuest.h"
#include "game/characters/DravonNPCSpeechRequirements.h"

bool DravonNPCSpeechQuest::CanRun(const DravonGameEntity* npc, const DravonGameEntity* user) const
{
    if (m_completed)
        return false;
    // The quest has no day window: the conversation's first four tests only.
    const DravonNPCSpeechQuestConfig& config = *m_questConfig;
    DravonNPCSpeechRequirements requirements;
    requirements.reqTagOwner = &config.m_reqTagOwner;
    requirements.reqTagUser = &config.m_reqTagUser;
    requirements.requiredEventGroup = &config.m_requiredEventGroupName;
    requirements.requiredEventName = &config.m_requiredEventName;
    requirements.requiredEventDays = config.m_requiredEventDaysFromReqEvent;
    requirements.disabledByEventGroup = &config.m_disabledByEventGroupName;
    requirements.disabledByEventName = &config.m_disabledByEventName;
    return AreNPCSpeechRequirementsMet(requirements, npc, user);
}
