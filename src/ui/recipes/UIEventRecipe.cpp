// Event recipes: what an element does on one of its state transitions.
// Their class records are built in UIElementPreset.cpp.
#include "ui/recipes/UIEventRecipe.h"

#include "reflection/SerializationMode.h"
#include "ui/UIElement.h"
#include "ui/UIFlags.h"

namespace
{
// Event recipes run on channel 0, timed by the hardware clock, so that a
// paused game does not freeze the interface's reactions.
constexpr u32 kEventRecipeChannel = 0;
constexpr u32 kEventRecipeActionFlags = UIACTIONFLAG_SYSTEMTIME;
} // namespace

// ---- UIEventRecipe ----

void UIEventRecipe::RegisterRTTI(RTTIClassBuilder<UIEventRecipe>& builder)
{
    // The label is for editors only: it stays out of the binary form (0x1 is
    // an editor hint).
    builder.Add("Action", &UIEventRecipe::m_action, kPropertyNoSolid | 0x1);
}

UIEventRecipe::UIEventRecipe() : m_action("Do nothing") {}

bool UIEventRecipe::Run(UIElement* element)
{
    (void)element;
    return false;
}

// ---- UIEventRecipePreset ----

void UIEventRecipePreset::RegisterRTTI(RTTIClassBuilder<UIEventRecipePreset>& builder)
{
    builder.Add("Preset name", &UIEventRecipePreset::m_presetName);
    builder.Add("Time", &UIEventRecipePreset::m_time);
}

UIEventRecipePreset::UIEventRecipePreset()
{
    m_action.Set("Apply preset with customable time");
}

bool UIEventRecipePreset::Run(UIElement* element)
{
    if (element == nullptr || m_presetName.IsEmpty())
        return false;
    return element->ApplyRecipePreset(m_presetName.c_str(), true, m_time, kEventRecipeActionFlags,
                                      kEventRecipeChannel, false, false);
}

// ---- UIApplyPreset ----

void UIApplyPreset::RegisterRTTI(RTTIClassBuilder<UIApplyPreset>& builder)
{
    builder.Add("Preset name", &UIApplyPreset::m_presetName);
    builder.Add("Time", &UIApplyPreset::m_time);
}

// ---- UIEventRecipeAnimation ----

void UIEventRecipeAnimation::RegisterRTTI(RTTIClassBuilder<UIEventRecipeAnimation>& builder)
{
    builder.Add("Loop", &UIEventRecipeAnimation::m_loop);
    builder.Add("Presets", &UIEventRecipeAnimation::m_presets, 0x110000);
}

UIEventRecipeAnimation::UIEventRecipeAnimation()
{
    m_action.Set("Apply animation");
}

bool UIEventRecipeAnimation::Run(UIElement* element)
{
    if (element == nullptr)
        return false;
    // Every application ends with a wait on the channel, so the steps play
    // one after another; the first step of the list clears what the channel
    // held before.
    SafePointer<UIElement> alive(element);
    const u32 flags = kEventRecipeActionFlags | (m_loop ? UIACTIONFLAG_REPEAT : 0u);
    bool applied = false;
    for (i32 i = 0; i < m_presets.Size(); ++i)
    {
        const UIApplyPreset& step = m_presets[i];
        if (step.m_presetName.IsEmpty())
            continue;
        // A step's show or hide may release the element.
        if (alive.Get() == nullptr)
            break;
        applied |= element->ApplyRecipePreset(step.m_presetName.c_str(), true, step.m_time, flags,
                                              kEventRecipeChannel, i == 0, false);
    }
    return applied;
}

float UIEventRecipeAnimation::GetDuration() const
{
    float seconds = 0.0f;
    for (const UIApplyPreset& step : m_presets)
        seconds += step.m_time;
    return seconds;
}
