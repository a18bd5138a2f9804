#include "ui/recipes/UIRecipeTemplate.h"

#include "reflection/SolidStream.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/templates/TemplateEntityHooks.h"
#include "ui/UIElement.h"
#include "ui/UIFlags.h"
#include "ui/UIProperties.h"
#include "ui/recipes/UIElementRecipeKinds.h"
#include "ui/recipes/UIRecipeClasses.h"

#include <new>
#include <tinyxml.h>

static const RTTIRegistration<UIRecipeTemplate> s_uiRecipeTemplateRegistration;
static const TemplateTypeRegistration s_uiRecipeTemplateType(ENTITY_UIRECIPE, ENTITY_NULL,
                                                             "UIRecipeTemplate");

namespace
{
// Visits `root` and every recipe below it, each before its children and
// the children in order; null entries (classes the factory did not know)
// are skipped. Iterative, so that however deep a tree read from a file is,
// the walk cannot exhaust the stack.
template <class Visit> void ForEachRecipe(UIElementRecipe* root, Visit visit)
{
    if (root == nullptr)
        return;
    Dynarray<UIElementRecipe*> pending;
    pending.Add(root);
    while (!pending.IsEmpty())
    {
        UIElementRecipe* recipe = pending[pending.Size() - 1];
        pending.SetSize(pending.Size() - 1);
        visit(*recipe);
        const Dynarray<UIElementRecipe*>& children = recipe->GetChildren();
        for (i32 i = children.Size() - 1; i >= 0; --i)
        {
            if (children[i] != nullptr)
                pending.Add(children[i]);
        }
    }
}
} // namespace

void UIRecipeTemplate::RegisterRTTI(RTTIClassBuilder<UIRecipeTemplate>& builder)
{
    using T = UIRecipeTemplate;
    builder.Add("HierarchyViewLoc", &T::m_hierarchyViewLoc);
    builder.Add("LayoutViewLoc", &T::m_layoutViewLoc);
    builder.Add("LayoutElementSnapValue", &T::m_layoutElementSnapValue);
    builder.Add("LayoutMarginSnapValue", &T::m_layoutMarginSnapValue);
}

UIRecipeTemplate::UIRecipeTemplate()
{
    // The recipes are made by class name while the template is read.
    LinkUIRecipeClasses();
    SetTypeId(ENTITY_UIRECIPE);
}

UIRecipeTemplate::~UIRecipeTemplate()
{
    delete m_root;
}

UIRecipeTemplate* UIRecipeTemplate::Of(EntityTemplate* entityTemplate)
{
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<UIRecipeTemplate*>(entityTemplate);
}

UIScreenRecipe* UIRecipeTemplate::GetOrCreateRootRecipe()
{
    if (m_root == nullptr)
        m_root = new (std::nothrow) UIScreenRecipe();
    return m_root;
}

void UIRecipeTemplate::ResetSafePointers(bool recursive)
{
    EntityTemplate::ResetSafePointers(recursive);
    if (m_root != nullptr)
        m_root->ResetSafePointers(recursive);
}

void UIRecipeTemplate::ForwardToOwnedObjects()
{
    EntityTemplate::ForwardToOwnedObjects();
    if (m_root != nullptr)
        m_root->ForwardToOwnedObjects();
}

void UIRecipeTemplate::SolidSerializeProperties(SolidWriter& writer)
{
    EntityTemplate::SolidSerializeProperties(writer);
    writer.WriteU8(m_root != nullptr ? 1 : 0);
    if (m_root != nullptr)
        m_root->SolidSerializeProperties(writer);
}

bool UIRecipeTemplate::SolidDeserializeProperties(SolidReader& reader)
{
    if (!EntityTemplate::SolidDeserializeProperties(reader))
        return false;
    u8 hasRoot = 0;
    if (!reader.ReadU8(hasRoot))
        return false;
    if (hasRoot == 0)
        return true;
    // An existing root is read again in place: whatever still points at it
    // (an editor's selection) stays valid.
    if (GetOrCreateRootRecipe() == nullptr)
        return reader.Fail("out of memory for the root recipe");
    if (!m_root->SolidDeserializeProperties(reader))
        return false;
    if ((reader.GetMode() & kModeLoadResources) != 0)
        LoadRecipeResources();
    return true;
}

void UIRecipeTemplate::XMLSerialize(TiXmlElement& element, u32 mode)
{
    EntityTemplate::XMLSerialize(element, mode);
    if (m_root == nullptr)
        return;
    auto* child = new (std::nothrow) TiXmlElement(kHierarchyRootElement);
    if (child == nullptr)
        return;
    m_root->XMLSerialize(*child, 0);
    element.LinkEndChild(child);
}

void UIRecipeTemplate::XMLDeserialize(const TiXmlElement& element, u32 mode)
{
    EntityTemplate::XMLDeserialize(element, mode);
    const TiXmlElement* child = element.FirstChildElement(kHierarchyRootElement);
    if (child == nullptr)
        return;
    // The new root is made before the old one goes, and read from scratch.
    auto* root = new (std::nothrow) UIScreenRecipe();
    if (root == nullptr)
        return;
    delete m_root;
    m_root = root;
    m_root->XMLDeserialize(*child, mode);
    if ((mode & kModeLoadResources) != 0)
        LoadRecipeResources();
}

Entity* UIRecipeTemplate::CreateEntity()
{
    TemplateEntityHooks* hooks = TemplateEntityHooks::GetInstalled();
    return hooks != nullptr ? hooks->CreateEntityOfClass(*this, kEntityClassName) : nullptr;
}

void UIRecipeTemplate::SetResourceFlags(u32 flags)
{
    EntityTemplate::SetResourceFlags(flags);
    ForEachRecipe(m_root, [flags](UIElementRecipe& recipe) { recipe.AddResourceFlags(flags); });
}

void UIRecipeTemplate::Precache()
{
    if (m_root == nullptr)
        return;
    ForEachRecipe(m_root, [](UIElementRecipe& recipe) { recipe.PreloadResources(); });
    // The tree that creation without a sub-recipe name builds, released at
    // once: its elements have started their loads by then.
    if (UIElement* tree = UIElement::CreateFromRecipeRoot(m_root, this, nullptr, &GetUIProperties()))
        tree->Release();
}

void UIRecipeTemplate::OnManagerShutdown(i32 index)
{
    EntityTemplate::OnManagerShutdown(index);
    ForEachRecipe(m_root, [](UIElementRecipe& recipe) { recipe.ReleaseResources(); });
}

void UIRecipeTemplate::LoadRecipeResources()
{
    ForEachRecipe(m_root, [](UIElementRecipe& recipe) { recipe.LoadResources(); });
}
