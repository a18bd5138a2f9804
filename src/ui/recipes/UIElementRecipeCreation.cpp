// Creation of element trees from recipes: the recipe side (CreateElement,
// CreateChildren, the base values) and the element side's entry points
// (UIElement::CreateFromRecipe and its two relatives).
#include "core/log/GameConsole.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/templates/TemplateManager.h"
#include "ui/UIElement.h"
#include "ui/UIFlags.h"
#include "ui/UIProperties.h"
#include "ui/recipes/UIElementRecipe.h"
#include "ui/recipes/UIElementRecipeKinds.h"
#include "ui/recipes/UIRecipeTemplate.h"

namespace
{
// Recipe creation reports on this channel.
constexpr u8 kRecipeCreationLogChannel = 3;

// "Disabled": 0 creates, 1 never, 2 only outside the game (mode bit 0);
// any other value never.
bool IsCreatedInMode(u32 disabled, u32 mode)
{
    // A recipe with "Disabled" 2 is refused in mode 0 and accepted in modes 1 and 3, since just
    // bit 0 is tested.
    if (disabled == 0)
        return true;
    return disabled == 2 && (mode & kUIRecipeModeOutsideGame) != 0;
}

// The element flag bit each flag property governs.
struct RecipeFlagBit
{
    // A pointer to member lets one loop read each flag property from whichever recipe is being
    // applied.
    bool UIElementRecipe::*property;
    u32 bit;
};
// ApplyToElement writes each bit listed here, raising or clearing it, so an entry gives the recipe
// full say over that bit at creation. m_clickableWithGamepad is absent because it goes through its
// own setter.
constexpr RecipeFlagBit kRecipeFlagBits[] = {
    {&UIElementRecipe::m_transparent, UIFLAG_TRANSPARENT},
    {&UIElementRecipe::m_hidden, UIFLAG_HIDDEN},
    {&UIElementRecipe::m_focusableWithMouse, UIFLAG_FOCUSABLEWITHMOUSE},
    {&UIElementRecipe::m_hierarchicalAnchor, UIFLAG_HIERARCHICALANCHOR},
    {&UIElementRecipe::m_focusableWithGamepad, UIFLAG_FOCUSABLEWITHGAMEPAD},
    {&UIElementRecipe::m_clipChildren, UIFLAG_CLIPCHILDREN},
    {&UIElementRecipe::m_autoLayout, UIFLAG_AUTOLAYOUT},
    {&UIElementRecipe::m_clipChildrenStencil, UIFLAG_CLIPCHILDRENSTENCIL},
};
} // namespace

// ---- Recipe side ----

UIElement* UIElementRecipe::CreateElement(UIRecipeTemplate* recipeTemplate, u32 mode,
                                          UIProperties* properties)
{
    // Refusing here also leaves out the whole subtree, as the children are created further down.
    if (!IsCreatedInMode(m_disabled, mode))
        return nullptr;
    UIElement* element = CreateUIElement();
    if (element == nullptr)
        return nullptr;
    // The recipe is attached before the values, so overrides of ApplyToElement and the later hooks
    // run on an element that already has it.
    element->SetRecipe(this, recipeTemplate);
    ApplyToElement(element, properties, mode);
    if (!element->IsUIPicture())
        element->RaiseFlag(UIFLAG_DRAWPENDINGUIELEMENTSBEFORE);
    if (element->ShouldCreateRecipeChildren(mode))
        CreateChildren(element, recipeTemplate, mode, properties);
    // The hook runs once the children are in place, so a child's hook comes before its parent's.
    // The element itself has no parent yet, because CreateChildren attaches it after this call
    // returns.
    element->OnCreatedFromRecipe(mode);
    return element;
}

void UIElementRecipe::CreateChildren(UIElement* element, UIRecipeTemplate* recipeTemplate, u32 mode,
                                     UIProperties* properties)
{
    if (element == nullptr)
        return;
    // Elements are added in the order of m_children; a child that yields no element is skipped
    // without affecting its siblings.
    for (UIElementRecipe* child : m_children)
    {
        // Entries of unknown classes were read as null.
        if (child == nullptr)
            continue;
        // Each child's tree is complete before it is attached.
        if (UIElement* created = child->CreateElement(recipeTemplate, mode, properties))
        {
            element->AddChild(created);
            // A tree the element could not take (too deep) would belong to
            // nobody.
            if (created->GetParent() != element)
                created->Release();
        }
    }
}

// The recipe itself is tested before its children, and each child's subtree is finished before the
// next sibling. If the root has children B and X, and B has its own child X, the X under B is
// found.
UIElementRecipe* UIElementRecipe::FindRecipeByName(const NameString& name)
{
    if (m_name == name)
        return this;
    for (UIElementRecipe* child : m_children)
    {
        if (child == nullptr)
            continue;
        if (UIElementRecipe* found = child->FindRecipeByName(name))
            return found;
    }
    return nullptr;
}

