// The screen, clipboard, blur, rounded-rectangle and template-view recipes,
// and the link that registers every recipe kind.
#include "ui/recipes/UIElementRecipeKinds.h"

#include "core/math/Matrix.h"
#include "ui/UIFlags.h"
#include "ui/UIScreen.h"
#include "ui/elements/UIBlur.h"
#include "ui/elements/UIRoundedRect.h"
#include "ui/elements/UITemplateView.h"

#include <new>

// Defines five recipe kinds and makes sure every kind's class record gets built. During static
// initialisation the registration objects are constructed first, then the link object, which asks
// each of the sixteen kinds for its record. Afterwards a recipe works in two steps:
// CreateUIElement allocates a bare element, and ApplyToElement gives it the base values and then
// the kind's own. The kinds that override ApplyToElement here check the element's actual type
// between those two stages, so an element of another type still receives the base values.
static const RTTIRegistration<UIScreenRecipe> s_uiScreenRecipeRegistration;
static const RTTIRegistration<UIClipboardRecipe> s_uiClipboardRecipeRegistration;
static const RTTIRegistration<UIBlurRecipe> s_uiBlurRecipeRegistration;
static const RTTIRegistration<UIRoundedRectRecipe> s_uiRoundedRectRecipeRegistration;
static const RTTIRegistration<UITemplateViewRecipe> s_uiTemplateViewRecipeRegistration;

// The array is a function-local static, so the records are requested on the first call and later
// calls do nothing. A new kind has to be added to this list to be linked along with the screen
// recipe.
void LinkUIElementRecipeKinds()
{
    // Building a record registers its class with the class factory; the
    // call into each kind's registration is what brings that kind's file
    // into a program.
    static const RTTIClass* const s_kinds[] = {
        UIBlurRecipe::GetStaticRTTIClass(),        UIClipboardRecipe::GetStaticRTTIClass(),
        UILayoutRecipe::GetStaticRTTIClass(),      UIListRecipe::GetStaticRTTIClass(),
        UIRoundListRecipe::GetStaticRTTIClass(),   UIPageRecipe::GetStaticRTTIClass(),
        UIPanelRecipe::GetStaticRTTIClass(),       UIPictureRecipe::GetStaticRTTIClass(),
        UIButtonRecipe::GetStaticRTTIClass(),      UIRadioContainerRecipe::GetStaticRTTIClass(),
        UIRoundedRectRecipe::GetStaticRTTIClass(), UIScreenRecipe::GetStaticRTTIClass(),
        UIScrollPaneRecipe::GetStaticRTTIClass(),  UITemplateViewRecipe::GetStaticRTTIClass(),
        UITextRecipe::GetStaticRTTIClass(),        UIUniTextInputRecipe::GetStaticRTTIClass(),
    };
    (void)s_kinds;
}

namespace
{
// Every program that can hold a template tree holds its root, a screen
// recipe, and so this file: the other kinds come with it.
struct UIElementRecipeKindsLink
{
    UIElementRecipeKindsLink() { LinkUIElementRecipeKinds(); }
};
// Constructing this object is what makes the call. It stands below the registrations because
// objects in one file are initialised from top to bottom.
const UIElementRecipeKindsLink s_uiElementRecipeKindsLink;
} // namespace

// ---- UIScreenRecipe ----

void UIScreenRecipe::RegisterRTTI(RTTIClassBuilder<UIScreenRecipe>& builder)
{
    // The guide lines are only registered as properties; no step here passes them to the UIScreen.
    builder.Add("Horizontal GuideLines", &UIScreenRecipe::m_horizontalGuideLines);
    builder.Add("Vertical GuideLines", &UIScreenRecipe::m_verticalGuideLines);
}

UIScreenRecipe::UIScreenRecipe()
{
    // m_size is inherited, so it can't go in this constructor's initialiser list and is
    // overwritten once the base has set its own default.
    m_size = Vector(500.0f, 500.0f, 0.0f, 0.0f);
}

UIElement* UIScreenRecipe::CreateUIElement()
{
    // A failed allocation gives null instead of throwing. Callers must accept null anyway, since a
    // clipboard recipe always returns it.
    return new (std::nothrow) UIScreen();
}

void UIScreenRecipe::OnPropertyChanged(const char* propertyName)
{
    UIElementRecipe::OnPropertyChanged(propertyName);
    // Comes after the base handler so that 0 is the final value: setting "Disabled" to 1 ends with
    // 0 again.
    m_disabled = 0;
}

