// Sound responses: their class record's properties and the recipe's playing
// of them. The record itself is built in UIElementPreset.cpp.
#include "ui/recipes/UIElementSoundReponse.h"

#include "audio/SoundEntriesContainer.h"
#include "ui/recipes/UIElementRecipe.h"

#include <cstdio>

namespace
{
// The event ids' names, in id order; the enumeration's value names.
const char* const kUIRecipeEventNames[] = {
    "OnShow",
    "OnHide",
    "OnEnable",
    "OnSelect",
    "OnUnselect",
    "OnHighlight",
    "OnSelectedHightlight",
    "OnPress",
    "OnUnpress",
    "OnFocus",
    "OnDisable",
    "OnDisabledSelect",
    "OnDisabledUnselect",
    "OnDisabledHighlight",
    "OnDisabledSelectedHightlight",
    "OnDisabledPress",
    "OnDisabledUnpress",
    "OnDisabledFocus",
    "OnCustomEvent",
    nullptr,
};
static_assert(sizeof(kUIRecipeEventNames) / sizeof(kUIRecipeEventNames[0]) == kUIRecipeSoundEventCount + 1);

// Editors list an entry by its event's name (empty for an id past the
// table).
void LabelSoundResponse(const UIElementSoundReponse& response, char* buffer, u32 size)
{
    if (size == 0)
        return;
    const char* name = GetUIRecipeEventName(response.m_eventId);
    std::snprintf(buffer, size, "%s", name ? name : "");
}

// UI sounds belong to no entity and play at the entry's own volume.
constexpr i32 kUISoundChannel = 0;
constexpr float kUISoundStartDelay = 0.0f;
constexpr float kUISoundVolumeFactor = 1.0f;
} // namespace

const char* GetUIRecipeEventName(u32 eventId)
{
    return eventId < kUIRecipeSoundEventCount ? kUIRecipeEventNames[eventId] : nullptr;
}

void UIElementSoundReponse::RegisterRTTI(RTTIClassBuilder<UIElementSoundReponse>& builder)
{
    builder.SetDisplayText<&LabelSoundResponse>();
    builder.Add("Event id", &UIElementSoundReponse::m_eventId, 0x80, nullptr, kUIRecipeEventNames);
    builder.Add("Sound", &UIElementSoundReponse::m_sound);
}

void UIElementRecipe::PlayEventSound(u32 eventId) const
{
    // Every matching entry plays; the container logs names it does not know.
    for (const UIElementSoundReponse& response : m_eventSounds)
    {
        if (response.m_eventId != eventId || response.m_sound.IsEmpty())
            continue;
        SoundEntriesContainer::_PlaySoundEntry(response.m_sound.c_str(), nullptr, kUISoundChannel,
                                               kUISoundStartDelay, kUISoundVolumeFactor, nullptr, 0);
    }
}
