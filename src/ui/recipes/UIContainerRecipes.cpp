// The recipes of the container widgets: layouts, lists and round lists,
// pages, panels, radio containers and scroll panes.
#include "ui/elements/UILayout.h"
#include "ui/elements/UIList.h"
#include "ui/elements/UIPage.h"
#include "ui/elements/UIPanel.h"
#include "ui/elements/UIRadioContainer.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/recipes/UIElementRecipeKinds.h"

#include <new>

static const RTTIRegistration<UILayoutRecipe> s_uiLayoutRecipeRegistration;
static const RTTIRegistration<UIListRecipe> s_uiListRecipeRegistration;
static const RTTIRegistration<UIRoundListRecipe> s_uiRoundListRecipeRegistration;
static const RTTIRegistration<UIPageRecipe> s_uiPageRecipeRegistration;
static const RTTIRegistration<UIPanelRecipe> s_uiPanelRecipeRegistration;
static const RTTIRegistration<UIRadioContainerRecipe> s_uiRadioContainerRecipeRegistration;
static const RTTIRegistration<UIScrollPaneRecipe> s_uiScrollPaneRecipeRegistration;

namespace
{
const char* const kLayoutTypeNames[] = {"Flow", "Grid(IN_PROGRESS)", nullptr};
const char* const kLayoutOrientationNames[] = {"VERTICAL", "HORIZONTAL", nullptr};
const char* const kLayoutAlignmentNames[] = {"NONE",      "LEFT",         "RIGHT",    "CENTER",
                                             "TOP",       "BOTTOM",       "LEFT TOP", "LEFT BOTTOM",
                                             "RIGHT TOP", "RIGHT BOTTOM", nullptr};
const char* const kScrollDirectionNames[] = {"VERTICAL", "HORIZONTAL", "BOTH", nullptr};
} // namespace

// ---- UILayoutRecipe ----

void UILayoutRecipe::RegisterRTTI(RTTIClassBuilder<UILayoutRecipe>& builder)
{
    using R = UILayoutRecipe;
    builder.Add("Layout Type", &R::m_layoutType, kPropertyEnumerated, nullptr, kLayoutTypeNames);
    builder.Add("Orientation", &R::m_orientation, kPropertyEnumerated, nullptr, kLayoutOrientationNames);
    builder.Add("Alignment", &R::m_alignment, kPropertyEnumerated, nullptr, kLayoutAlignmentNames);
    builder.Add("Cell alignment", &R::m_cellAlignment, kPropertyEnumerated, nullptr, kLayoutAlignmentNames);
    builder.Add("Wrap", &R::m_wrap);
    builder.Add("Use content size", &R::m_useContentSize);
    builder.Add("Ignore hidden children in layout", &R::m_ignoreHiddenChildren);
    builder.AddGroup("Spacer", 0);
    builder.Add("Left", &R::m_spacerLeft);
    builder.Add("Right", &R::m_spacerRight);
    builder.Add("Top", &R::m_spacerTop);
    builder.Add("Bottom", &R::m_spacerBottom);
}

UILayoutRecipe::UILayoutRecipe()
{
    m_transparent = true;
}

UIElement* UILayoutRecipe::CreateUIElement()
{
    return new (std::nothrow) UILayout();
}

void UILayoutRecipe::ApplyToElement(UIElement* element, UIProperties* properties, u32 mode)
{
    UIElementRecipe::ApplyToElement(element, properties, mode);
    auto* layout = dynamic_cast<UILayout*>(element);
    if (layout == nullptr)
        return;
    UILayoutSettings settings;
    settings.layoutType = static_cast<i32>(m_layoutType);
    settings.orientation = static_cast<i32>(m_orientation);
    settings.alignment = static_cast<i32>(m_alignment);
    settings.cellAlignment = static_cast<i32>(m_cellAlignment);
    settings.wrap = m_wrap;
    settings.useContentSize = m_useContentSize;
    settings.ignoreHidden = m_ignoreHiddenChildren;
    settings.marginLeft = m_spacerLeft;
    settings.marginRight = m_spacerRight;
    settings.marginTop = m_spacerTop;
    settings.marginBottom = m_spacerBottom;
    layout->SetSettings(settings);
}

// ---- UIListRecipe ----

void UIListRecipe::RegisterRTTI(RTTIClassBuilder<UIListRecipe>& builder)
{
    builder.Add("Selectable children", &UIListRecipe::m_selectableChildren);
    builder.Add("Bypass Events", &UIListRecipe::m_bypassEvents);
}

UIListRecipe::UIListRecipe()
{
    m_focusableWithMouse = true;
    m_clipChildren = true;
    m_autoLayout = true;
}

