// The element's state hooks and their defaults, main thread.
//
// A hook gives the element the look of a state: it plays the recipe's event
// sounds and, for an animated change, runs the recipe's event recipe for
// that state; without one it answers the default hook, which widgets
// override.
#include "ui/UIElement.h"
#include "ui/actions/UIActionKinds.h"
#include "ui/recipes/UIElementRecipe.h"
#include "ui/recipes/UIEventRecipe.h"

namespace
{
// The recipe's event id of each hook: the id of its event sounds and, below
// 18, the index of its event recipe (the custom event has none).
constexpr u32 kShowHook = 0;
constexpr u32 kHideHook = 1;
constexpr u32 kEnableHook = 2;
constexpr u32 kSelectHook = 3;
constexpr u32 kUnselectHook = 4;
constexpr u32 kHighlightHook = 5;
constexpr u32 kSelectedHighlightHook = 6;
constexpr u32 kPressHook = 7;
constexpr u32 kUnpressHook = 8;
constexpr u32 kFocusHook = 9;
constexpr u32 kDisableHook = 10;
constexpr u32 kDisabledSelectHook = 11;
constexpr u32 kDisabledUnselectHook = 12;
constexpr u32 kDisabledHighlightHook = 13;
constexpr u32 kDisabledSelectedHighlightHook = 14;
constexpr u32 kDisabledPressHook = 15;
constexpr u32 kDisabledUnpressHook = 16;
constexpr u32 kDisabledFocusHook = 17;
constexpr u32 kCustomEventHook = 18;

// The common body of the hooks: the recipe's sounds (the show sounds always,
// the others only with an animated change), then its event recipe for an
// animated change, else the default hook.
bool RunStateHook(UIElement& element, u32 eventId, bool immediate, bool (UIElement::*defaultHook)(bool))
{
    if (const UIElementRecipe* recipe = element.GetRecipe())
    {
        if (eventId == kShowHook || !immediate)
            recipe->PlayEventSound(eventId);
        // The sounds may have released the element's recipe.
        recipe = element.GetRecipe();
        UIEventRecipe* eventRecipe = (recipe && !immediate) ? recipe->GetEventRecipe(eventId) : nullptr;
        if (eventRecipe != nullptr)
            return eventRecipe->Run(&element);
    }
    return (element.*defaultHook)(immediate);
}

// How long an animated hide of the element lasts: its own hide animation
// plus those of its children that are shown, down the tree.
float HideDuration(const UIElement& element)
{
    float seconds = 0.0f;
    if (const UIElementRecipe* recipe = element.GetRecipe())
    {
        if (const UIEventRecipe* hide = recipe->GetEventRecipe(kHideHook))
            seconds = hide->GetDuration();
    }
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
        recipe->PlayEventSound(kCustomEventHook);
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
