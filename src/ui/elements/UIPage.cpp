/*
 * Makes a page and its direct children act as one control. CaptureModal marks presses and releases
 * for FilterEvent, which stops those aimed at a direct child and turns a press into one on the
 * page. HandleEvent then sets or clears the page's press state, depending on what a parent radio
 * container holds as clicked. Selecting or unselecting the page runs ShowAsSelected over the
 * children before the base hook.
 */
#include "ui/elements/UIPage.h"

#include "ui/elements/UIRadioContainer.h"

UIPage::UIPage() = default;

UIPage::~UIPage() = default;

// Buttons take the selection and panels are shown or hidden with it; other children are left
// alone.
void UIPage::ShowAsSelected(bool selected, bool immediate)
{
    // A child's hooks may move or release it, or its sibling: go on with
    // whichever of the two is still a child.
    SafePointer<UIElement> self(this);
    UIElement* child = GetFirstChild();
    while (child && self)
    {
        SafePointer<UIElement> childRef(child);
        SafePointer<UIElement> nextRef(child->GetNextSibling());
        if (child->IsUIButton())
            child->SetSelect(selected, immediate, kUINoTap, kUINoTap);
        else if (child->IsUIPanel())
            child->SetVisible(selected, immediate);
        if (!self)
            return;
        // The sibling is read afresh, so one inserted by a hook is visited too. The saved one
        // serves only when the child has left the page; if both have left, the walk ends early.
        if (childRef && child->GetParent() == this)
            child = child->GetNextSibling();
        else if (nextRef && nextRef->GetParent() == this)
            child = nextRef.Get();
        else
            child = nullptr;
    }
}

bool UIPage::OnSelect(bool immediate)
{
    SafePointer<UIElement> self(this);
    ShowAsSelected(true, immediate);
    if (self)
        UIElement::OnSelect(immediate);
    return true;
}

bool UIPage::OnUnselect(bool immediate)
{
    SafePointer<UIElement> self(this);
    ShowAsSelected(false, immediate);
    if (self)
        UIElement::OnUnselect(immediate);
    return true;
}

void UIPage::CaptureModal(UIEventData& event)
{
    if (event.kind == UIEVENT_MOUSEDOWN || event.kind == UIEVENT_MOUSEUP)
        event.dispatchFlags |= UIEventData::kFilterFirst;
}

bool UIPage::FilterEvent(UIEventData& event)
{
    // The ancestors' filters may close what holds the target (a modal
    // element closed by a press outside it).
    SafePointer<UIElement> self(this);
    SafePointer<UIElement> target(event.info.element);
    const bool answer = UIElement::FilterEvent(event);
    if (!self || (event.dispatchFlags & UIEventData::kStop))
        return false;
    if (event.kind != UIEVENT_MOUSEDOWN && event.kind != UIEVENT_MOUSEUP)
        return answer;
    // Events on the page itself or on deeper descendants pass through with the base's answer.
    if (!target || target->GetParent() != this)
        return answer;
    if (event.kind == UIEVENT_MOUSEDOWN)
        ConsumeMouseDown(kUINoTap, kUINoTap);
    event.dispatchFlags |= UIEventData::kStop;
    return false;
}

// Sets inRadioContainer on every path, so a false result can still be told apart: no container, or
// a click held elsewhere.
bool UIPage::HoldsContainersClick(bool& inRadioContainer) const
{
    const UIElement* parent = GetParent();
    inRadioContainer = parent != nullptr && parent->IsUIRadioContainer();
    if (!inRadioContainer)
        return false;
    const UIElement* clicked = static_cast<const UIRadioContainer*>(parent)->GetClicked();
    return clicked != nullptr && clicked->IsDescendantOf(this);
}

bool UIPage::HandleEvent(UIEventData& event)
{
    SafePointer<UIElement> self(this);
    bool handled = false;
    bool inRadioContainer = false;
    switch (event.kind)
    {
    case UIEVENT_MOUSEDOWN:
        // The current choice stays chosen: its own press would unselect it.
        if (!HoldsContainersClick(inRadioContainer))
        {
            SetPress(true, false, kUINoTap, kUINoTap);
            handled = true;
        }
        break;
    case UIEVENT_MOUSEUP:
    {
        const bool holdsClick = HoldsContainersClick(inRadioContainer);
        // Inside a container, a release on a page without the clicked element leaves its press
        // state as it is.
        if (!inRadioContainer || holdsClick)
        {
            SetPress(false, false, kUINoTap, kUINoTap);
            handled = true;
        }
        break;
    }
    default:
        break;
    }
    if (!self)
        return handled;
    const bool baseHandled = UIElement::HandleEvent(event);
    return handled || baseHandled;
}
