// The element's state hooks and their defaults, main thread.
//
// A hook gives the element the look of a state: it plays the recipe's event
// sounds and, for an animated change, runs the recipe's event recipe for
// that state; without one it answers the default hook, which widgets
// override. The recipe's side is reached only through the recipe seam below.
#include "ui/UIElement.h"
#include "ui/actions/UIActionKinds.h"
#include "ui/recipes/UIElementRecipe.h"
#include "ui/recipes/UIEventRecipe.h"

namespace
{
// The recipe's reactions of one hook: its event-sound id, which below 18 is
// also the index of its event recipe, and the name of the recipe property
// that holds the event recipe (null: the hook has none).
struct StateHookRecipe
{
    u32 soundId;
    const char* eventRecipe;
};

constexpr StateHookRecipe kShowHook{0, "OnShow"};
constexpr StateHookRecipe kHideHook{1, "OnHide"};
constexpr StateHookRecipe kEnableHook{2, "OnEnable"};
constexpr StateHookRecipe kSelectHook{3, "OnSelect"};
constexpr StateHookRecipe kUnselectHook{4, "OnUnselect"};
constexpr StateHookRecipe kHighlightHook{5, "OnHighlight"};
constexpr StateHookRecipe kSelectedHighlightHook{6, "OnSHighlight"};
constexpr StateHookRecipe kPressHook{7, "OnPress"};
constexpr StateHookRecipe kUnpressHook{8, "OnUnPress"};
constexpr StateHookRecipe kFocusHook{9, "OnFocus"};
constexpr StateHookRecipe kDisableHook{10, "OnDisable"};
constexpr StateHookRecipe kDisabledSelectHook{11, "OnDSelect"};
constexpr StateHookRecipe kDisabledUnselectHook{12, "OnDUnselect"};
constexpr StateHookRecipe kDisabledHighlightHook{13, "OnDHighlight"};
constexpr StateHookRecipe kDisabledSelectedHighlightHook{14, "OnDSHighlight"};
constexpr StateHookRecipe kDisabledPressHook{15, "OnDPress"};
constexpr StateHookRecipe kDisabledUnpressHook{16, "OnDUnPress"};
constexpr StateHookRecipe kDisabledFocusHook{17, "OnDFocus"};
constexpr StateHookRecipe kCustomEventHook{18, nullptr};

// ---- Recipe seam ----
// The three calls through which the state hooks reach the element's recipe.

// Plays the recipe's event sounds of `soundId`.
void PlayRecipeEventSounds(const UIElementRecipe& recipe, UIElement& element, u32 soundId)
{
    (void)element;
    recipe.PlayEventSound(soundId);
}

// Runs the recipe's event recipe of the hook on the element: false when the
// recipe has none; otherwise true, with the event recipe's answer in
// `result`.
bool RunRecipeEventRecipe(const UIElementRecipe& recipe, UIElement& element, const StateHookRecipe& hook,
                          bool& result)
{
    UIEventRecipe* eventRecipe = hook.eventRecipe ? recipe.GetEventRecipe(hook.soundId) : nullptr;
    if (eventRecipe == nullptr)
        return false;
    result = eventRecipe->Run(&element);
    return true;
}

// The length in seconds of the recipe's event recipe of the hook; 0 when it
// has none.
float GetRecipeEventRecipeDuration(const UIElementRecipe& recipe, const StateHookRecipe& hook)
{
    const UIEventRecipe* eventRecipe = hook.eventRecipe ? recipe.GetEventRecipe(hook.soundId) : nullptr;
    return eventRecipe ? eventRecipe->GetDuration() : 0.0f;
}
// ---- End of the recipe seam ----

// The common body of the hooks: the recipe's sounds (the show sounds always,
// the others only with an animated change), then its event recipe for an
// animated change, else the default hook.
bool RunStateHook(UIElement& element, const StateHookRecipe& hook, bool immediate,
                  bool (UIElement::*defaultHook)(bool))
{
    if (const UIElementRecipe* recipe = element.GetRecipe())
    {
        if (hook.soundId == kShowHook.soundId || !immediate)
            PlayRecipeEventSounds(*recipe, element, hook.soundId);
        // The sounds may have released the element's recipe.
        recipe = element.GetRecipe();
        bool result = false;
        if (recipe && !immediate && hook.eventRecipe && RunRecipeEventRecipe(*recipe, element, hook, result))
            return result;
    }
    return (element.*defaultHook)(immediate);
}

// How long an animated hide of the element lasts: its own hide animation
// plus those of its children that are shown, down the tree.
float HideDuration(const UIElement& element)
{
    float seconds = 0.0f;
    if (const UIElementRecipe* recipe = element.GetRecipe())
        seconds = GetRecipeEventRecipeDuration(*recipe, kHideHook);
    for (const UIElement* child = element.GetFirstChild(); child; child = child->GetNextSibling())
    {
        if (child->IsVisibleFlag())
            seconds += HideDuration(*child);
    }
    return seconds;
}

// The time an animated enable or disable look takes.
constexpr float kPresetBlendSeconds = 0.1f;
} // namespace