UIElement* UIListRecipe::CreateUIElement()
{
    return new (std::nothrow) UIList();
}

void UIListRecipe::ApplyToElement(UIElement* element, UIProperties* properties, u32 mode)
{
    UIElementRecipe::ApplyToElement(element, properties, mode);
    auto* list = dynamic_cast<UIList*>(element);
    if (list == nullptr)
        return;
    list->SetSelectableChildren(m_selectableChildren);
    list->SetBypassEvents(m_bypassEvents);
}

// ---- UIRoundListRecipe ----

void UIRoundListRecipe::RegisterRTTI(RTTIClassBuilder<UIRoundListRecipe>& builder)
{
    builder.Add("Range from", &UIRoundListRecipe::m_rangeFrom);
    builder.Add("Range to", &UIRoundListRecipe::m_rangeTo);
}

UIElement* UIRoundListRecipe::CreateUIElement()
{
    return new (std::nothrow) UIRoundList();
}

void UIRoundListRecipe::ApplyToElement(UIElement* element, UIProperties* properties, u32 mode)
{
    UIListRecipe::ApplyToElement(element, properties, mode);
    if (auto* roundList = dynamic_cast<UIRoundList*>(element))
        roundList->SetRange(m_rangeFrom, m_rangeTo);
}

// ---- UIPageRecipe ----

void UIPageRecipe::RegisterRTTI(RTTIClassBuilder<UIPageRecipe>& builder)
{
    (void)builder;
}

UIElement* UIPageRecipe::CreateUIElement()
{
    return new (std::nothrow) UIPage();
}

void UIPageRecipe::ApplyToElement(UIElement* element, UIProperties* properties, u32 mode)
{
    UIElementRecipe::ApplyToElement(element, properties, mode);
    if (element != nullptr)
        element->SetTriState(true);
}

// ---- UIPanelRecipe ----

void UIPanelRecipe::RegisterRTTI(RTTIClassBuilder<UIPanelRecipe>& builder)
{
    (void)builder;
}

UIElement* UIPanelRecipe::CreateUIElement()
{
    return new (std::nothrow) UIPanel();
}

// ---- UIRadioContainerRecipe ----

void UIRadioContainerRecipe::RegisterRTTI(RTTIClassBuilder<UIRadioContainerRecipe>& builder)
{
    builder.Add("Block Events", &UIRadioContainerRecipe::m_blockEvents);
}

UIElement* UIRadioContainerRecipe::CreateUIElement()
{
    return new (std::nothrow) UIRadioContainer();
}

void UIRadioContainerRecipe::ApplyToElement(UIElement* element, UIProperties* properties, u32 mode)
{
    UIElementRecipe::ApplyToElement(element, properties, mode);
    if (auto* container = dynamic_cast<UIRadioContainer*>(element))
        container->SetBlockEvents(m_blockEvents);
}

// ---- UIScrollPaneRecipe ----

void UIScrollPaneRecipe::RegisterRTTI(RTTIClassBuilder<UIScrollPaneRecipe>& builder)
{
    using R = UIScrollPaneRecipe;
    builder.Add("Scroll dir", &R::m_scrollDirection, kPropertyEnumerated, nullptr, kScrollDirectionNames);
    builder.Add("Disable Scroll Border", &R::m_disableScrollBorder);
    builder.Add("Scroll border", &R::m_scrollBorder);
    builder.Add("Enable click while scrolling", &R::m_clickWhileScrolling);
    builder.AddGroup("Touch zoom properties", 0);
    builder.Add("Touch zoom", &R::m_touchZoom);
    builder.Add("Zoom min", &R::m_zoomMin);
    builder.Add("Zoom max", &R::m_zoomMax);
}

UIScrollPaneRecipe::UIScrollPaneRecipe()
{
    m_focusableWithMouse = true;
    m_clipChildrenStencil = true;
}

UIElement* UIScrollPaneRecipe::CreateUIElement()
{
    return new (std::nothrow) UIScrollPane();
}

void UIScrollPaneRecipe::ApplyToElement(UIElement* element, UIProperties* properties, u32 mode)
{
    UIElementRecipe::ApplyToElement(element, properties, mode);
    auto* pane = dynamic_cast<UIScrollPane*>(element);
    if (pane == nullptr)
        return;
    pane->SetScrollDirection(m_scrollDirection);
    pane->SetScrollBorder(m_scrollBorder);
    pane->SetDisableScrollBorder(m_disableScrollBorder);
    pane->SetClickWhileScrolling(m_clickWhileScrolling);
    pane->SetTouchZoom(m_touchZoom);
    pane->SetZoomLimits(m_zoomMin, m_zoomMax);
}