// Sets the values shared by the element kinds; a null element is ignored.
void UIElementRecipe::ApplyToElement(UIElement* element, UIProperties* properties, u32 mode)
{
    (void)properties;
    (void)mode;
    if (element == nullptr)
        return;
    element->SetInternedName(m_name);
    element->SetPosition(m_position);
    element->SetRotation(m_rotation);
    element->SetSize(m_size);
    element->SetSelectionFrame(m_selectionFrame);
    element->SetScale(m_scale);
    // A zero leaves the element's modal state untouched instead of resetting it.
    if (m_modal != 0)
        element->SetModal(m_modal);
    element->SetVisible(!m_hidden, true, true);

    u32 raised = 0;
    u32 cleared = 0;
    // The conditional picks one of the two masks and the bit is added to it, so each bit lands in
    // exactly one. A recipe with default values raises UIFLAG_HIERARCHICALANCHOR alone and clears
    // the other seven.
    for (const RecipeFlagBit& flag : kRecipeFlagBits)
        (this->*flag.property ? raised : cleared) |= flag.bit;
    if (raised != 0)
        element->RaiseFlag(raised);
    // Clearing is explicit so that a listed bit the element had before this call doesn't survive
    // against the recipe's value.
    if (cleared != 0)
        element->ClearFlag(cleared);

    element->SetColorMode(m_colorMode);
    Vector linear;
    m_color.ToLinearVector(linear);
    element->SetLinearColor(linear);
    element->SetBlendMode(m_blendMode);
    element->SetWindowAlignment(m_aspectAwareness);
    element->SetAspectScaling(m_aspectScaling);
    element->SetClickableWithGamepad(m_clickableWithGamepad);
    // For the default size of 64 by 64, "Center" gives the anchor (32, 32, 0, 0). It is computed
    // once from the recipe's size.
    if (m_anchorBy == 0)
        element->SetAnchor(Vector(m_size.x * 0.5f, m_size.y * 0.5f, m_size.z * 0.5f, m_size.w * 0.5f));
    else
        element->SetAnchor(m_anchor);
}

// ---- Element side ----

UIElement* UIElement::CreateFromRecipe(const char* templatePath, const char* subRecipeName,
                                       UIProperties* properties)
{
    // Replaces a null path with an empty text, because the messages below print it with %s.
    const char* shownPath = templatePath != nullptr ? templatePath : "";
    EntityTemplate* found =
        templatePath != nullptr ? GetTemplateManager().GetTemplate(templatePath, true) : nullptr;
    if (found == nullptr)
    {
        GameConsole::PrintErrorMessage(kRecipeCreationLogChannel, "Recipe [%s] not found!", shownPath);
        return nullptr;
    }
    // The type says whether it is a UI recipe template; the object must also
    // be one before it is read as one.
    UIRecipeTemplate* recipeTemplate =
        IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), found->GetTypeId(), ENTITY_UIRECIPE)
            ? UIRecipeTemplate::Of(found)
            : nullptr;
    if (recipeTemplate == nullptr)
    {
        GameConsole::PrintErrorMessage(kRecipeCreationLogChannel, "Template [%s] is not a UI recipe!",
                                       shownPath);
        return nullptr;
    }
    // A null root recipe needs no test here, as CreateFromRecipeRoot returns null for it.
    UIElement* created = CreateFromRecipeRoot(recipeTemplate->GetOrCreateRootRecipe(), recipeTemplate,
                                              subRecipeName, properties);
    // Null can also mean that the root is missing, that the named recipe is disabled in mode 0 or
    // that it creates no element; the same message reports these cases.
    if (created == nullptr)
        GameConsole::PrintErrorMessage(kRecipeCreationLogChannel, "Subrecipe [%s] not found",
                                       subRecipeName != nullptr ? subRecipeName : "");
    return created;
}

UIElement* UIElement::CreateFromRecipeRoot(UIElementRecipe* rootRecipe, UIRecipeTemplate* recipeTemplate,
                                           const char* subRecipeName, UIProperties* properties)
{
    if (rootRecipe == nullptr)
        return nullptr;
    if (subRecipeName != nullptr && subRecipeName[0] != 0)
    {
        // The search includes the root, so its own name is valid here. Mode 0 means a recipe
        // disabled "In game" gives null even when found.
        UIElementRecipe* named = rootRecipe->FindRecipeByName(NameString(subRecipeName));
        return named != nullptr ? named->CreateElement(recipeTemplate, 0, properties) : nullptr;
    }
    // Without a name: an unnamed, transparent container holds the elements of
    // the root's children; the root's own values are not applied to it.
    auto* container = new UIElement();
    container->RaiseFlag(UIFLAG_TRANSPARENT | UIFLAG_DRAWPENDINGUIELEMENTS);
    // These are the closing steps of CreateElement without SetRecipe and ApplyToElement. The
    // root's "Disabled" value isn't consulted on this path, while each child's still is.
    if (container->ShouldCreateRecipeChildren(0))
        rootRecipe->CreateChildren(container, recipeTemplate, 0, properties);
    container->OnCreatedFromRecipe(0);
    return container;
}

// Searches from the element's own recipe downwards, not from the template's root. The new tree is
// returned unattached, and an empty name gives a container with the elements of that recipe's
// children.
UIElement* UIElement::CreateElementFromSubRecipe(UIElement* element, const char* subRecipeName)
{
    if (element == nullptr || element->GetRecipe() == nullptr)
        return nullptr;
    return CreateFromRecipeRoot(element->GetRecipe(), element->GetRecipeTemplate(), subRecipeName,
                                &GetUIProperties());
}