// ---- Show and hide ----

bool UIElement::BeforeShow(bool immediate)
{
    (void)immediate;
    ClearFlag(UIFLAG_HIDDEN, false);
    return true;
}

bool UIElement::FinishHide(bool immediate)
{
    if (immediate)
        RaiseFlag(UIFLAG_HIDDEN, false);
    else
        AddAction(new UIActionHide(HideDuration(*this), m_defaultActionFlags, 0));
    return true;
}

// ---- State hooks ----

bool UIElement::OnShow(bool immediate)
{
    return RunStateHook(*this, kShowHook, immediate, &UIElement::DefaultOnShow);
}

bool UIElement::OnHide(bool immediate)
{
    return RunStateHook(*this, kHideHook, immediate, &UIElement::DefaultOnHide);
}

bool UIElement::OnEnable(bool immediate)
{
    return RunStateHook(*this, kEnableHook, immediate, &UIElement::DefaultOnEnable);
}

bool UIElement::OnSelect(bool immediate)
{
    return RunStateHook(*this, kSelectHook, immediate, &UIElement::DefaultOnSelect);
}

bool UIElement::OnUnselect(bool immediate)
{
    return RunStateHook(*this, kUnselectHook, immediate, &UIElement::DefaultOnUnselect);
}

bool UIElement::OnHighlight(bool immediate)
{
    return RunStateHook(*this, kHighlightHook, immediate, &UIElement::DefaultOnHighlight);
}

bool UIElement::OnSelectedHighlight(bool immediate)
{
    return RunStateHook(*this, kSelectedHighlightHook, immediate, &UIElement::DefaultOnSelectedHighlight);
}

bool UIElement::OnPress(bool immediate)
{
    return RunStateHook(*this, kPressHook, immediate, &UIElement::DefaultOnPress);
}

bool UIElement::OnUnpress(bool immediate)
{
    return RunStateHook(*this, kUnpressHook, immediate, &UIElement::DefaultOnUnpress);
}

bool UIElement::OnFocus(bool immediate)
{
    return RunStateHook(*this, kFocusHook, immediate, &UIElement::DefaultOnFocus);
}

bool UIElement::OnDisable(bool immediate)
{
    return RunStateHook(*this, kDisableHook, immediate, &UIElement::DefaultOnDisable);
}

bool UIElement::OnDisabledSelect(bool immediate)
{
    return RunStateHook(*this, kDisabledSelectHook, immediate, &UIElement::DefaultOnDisabledSelect);
}

bool UIElement::OnDisabledUnselect(bool immediate)
{
    return RunStateHook(*this, kDisabledUnselectHook, immediate, &UIElement::DefaultOnDisabledUnselect);
}

