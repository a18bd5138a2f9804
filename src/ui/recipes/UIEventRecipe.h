#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class UIElement;

// What an element does when one of its state transitions happens: the base
// does nothing; the subclasses apply one preset or a sequence of presets to
// the element's subtree on channel 0, timed by the hardware clock.
class UIEventRecipe : public RTTIReflected<UIEventRecipe, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "UIEventRecipe";
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<UIEventRecipe>& builder);

    UIEventRecipe();
    ~UIEventRecipe() override = default;

    virtual const char* GetClassName() const { return GetRTTIClass()->GetClassName(); }
    // True when something was applied.
    virtual bool Run(UIElement* element);
    // Seconds the recipe's animation takes.
    virtual float GetDuration() const { return 0.0f; }

    // A label naming what the recipe does; never in the binary form.
    NameString m_action;
};

// Applies one preset of the element's recipe to its subtree.
class UIEventRecipePreset : public RTTIReflected<UIEventRecipePreset, UIEventRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "UIEventRecipePreset";
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<UIEventRecipePreset>& builder);

    UIEventRecipePreset();

    bool Run(UIElement* element) override;
    float GetDuration() const override { return m_time; }

    NameString m_presetName;
    float m_time = 0.0f;
};

// One step of an animation: a preset name and its time.
struct UIApplyPreset : public RTTIReflected<UIApplyPreset, RTTIPropertiesBase>
{
    static constexpr const char* kRTTIClassName = "UIApplyPreset";
    static void RegisterRTTI(RTTIClassBuilder<UIApplyPreset>& builder);

    NameString m_presetName;
    float m_time = 0.0f;
};

// Applies a sequence of presets one after another (looping when asked).
class UIEventRecipeAnimation : public RTTIReflected<UIEventRecipeAnimation, UIEventRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "UIEventRecipeAnimation";
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<UIEventRecipeAnimation>& builder);

    UIEventRecipeAnimation();

    bool Run(UIElement* element) override;
    float GetDuration() const override;

    bool m_loop = false;
    DynarraySafe<UIApplyPreset> m_presets;
};
