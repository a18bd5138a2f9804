// Text and text-input recipes: their properties, the elements they construct
// and the text steps that give a text element its font, look, text and
// property binding.
#include "reflection/config/ProjectConfig.h"
#include "reflection/properties/TypedProperty.h"
#include "ui/UIFlags.h"
#include "ui/UIProperties.h"
#include "ui/UIReferenceSize.h"
#include "ui/elements/UIInputIcons.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextCommands.h"
#include "ui/elements/UIUniTextInput.h"
#include "ui/recipes/UIElementRecipeKinds.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

// Makes text elements and text input fields from stored settings. Creation picks the class of
// element and passes only what its constructor needs; font, text, colours and spacing follow in
// ApplyToElement, which works through the common text base and treats wrapping boxes separately at
// the end. A text can also be bound to a named UI property, with the names on offer taken from the
// project configuration. Character spacing depends on the reference size of the interface at the
// moment the recipe is applied.
static const RTTIRegistration<UITextRecipe> s_uiTextRecipeRegistration;
static const RTTIRegistration<UIUniTextInputRecipe> s_uiUniTextInputRecipeRegistration;

namespace
{
// ApplyToElement passes the chosen alignment on as a plain number, so the order of the names must
// stay in step with the values SetAlignment takes. The null entry ends each list.
const char* const kTextHorizontalAlignmentNames[] = {"Left", "Right", "Center", nullptr};
const char* const kTextVerticalAlignmentNames[] = {"Up", "Down", "Center", nullptr};
const char* const kTextPixelPerfectNames[] = {"None", "Full", "Vertical", "Horizontal", nullptr};
// "Auto property": a choice list that is not fixed (see
// GetPropertyValueChoices), with an editor hint.
constexpr u32 kTextAutoPropertyFlags = 0x8080;
// Used both to register the property and to recognise it in GetPropertyValueChoices; the two must
// agree, or the editor gets no choices.
constexpr const char* kTextAutoPropertyName = "Auto property";
constexpr const char* kTextFullCharacterSetHelp =
    "Distibution will include binfont with all characters for given font & font size.";

// The pointer leads into the recipe itself and must not be kept beyond its life.
const NameString* GetTextAutoProperty(const UITextRecipe& recipe)
{
    return &recipe.GetAutoProperty();
}

void SetTextAutoProperty(UITextRecipe& recipe, const NameString& name)
{
    recipe.SetAutoProperty(name);
}
} // namespace

// ---- UITextRecipe ----

void UITextRecipe::RegisterRTTI(RTTIClassBuilder<UITextRecipe>& builder)
{
    using R = UITextRecipe;
    builder.Add("Font", &R::m_font);
    builder.Add("Font size", &R::m_fontSize);
    builder.Add("Text", &R::m_text);
    builder.Add("Horizontal alignment", &R::m_horizontalAlignment, kPropertyEnumerated, nullptr,
                kTextHorizontalAlignmentNames);
    builder.Add("Vertical alignment", &R::m_verticalAlignment, kPropertyEnumerated, nullptr,
                kTextVerticalAlignmentNames);
    builder.Add("Bottom color", &R::m_bottomColor);
    builder.Add("Character spacing", &R::m_characterSpacing);
    builder.Add("Char spacing lo-res offset", &R::m_characterSpacingLowResOffset);
    builder.Add("Line spacing", &R::m_lineSpacing);
    builder.AddGroup("Text options", 0);
    builder.Add("Support full character set", &R::m_supportFullCharacterSet, 0, kTextFullCharacterSetHelp);
    builder.Add("Upper case", &R::m_upperCase);
    builder.Add("Localized", &R::m_localized);
    builder.Add("Input icons", &R::m_inputIcons);
    builder.AddCustom(new (std::nothrow) RTTISGProperty<R, NameString>(
        kTextAutoPropertyName, kTextAutoPropertyFlags, nullptr, nullptr, &GetTextAutoProperty,
        &SetTextAutoProperty));
    builder.Add("Wrap text", &R::m_wrapText);
    builder.Add("Break words", &R::m_breakWords);
    builder.Add("Max character count", &R::m_maxCharacterCount);
    builder.AddGroup("Tertiary", 1);
    builder.Add("Outline width", &R::m_outlineWidth);
    builder.Add("Outline color", &R::m_outlineColor);
    builder.Add("Shadow position", &R::m_shadowPosition);
    builder.Add("Shadow color", &R::m_shadowColor);
    builder.Add("Debug box", &R::m_debugBox);
    builder.Add("Do not replace", &R::m_doNotReplace);
    builder.Add("Pixel perfect", &R::m_pixelPerfect, kPropertyEnumerated, nullptr, kTextPixelPerfectNames);
}

// Starts with the explicit "no property" name, the same one offered as the first choice, rather
// than with an empty name. ApplyToElement takes both to mean that nothing is bound.
UITextRecipe::UITextRecipe() : m_autoProperty(kNoAutoProperty) {}

UIElement* UITextRecipe::CreateUIElement()
{
    // Wrapping decides the class, and with it which limit counts: a box receives the word breaking
    // setting, a single text the maximum character count. Changing m_wrapText therefore has no
    // effect on an element that already exists. Both start with no font or text and the default
    // size, and both may be null when memory runs out.
    if (m_wrapText)
    {
        auto* box =
            new (std::nothrow) UITextBox(nullptr, nullptr, UITextBase::kDefaultFontSize, true, m_breakWords);
        if (box != nullptr)
            box->RaiseFlag(UIFLAG_TEXTBOXOFTEXTRECIPE);
        return box;
    }
    return new (std::nothrow)
        UIText(nullptr, nullptr, UITextBase::kDefaultFontSize, true, m_maxCharacterCount);
}

