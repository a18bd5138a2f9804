/*
 * Makes the buttons of a content list, clears the selection of the others when one is chosen, and
 * lays the list out again. A caller adds the new button to the list itself. The relayout belongs
 * after the children are in place, since it also refreshes the scroll pane around them.
 */
#include "game/ui/editors/DravonUIEditorContentList.h"

#include "ui/UIElement.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UIScrollPane.h"

namespace DravonUIEditorContentList
{
constexpr const char* kContentButtonName = "CONTENT_BUTTON";
constexpr const char* kEnabledPreset = "ENABLED";
} // namespace DravonUIEditorContentList

UIElement* CreateContentListButton(UIElement* list)
{
    using namespace DravonUIEditorContentList;
    if (list == nullptr)
        return nullptr;
    UIElement* button = UIElement::CreateElementFromSubRecipe(list, kContentButtonName);
    // Null and a real button leave by the same return. Any other element has no parent to release
    // it yet, so it is released below.
    if (button == nullptr || button->IsUIButton())
        return button;
    button->Release();
    return nullptr;
}

void UnselectOtherListButtons(UIElement* list, const UIElement* keep, const ListButtonRelease& release)
{
    using namespace DravonUIEditorContentList;
    if (list == nullptr)
        return;
    for (UIElement* other = list->GetFirstChild(); other != nullptr; other = other->GetNextSibling())
    {
        if (other == keep)
            continue;
        if (release.removeActions)
        {
            if (release.descendants)
                other->RemoveAllActionsRecursive(-1);
            else
                other->RemoveAllActions(-1);
        }
        // The preset comes after this, so its values stand over whatever unselecting changes.
        other->SetSelect(false);
        if (release.enabledPreset)
            other->ApplyRecipePreset(kEnabledPreset, release.descendants, 0.0f, 0, 0, true,
                                     release.allProperties);
    }
}

void RefreshScrollPane(UIElement* element)
{
    if (element == nullptr || !element->IsUIScrollPane())
        return;
    auto* pane = static_cast<UIScrollPane*>(element);
    pane->RefreshScrollPosition();
    pane->UpdateTotalSize();
}

void RelayoutContentList(UIElement* list)
{
    if (list == nullptr || !list->IsUILayout())
        return;
    // The children are placed first, so that the pane is refreshed against the new layout.
    static_cast<UILayout*>(list)->Relayout();
    RefreshScrollPane(list->GetParent());
}
