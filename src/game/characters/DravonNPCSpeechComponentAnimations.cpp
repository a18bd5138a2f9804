// The talk animations of one line: listener, speaker and the reset.
#include "game/characters/DravonNPCSpeechComponent.h"

#include "game/config/DravonSpeechesConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/DravonSimpleAnimationRequest.h"

namespace NPCSpeechComponentAnimations
{
// The animation a line's name stands for. A preset's name draws one of the
// preset's animations (none when the preset lists none); any other set name
// is an animation named directly; an empty name draws from `defaultPreset`
// when one is set.
struct ResolvedAnimation
{
    NameString Name;
    bool NamedDirectly = false;
};

ResolvedAnimation Resolve(const NameString& setName, const NameString& defaultPreset)
{
    const DravonSpeechesConfig& speeches = GetDravonSpeechesConfig();
    ResolvedAnimation resolved;
    if (setName.IsEmpty())
    {
        if (!defaultPreset.IsEmpty())
            resolved.Name = speeches.PickPresetAnimation(defaultPreset);
    }
    else if (speeches.HasPreset(setName))
    {
        resolved.Name = speeches.PickPresetAnimation(setName);
    }
    else
    {
        resolved.Name = setName;
        resolved.NamedDirectly = true;
    }
    return resolved;
}

// A talk animation played at once, whatever the character does, without a
// timed or looping middle; `pivotDrive` is the line's pivot-drive direction.
DravonSimpleAnimationRequest MakeRequest(const NameString& name, u32 pivotDrive)
{
    DravonSimpleAnimationRequest request;
    request.Name = name;
    request.Loop = 0;
    request.Pivot = static_cast<i32>(pivotDrive);
    request.Accepted = 0;
    request.Duration = -1.0f;
    request.BlendTime = 0.0f;
    request.Drive = 0;
    request.StopRouteAfter = 0;
    request.Force = 1;
    return request;
}

// The handler writes into the request (its answer, its name), so each
// character is sent a copy of its own.
void Send(DravonGameEntity& character, const DravonSimpleAnimationRequest& request)
{
    DravonSimpleAnimationRequest copy = request;
    character.SendGameEvent(DRAVON_EVENT_PLAYSIMPLEANIMATION, &copy, true);
}
} // namespace NPCSpeechComponentAnimations

void DravonNPCSpeechComponent::PlayLineAnimations(i32 index)
{
    using namespace NPCSpeechComponentAnimations;
    DynarraySafe<DravonSpeechDataEntry>& lines = m_speechConfig->m_dialogue;
    DravonSpeechDataEntry& line = lines[index];
    const DravonSpeechAnimationsPresetsConfig& presets = GetDravonSpeechesConfig().m_animationPresets;

    // Listener first, then speaker: each preset draw takes one value of the
    // shared generator, in this order.
    const ResolvedAnimation listenerAnimation =
        Resolve(line.m_listenerAnimName, presets.m_defaultListenerPreset);
    const ResolvedAnimation speakerAnimation =
        Resolve(line.m_speakerAnimName, presets.m_defaultSpeakerPreset);
    const DravonSimpleAnimationRequest listenerRequest =
        MakeRequest(listenerAnimation.Name, line.m_listenerPivotDriveDir);
    const DravonSimpleAnimationRequest speakerRequest =
        MakeRequest(speakerAnimation.Name, line.m_speakerPivotDriveDir);
    // An empty name ends the talk animation a character still plays.
    const DravonSimpleAnimationRequest resetRequest = MakeRequest(NameString(), 0);

    DravonGameEntity* owner = m_owner.Get();
    DravonGameEntity* user = m_user.Get();
    const bool ownerKeepsOwnAnims = m_speechConfig->m_ownerDoNotOverrideAnims;
    const DravonSpeechDataEntry* previous = index > 0 ? &lines[index - 1] : nullptr;

    if (!line.m_isOwner)
    {
        // The user speaks, the owner listens.
        if (user != nullptr && !speakerRequest.Name.IsEmpty())
        {
            line.m_userAnimStarted = true;
            Send(*user, speakerRequest);
        }
        if (owner != nullptr && !(ownerKeepsOwnAnims && !listenerAnimation.NamedDirectly))
        {
            if (!listenerRequest.Name.IsEmpty())
            {
                line.m_ownerAnimStarted = true;
                Send(*owner, listenerRequest);
            }
            else if (m_speechConfig->m_ownerAnimated && previous != nullptr && previous->m_ownerAnimStarted)
            {
                line.m_ownerAnimStarted = true;
                Send(*owner, resetRequest);
            }
        }
        return;
    }

    // The owner speaks, the user listens.
    if (owner != nullptr && !speakerRequest.Name.IsEmpty() &&
        (!ownerKeepsOwnAnims || speakerAnimation.NamedDirectly))
    {
        line.m_ownerAnimStarted = true;
        Send(*owner, speakerRequest);
    }
    if (user != nullptr)
    {
        if (!listenerRequest.Name.IsEmpty())
        {
            line.m_userAnimStarted = true;
            Send(*user, listenerRequest);
        }
        else if (m_speechConfig->m_userAnimated && previous != nullptr && previous->m_userAnimStarted)
        {
            // The user's reset leaves its flag as it was.
            Send(*user, resetRequest);
        }
    }
}