// The low resolution offset is added when either side is at or below its limit, not only when both
// are. With a spacing of 3 and an offset of -1, a small interface gets 2 and a large one 3,
// provided the permitted range includes them.
i32 UITextRecipe::GetCharacterSpacingFor(float uiWidth, float uiHeight) const
{
    // Summed in 64 bits, so that extreme values are clamped to the permitted range instead of
    // wrapping round to the opposite sign.
    i64 spacing = m_characterSpacing;
    if (uiWidth <= kLowResolutionWidth || uiHeight <= kLowResolutionHeight)
        spacing += m_characterSpacingLowResOffset;
    return static_cast<i32>(
        std::clamp<i64>(spacing, -kUITextMaxCharacterSpacing, kUITextMaxCharacterSpacing));
}

void UITextRecipe::ApplyToElement(UIElement* element, UIProperties* properties, u32 mode)
{
    UIElementRecipe::ApplyToElement(element, properties, mode);
    auto* text = dynamic_cast<UITextBase*>(element);
    // Elements that are not texts, and a null element, get no text steps.
    if (text == nullptr)
        return;
    // Both font options are set ahead of SetFont, so they are already in place when the font is
    // chosen.
    text->SetSupportFullCharacterSet(m_supportFullCharacterSet);
    text->SetDoNotReplaceFont(m_doNotReplace);
    text->SetFont(m_font.GetText(), m_fontSize, true, m_outlineWidth);
    text->SetAlignment(static_cast<i32>(m_horizontalAlignment), static_cast<i32>(m_verticalAlignment));
    // Built in the game, a text shows its icons in gamepad mode only; built
    // outside it, always.
    if (m_inputIcons)
        text->_SetInputIconsMode((mode & kUIRecipeModeOutsideGame) != 0 ? kInputIconsAlways
                                                                        : kInputIconsInGamepadMode);
    // The conversion is only ever switched on here: applying the recipe with it off leaves an
    // element's earlier conversion alone. The debug box flag below behaves the same way.
    if (m_upperCase)
        text->SetTextConversion(UITEXTCONVERSION_UPPERCASE);
    // A localized text goes through its own setter; otherwise the stored string is shown as
    // written.
    if (m_localized)
        text->SetLocalizedText(m_text.GetText());
    else
        text->SetText(m_text.GetText());
    // Binding needs the property set of the caller; without one the text simply keeps the string
    // set above. It comes after that string, so the recipe's own text is in place first.
    if (properties != nullptr && !m_autoProperty.IsEmpty() && !m_autoProperty.Equals(kNoAutoProperty))
        properties->Bind(m_autoProperty, text);
    // The size is read once, at this call; a later change of the reference size does not alter the
    // spacing by itself.
    text->SetCharacterSpacing(GetCharacterSpacingFor(UIReferenceSize::Width, UIReferenceSize::Height));

    Vector colour;
    text->SetShadowPosition(m_shadowPosition);
    // The shadow's setter takes sRGB and converts it itself.
    m_shadowColor.ToVector(colour);
    text->SetShadowColor(colour);
    // The outline and bottom colours are handed over in the same form as the shadow's, unlike a
    // picture's corner colours, which the picture recipe makes linear first.
    m_outlineColor.ToVector(colour);
    text->SetOutlineColor(colour);
    m_bottomColor.ToVector(colour);
    text->SetBottomColor(colour);
    if (m_debugBox)
        text->RaiseFlag(UIFLAG_DRAWDEBUGBOX);
    // Line spacing and word breaking exist only on boxes, and this test is what makes the static
    // cast below valid. Word breaking was already given at construction; setting it again lets an
    // existing box follow a changed recipe.
    if (text->IsUITextBox())
    {
        auto* box = static_cast<UITextBox*>(text);
        box->SetLineSpacingScale(m_lineSpacing);
        box->SetBreakWords(m_breakWords);
    }
}

// Adds to the list without clearing it, and leaves it untouched for a null name or another
// property. The "no property" entry comes first, so that a binding can be taken off again.
void UITextRecipe::GetPropertyValueChoices(const char* propertyName, DynarraySafe<NameString>& choices)
{
    if (propertyName == nullptr || std::strcmp(propertyName, kTextAutoPropertyName) != 0)
        return;
    choices.Add(NameString(kNoAutoProperty));
    for (const NameString& name : g_projectConfig.m_uiPropertyNames)
        choices.Add(name);
}

// ---- UIUniTextInputRecipe ----

void UIUniTextInputRecipe::RegisterRTTI(RTTIClassBuilder<UIUniTextInputRecipe>& builder)
{
    builder.Add("Max input length", &UIUniTextInputRecipe::m_maxInputLength);
    builder.Add("AllowNumbers", &UIUniTextInputRecipe::m_allowNumbers);
}

// Input fields clip their children by default; the member is inherited, hence the assignment in
// the body.
UIUniTextInputRecipe::UIUniTextInputRecipe()
{
    m_clipChildren = true;
}

// The length is unsigned in the recipe but signed in the element, so it is capped first:
// 3000000000 becomes 2147483647 instead of a negative number.
UIElement* UIUniTextInputRecipe::CreateUIElement()
{
    // The field takes every character its panel hands it ("AllowNumbers"
    // is for the panels that filter input).
    const i32 maxLength = static_cast<i32>(std::min<u32>(m_maxInputLength, INT32_MAX));
    return new (std::nothrow) UIUniTextInput(nullptr, UITextBase::kDefaultFontSize, maxLength, m_wrapText);
}