bool UIElement::OnDisabledHighlight(bool immediate)
{
    return RunStateHook(*this, kDisabledHighlightHook, immediate, &UIElement::DefaultOnDisabledHighlight);
}

bool UIElement::OnDisabledSelectedHighlight(bool immediate)
{
    return RunStateHook(*this, kDisabledSelectedHighlightHook, immediate,
                        &UIElement::DefaultOnDisabledSelectedHighlight);
}

bool UIElement::OnDisabledPress(bool immediate)
{
    return RunStateHook(*this, kDisabledPressHook, immediate, &UIElement::DefaultOnDisabledPress);
}

bool UIElement::OnDisabledUnpress(bool immediate)
{
    return RunStateHook(*this, kDisabledUnpressHook, immediate, &UIElement::DefaultOnDisabledUnpress);
}

bool UIElement::OnDisabledFocus(bool immediate)
{
    return RunStateHook(*this, kDisabledFocusHook, immediate, &UIElement::DefaultOnDisabledFocus);
}

bool UIElement::OnCustomEvent(bool immediate)
{
    // The custom event's sounds play with every change; it has no event
    // recipe.
    if (const UIElementRecipe* recipe = GetRecipe())
        PlayRecipeEventSounds(*recipe, *this, kCustomEventHook.soundId);
    return DefaultOnCustomEvent(immediate);
}

// ---- Default hooks ----

bool UIElement::DefaultOnShow(bool immediate)
{
    (void)immediate;
    return true;
}

bool UIElement::DefaultOnHide(bool immediate)
{
    (void)immediate;
    return true;
}

bool UIElement::DefaultOnEnable(bool immediate)
{
    // The whole subtree takes the enabled look; other running animations go
    // on.
    ApplyRecipePreset("ENABLED", true, immediate ? 0.0f : kPresetBlendSeconds, UIACTIONFLAG_SYSTEMTIME, 0,
                      false, false);
    return true;
}

bool UIElement::DefaultOnDisable(bool immediate)
{
    // The disabled look replaces whatever was animating.
    ApplyRecipePreset("DISABLED", true, immediate ? 0.0f : kPresetBlendSeconds, UIACTIONFLAG_SYSTEMTIME, 0,
                      true, false);
    return true;
}

bool UIElement::DefaultOnSelect(bool immediate)
{
    return (void)immediate, false;
}

bool UIElement::DefaultOnUnselect(bool immediate)
{
    return (void)immediate, false;
}

bool UIElement::DefaultOnHighlight(bool immediate)
{
    return (void)immediate, false;
}

bool UIElement::DefaultOnSelectedHighlight(bool immediate)
{
    return (void)immediate, false;
}

bool UIElement::DefaultOnPress(bool immediate)
{
    return (void)immediate, false;
}

bool UIElement::DefaultOnUnpress(bool immediate)
{
    return (void)immediate, false;
}

bool UIElement::DefaultOnFocus(bool immediate)
{
    return (void)immediate, false;
}

bool UIElement::DefaultOnDisabledSelect(bool immediate)
{
    return (void)immediate, false;
}

bool UIElement::DefaultOnDisabledUnselect(bool immediate)
{
    return (void)immediate, false;
}

bool UIElement::DefaultOnDisabledHighlight(bool immediate)
{
    return (void)immediate, false;
}

bool UIElement::DefaultOnDisabledSelectedHighlight(bool immediate)
{
    return (void)immediate, false;
}

bool UIElement::DefaultOnDisabledPress(bool immediate)
{
    return (void)immediate, false;
}

bool UIElement::DefaultOnDisabledUnpress(bool immediate)
{
    return (void)immediate, false;
}

bool UIElement::DefaultOnDisabledFocus(bool immediate)
{
    return (void)immediate, false;
}

bool UIElement::DefaultOnCustomEvent(bool immediate)
{
    return (void)immediate, false;
}
