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

// The four tests in order (owner tag, user tag, required event, disabling
// event), stopping at the first that fails: false then. A null owner or user
// skips its tag test. Used by DravonNPCSpeechComponent::CanRun (which adds
// the day window) and by the quest's run permission.
bool AreNPCSpeechRequirementsMet(const DravonNPCSpeechRequirements& requirements, const DravonGameEntity* owner,
                                 const DravonGameEntity* user);
