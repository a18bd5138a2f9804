// Whether the talk action may run now: the requirements a conversation
// shares with a quest, then the conversation's day window.
#include "game/characters/DravonNPCDialogueServices.h"
#include "game/characters/DravonNPCSpeechComponent.h"
#include "game/characters/DravonNPCSpeechRequirements.h"

#include "game/entities/DravonGameEntity.h"
#include "game/story/DravonDiary.h"

namespace NPCSpeechComponentPermissionParts
{
bool IsSet(const NameString* name)
{
    return name != nullptr && !name->IsEmpty();
}

// A day limit below 0 is no limit.
bool IsWithinDayWindow(i32 day, i32 validFromDay, i32 validToDay)
{
    return (validFromDay < 0 || validFromDay <= day) && (validToDay < 0 || day <= validToDay);
}
} // namespace NPCSpeechComponentPermissionParts

bool AreNPCSpeechRequirementsMet(const DravonNPCSpeechRequirements& requirements,
                                 const DravonGameEntity* owner, const DravonGameEntity* user)
{
    using NPCSpeechComponentPermissionParts::IsSet;
    if (owner != nullptr && IsSet(requirements.reqTagOwner) && !owner->HasTagName(*requirements.reqTagOwner))
        return false;
    if (user != nullptr && IsSet(requirements.reqTagUser) && !user->HasTagName(*requirements.reqTagUser))
        return false;
    const DravonDiary& diary = GetDravonDiary();
    // An event never logged is -1 days ago: it fails any requirement of 0
    // days or more.
    if (IsSet(requirements.requiredEventGroup) && IsSet(requirements.requiredEventName) &&
        diary.GetDaysFromEvent(*requirements.requiredEventGroup, *requirements.requiredEventName) <
            requirements.requiredEventDays)
        return false;
    if (IsSet(requirements.disabledByEventGroup) && IsSet(requirements.disabledByEventName) &&
        diary.GetDaysFromEvent(*requirements.disabledByEventGroup, *requirements.disabledByEventName) >= 0)
        return false;
    return true;
}

bool DravonNPCSpeechComponent::CanRun(DravonGameEntity* user) const
{
    const DravonNPCSpeechComponentConfig& config = *m_speechConfig;
    const DravonNPCSpeechRequirements requirements = NPCSpeechRequirementsOf(config);
    if (!AreNPCSpeechRequirementsMet(requirements, m_owner.Get(), user))
        return false;
    return NPCSpeechComponentPermissionParts::IsWithinDayWindow(
        GetDravonNPCDialogueServices().GetCurrentDay(), config.m_validFromDay, config.m_validToDay);
}
