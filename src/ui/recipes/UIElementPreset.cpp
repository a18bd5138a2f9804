// Presets: their class record, their application to an element, and the
// recipe's operations that find and apply them.
#include "ui/recipes/UIElementPreset.h"

#include "core/weak/SafePointer.h"
#include "reflection/config/ProjectConfig.h"
#include "ui/UIElement.h"
#include "ui/UIFlags.h"
#include "ui/recipes/UIElementRecipe.h"
#include "ui/recipes/UIElementSoundReponse.h"
#include "ui/recipes/UIEventRecipe.h"

#include <cstring>

// The records of the preset, the event recipes and the sound response are
// built here, beside the recipe's preset operations that every program with
// elements links, so that the class factory knows them whenever a recipe
// can be read.
static const RTTIRegistration<UIElementPreset> s_uiElementPresetRegistration;
static const RTTIRegistration<UIEventRecipe> s_uiEventRecipeRegistration;
static const RTTIRegistration<UIEventRecipePreset> s_uiEventRecipePresetRegistration;
static const RTTIRegistration<UIApplyPreset> s_uiApplyPresetRegistration;
static const RTTIRegistration<UIEventRecipeAnimation> s_uiEventRecipeAnimationRegistration;
static const RTTIRegistration<UIElementSoundReponse> s_uiElementSoundReponseRegistration;

namespace
{
// The values a preset application can set, one bit each.
enum PresetValueBit : u32
{
    kPresetValueHidden = 0x1,
    kPresetValuePosition = 0x2,
    kPresetValueRotation = 0x4,
    kPresetValueScale = 0x8,
    kPresetValueSize = 0x10,
    kPresetValueColor = 0x20,
};

struct PresetValueName
{
    PresetValueBit bit;
    const char* name;
};

constexpr PresetValueName kPresetValueNames[] = {
    {kPresetValueHidden, "Hidden"}, {kPresetValuePosition, "Position"}, {kPresetValueRotation, "Rotation"},
    {kPresetValueScale, "Scale"},   {kPresetValueSize, "Size"},         {kPresetValueColor, "Color"},
};

// Below this many seconds a preset is set at once instead of animated.
constexpr float kPresetImmediateSeconds = 0.001f;

// The values one application gives the element (a preset's or a recipe's).
struct PresetValues
{
    bool hidden;
    const Vector& position;
    const Vector& rotation;
    const Vector& scale;
    const Vector& size;
    const HDRColor& color;
};

bool ListsPresetValue(const DynarraySafe<NameString>& names, const char* name)
{
    for (const NameString& each : names)
    {
        if (std::strcmp(each.c_str(), name) == 0)
            return true;
    }
    return false;
}

// The common procedure of a preset's and a recipe's values. `listed` tells
// which values the caller's list names.
template <class IsListed>
void ApplyPresetValues(UIElement* element, const PresetValues& values, IsListed listed, float seconds,
                       u32 flags, u32 channel, bool removeOtherActions, bool allProperties)
{
    if (element == nullptr)
        return;
    u32 active = 0;
    for (const PresetValueName& value : kPresetValueNames)
    {
        if (allProperties || listed(value.name))
            active |= value.bit;
    }
    // A preset applied from the element's own show or hide must not start
    // another visibility change; a layout places the element itself.
    if (element->IsChangingVisibility())
        active &= ~kPresetValueHidden;
    if ((flags & kUIPresetFlagKeepPosition) != 0)
        active &= ~kPresetValuePosition;

    if (removeOtherActions)
        element->RemoveAllActions(static_cast<i32>(channel));

    // The render copy of UIFLAG_HIDDEN belongs to the render thread; the
    // game side's flag word is the main thread's view of it.
    bool changeVisibility = false;
    if ((active & kPresetValueHidden) != 0)
    {
        const bool flaggedHidden = (element->GetFlags() & UIFLAG_HIDDEN) != 0;
        changeVisibility = element->IsVisibleFlag() == values.hidden || flaggedHidden != values.hidden;
    }
    Vector linearColor;
    values.color.ToLinearVector(linearColor);

    if (seconds < kPresetImmediateSeconds)
    {
        if (changeVisibility)
        {
            // The change's hooks and callbacks may release the element.
            SafePointer<UIElement> alive(element);
            element->SetVisible(!values.hidden, true, true);
            if (alive.Get() == nullptr)
                return;
        }
        if ((active & kPresetValuePosition) != 0)
            element->SetPosition(values.position);
        if ((active & kPresetValueRotation) != 0)
            element->SetRotation(values.rotation);
        if ((active & kPresetValueScale) != 0)
            element->SetScale(values.scale);
        if ((active & kPresetValueSize) != 0)
            element->SetSize(values.size);
        if ((active & kPresetValueColor) != 0)
            element->SetLinearColor(linearColor);
        return;
    }

    // The value actions run side by side; the closing wait holds back what
    // is queued later on the channel until the time has passed.
    const u32 sideBySide = flags | UIACTIONFLAG_DONOTWAIT;
    if (changeVisibility)
    {
        if (values.hidden)
            element->BlendOutAndHide(seconds, sideBySide, channel, true);
        else
            element->ShowAndBlendIn(seconds, sideBySide, channel);
    }
    if ((active & kPresetValuePosition) != 0)
        element->Move(seconds, values.position, sideBySide, channel);
    if ((active & kPresetValueRotation) != 0)
        element->Rotate(seconds, values.rotation, sideBySide, channel);
    if ((active & kPresetValueScale) != 0)
        element->Scale(seconds, values.scale, sideBySide, channel);
    if ((active & kPresetValueSize) != 0)
        element->ChangeSize(seconds, values.size, sideBySide, channel);
    if ((active & kPresetValueColor) != 0)
        element->ChangeLinearColor(seconds, linearColor, sideBySide, channel);
    element->Wait(seconds, flags & ~UIACTIONFLAG_DONOTWAIT, channel);
}
} // namespace