// ---- UIClipboardRecipe ----

void UIClipboardRecipe::RegisterRTTI(RTTIClassBuilder<UIClipboardRecipe>& builder)
{
    (void)builder;
}

// ---- UIBlurRecipe ----

void UIBlurRecipe::RegisterRTTI(RTTIClassBuilder<UIBlurRecipe>& builder)
{
    builder.Add("Softness", &UIBlurRecipe::m_softness);
    builder.Add("Pass count", &UIBlurRecipe::m_passCount);
    builder.Add("Saturation", &UIBlurRecipe::m_saturation);
}

UIElement* UIBlurRecipe::CreateUIElement()
{
    return new (std::nothrow) UIBlur();
}

void UIBlurRecipe::ApplyToElement(UIElement* element, UIProperties* properties, u32 mode)
{
    UIElementRecipe::ApplyToElement(element, properties, mode);
    auto* blur = dynamic_cast<UIBlur*>(element);
    if (blur == nullptr)
        return;
    // The setter takes a signed count; pass counts up to 2147483647 convert unchanged.
    blur->SetBlurParams(m_softness, static_cast<i32>(m_passCount));
    blur->SetSaturation(m_saturation);
}

// ---- UIRoundedRectRecipe ----

void UIRoundedRectRecipe::RegisterRTTI(RTTIClassBuilder<UIRoundedRectRecipe>& builder)
{
    // A texture name: an editor hint with the list of texture files to
    // offer.
    builder.Add("Corner texture", &UIRoundedRectRecipe::m_cornerTexture, 0x800, nullptr, "Textures");
    builder.Add("Corner radius", &UIRoundedRectRecipe::m_cornerRadius);
}

// This name stays in force unless the property is given another one.
UIRoundedRectRecipe::UIRoundedRectRecipe() : m_cornerTexture("iPhone/UI/Round_Edge_01$cxy.dds") {}

UIElement* UIRoundedRectRecipe::CreateUIElement()
{
    return new (std::nothrow) UIRoundedRect();
}

void UIRoundedRectRecipe::ApplyToElement(UIElement* element, UIProperties* properties, u32 mode)
{
    UIElementRecipe::ApplyToElement(element, properties, mode);
    auto* rect = dynamic_cast<UIRoundedRect*>(element);
    if (rect == nullptr)
        return;
    // CreateUIElement leaves the element without a corner texture, so it has none until this step
    // runs.
    rect->SetCornerTexture(m_cornerTexture.GetText());
    rect->SetCornerRadius(m_cornerRadius);
    // Raised after the base values, so the element ends up transparent whatever they chose.
    rect->RaiseFlag(UIFLAG_TRANSPARENT);
}

// ---- UITemplateViewRecipe ----

void UITemplateViewRecipe::RegisterRTTI(RTTIClassBuilder<UITemplateViewRecipe>& builder)
{
    using R = UITemplateViewRecipe;
    // A template path: an editor hint to pick it from the templates.
    builder.Add("Template name", &R::m_templateName, 0x1000);
    builder.Add("Shader preset", &R::m_shaderPreset);
    builder.Add("Start immediately", &R::m_startImmediately);
    builder.Add("Ortho projection", &R::m_orthoProjection);
    builder.Add("Local position", &R::m_localPosition, 0x40);
    builder.Add("Local rotation", &R::m_localRotation, 0x40);
    builder.Add("Local scale", &R::m_localScale, 0x40);
}

UIElement* UITemplateViewRecipe::CreateUIElement()
{
    return new (std::nothrow) UITemplateView();
}

void UITemplateViewRecipe::ApplyToElement(UIElement* element, UIProperties* properties, u32 mode)
{
    UIElementRecipe::ApplyToElement(element, properties, mode);
    auto* view = dynamic_cast<UITemplateView*>(element);
    if (view == nullptr)
        return;
    // The template and its shader preset go in before Restart, so that the restart acts on the new
    // template.
    view->SetTemplate(m_templateName.GetText(), m_shaderPreset.GetText());
    if (m_startImmediately)
        view->Restart();
    // When the property is false the flag is left as the earlier steps set it, not cleared.
    if (m_orthoProjection)
        view->RaiseFlag(UIFLAG_ORTHOPROJECTION);
    Matrix local;
    // With the default position 0, rotation 0 and scale 1 the matrix leaves the template unmoved,
    // unturned and at its own size.
    local.LoadComplexTransformation(m_localPosition, m_localRotation, m_localScale);
    view->SetLocalMatrix(local);
}
