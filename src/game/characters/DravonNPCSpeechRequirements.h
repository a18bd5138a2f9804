#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

class DravonGameEntity;

// What a conversation or a quest asks before its action may run: a tag on
// the owner, a tag on the user, a story event some days past, and a story
// event that must not have happened. Each test applies only when its keys
// are set; the fields point into the configuration and must outlive the
// record.
struct DravonNPCSpeechRequirements
{
    const NameString* reqTagOwner = nullptr;
    const NameString* reqTagUser = nullptr;
    const NameString* requiredEventGroup = nullptr;
    const NameString* requiredEventName = nullptr;
    i32 requiredEventDays = 0;
    const NameString* disabledByEventGroup = nullptr;
    const NameString* disabledByEventName = nullptr;
};

// The requirements a conversation or quest configuration holds under its
// stored keys (both classes name the fields alike).
template <class Config> DravonNPCSpeechRequirements NPCSpeechRequirementsOf(const Config& config)
{
    DravonNPCSpeechRequirements requirements;
    requirements.reqTagOwner = &config.m_reqTagOwner;
    requirements.reqTagUser = &config.m_reqTagUser;
    requirements.requiredEventGroup = &config.m_requiredEventGroupName;
    requirements.requiredEventName = &config.m_requiredEventName;
    requirements.requiredEventDays = config.m_requiredEventDaysFromReqEvent;
    requirements.disabledByEventGroup = &config.m_disabledByEventGroupName;
    requirements.disabledByEventName = &config.m_disabledByEventName;
    return requirements;
}

// Whether a conversation's or a quest's component answers `eventId` while
// its owner lacks the gate tag: only the action's id, whether it may run
// and its icon.
bool IsNPCSpeechEventAnsweredWithoutGateTag(i32 eventId);

// The four tests in order (owner tag, user tag, required event, disabling
// event), stopping at the first that fails: false then. A null owner or user
// skips its tag test. Used by DravonNPCSpeechComponent::CanRun (which adds
// the day window) and by the quest's run permission.
bool AreNPCSpeechRequirementsMet(const DravonNPCSpeechRequirements& requirements,
                                 const DravonGameEntity* owner, const DravonGameEntity* user);