// ---- UIElementPreset ----

void UIElementPreset::RegisterRTTI(RTTIClassBuilder<UIElementPreset>& builder)
{
    builder.Add("Id", &UIElementPreset::m_id);
    builder.Add("Hidden", &UIElementPreset::m_hidden);
    builder.Add("Position", &UIElementPreset::m_position, 0x40);
    builder.Add("Size", &UIElementPreset::m_size, 0x40);
    builder.Add("Scale", &UIElementPreset::m_scale, 0x40);
    builder.Add("Rotation", &UIElementPreset::m_rotation, 0x40);
    builder.Add("Color", &UIElementPreset::m_color);
    builder.Add("ActiveProperties", &UIElementPreset::m_activeProperties, 0x2);
}

void UIElementPreset::Apply(UIElement* element, float seconds, u32 flags, u32 channel,
                            bool removeOtherActions, bool allProperties)
{
    const PresetValues values{m_hidden, m_position, m_rotation, m_scale, m_size, m_color};
    ApplyPresetValues(
        element, values, [this](const char* name) { return ListsPresetValue(m_activeProperties, name); },
        seconds, flags, channel, removeOtherActions, allProperties);
}

void UIElementPreset::ApplyRecipeValues(const UIElementRecipe* recipe, UIElement* element, float seconds,
                                        u32 flags, u32 channel, bool removeOtherActions, bool allProperties)
{
    if (recipe == nullptr)
        return;
    const PresetValues values{recipe->m_hidden, recipe->m_position, recipe->m_rotation,
                              recipe->m_scale,  recipe->m_size,     recipe->m_color};
    ApplyPresetValues(
        element, values, [recipe](const char* name) { return recipe->IsPropertyActiveInPresets(name); },
        seconds, flags, channel, removeOtherActions, allProperties);
}

// ---- The recipe's preset operations ----

bool UIElementRecipe::ApplyPreset(const char* presetName, UIElement* element, float seconds, u32 flags,
                                  u32 channel, bool removeOtherActions, bool allProperties)
{
    if (element == nullptr)
        return false;
    UIElementPreset* preset = presetName && presetName[0] != '\0' ? FindPreset(presetName) : nullptr;
    if (preset)
    {
        preset->Apply(element, seconds, flags, channel, removeOtherActions, allProperties);
        return true;
    }
    // Without such a preset the recipe's own values stand in when the caller
    // asks for them, or, in projects that keep the old behaviour, whenever
    // the recipe has presets at all.
    const bool reset = (flags & UIACTIONFLAG_RESETIFNOPRESET) != 0;
    const bool oldBehaviour = g_projectConfig.m_oldUIBehaviour && m_presets.Size() > 0 && m_presets[0];
    if (!reset && !oldBehaviour)
        return false;
    ApplyRecipeValues(element, seconds, flags, channel, removeOtherActions);
    return true;
}

void UIElementRecipe::ApplyRecipeValues(UIElement* element, float seconds, u32 flags, u32 channel,
                                        bool removeOtherActions)
{
    // A preset with default values carries the procedure; its own values
    // are not used.
    UIElementPreset carrier;
    carrier.ApplyRecipeValues(this, element, seconds, flags, channel, removeOtherActions, true);
}

UIElementPreset* UIElementRecipe::CreatePreset() const
{
    return new UIElementPreset();
}

UIElementPreset* UIElementRecipe::FindPreset(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (UIElementPreset* preset : m_presets)
    {
        if (preset && std::strcmp(preset->GetId().c_str(), name) == 0)
            return preset;
    }
    return nullptr;
}

const RTTIPolyBaseClass* UIElementRecipe::GetPresetOrSelf(const char* name, const RTTIClass*& recordOut) const
{
    if (name != nullptr && name[0] != '\0')
    {
        if (const UIElementPreset* preset = FindPreset(name))
        {
            recordOut = preset->GetRTTIClass();
            return preset;
        }
    }
    recordOut = GetRTTIClass();
    return this;
}

bool UIElementRecipe::IsPropertyActiveInPresets(const char* propertyName) const
{
    if (propertyName == nullptr)
        return false;
    for (const UIElementPreset* preset : m_presets)
    {
        if (preset && ListsPresetValue(preset->m_activeProperties, propertyName))
            return true;
    }
    return false;
}
