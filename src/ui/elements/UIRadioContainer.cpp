#include "ui/elements/UIRadioContainer.h"

UIRadioContainer::UIRadioContainer() = default;

UIRadioContainer::~UIRadioContainer() = default;

void UIRadioContainer::OnRelease()
{
    // Main thread: the weak links are let go here, not by the destructor on
    // the render thread.
    m_clicked.Release();
    m_selected.Release();
    UIElement::OnRelease();
}

void UIRadioContainer::CaptureModal(UIEventData& event)
{
    if (event.kind == UIEVENT_MOUSEUP && event.info.element != this)
        event.dispatchFlags |= UIEventData::kFilterFirst;
}

bool UIRadioContainer::FilterEvent(UIEventData& event)
{
    SafePointer<UIElement> self(this);
    SafePointer<UIElement> target(event.info.element);
    const bool answer = UIElement::FilterEvent(event);
    if (!self || (event.dispatchFlags & UIEventData::kStop))
        return false;
    if (event.kind == UIEVENT_MOUSEUP && target && target->IsDescendantOf(this) && target->IsEnabled())
        m_clicked = target;
    return answer;
}

bool UIRadioContainer::HandleEvent(UIEventData& event)
{
    if (event.kind == UIEVENT_MOUSEUP)
    {
        SafePointer<UIElement> self(this);
        const bool block = m_blockEvents;
        UpdateSelection();
        if (block)
            event.dispatchFlags |= UIEventData::kStop;
        // A selection callback released the container: nothing of it runs
        // any more.
        if (!self)
            return false;
    }
    return UIElement::HandleEvent(event);
}

void UIRadioContainer::UpdateSelection()
{
    UIElement* selected = m_selected.Get();
    UIElement* clicked = m_clicked.Get();
    if (selected == clicked)
    {
        // The current choice was clicked again: its own press toggled it off,
        // so it is selected again.
        if (clicked && clicked->IsTriStateFlag() && clicked->IsEnabled())
        {
            SafePointer<UIElement> clickedRef(clicked);
            clicked->SetHighlight(false, false, kUINoTap);
            if (clickedRef)
                clicked->SetSelect(true, false, kUINoTap, kUINoTap);
        }
        return;
    }

    SafePointer<UIElement> self(this);
    if (selected == nullptr)
        m_selected = m_clicked;
    else if (clicked && clicked->IsTriStateFlag())
    {
        selected->SetSelect(false, false, kUINoTap, kUINoTap);
        if (!self)
            return;
        m_selected = m_clicked;
    }
    UIEventInfo info;
    info.element = this;
    RunEventCallbacks(UIEVENT_ONSELECTIONCHANGED, info);
}

void UIRadioContainer::SelectByName(const NameString& name, bool immediate)
{
    // An empty name would find the first unnamed element.
    UIElement* chosen = name.IsEmpty() ? nullptr : FindElementByNameString(name);
    if (chosen == nullptr || chosen == m_clicked.Get())
        return;
    m_selected = m_clicked;
    m_clicked = chosen;
    if (chosen->IsUIPage() && !m_selected)
        m_selected = m_clicked;

    SafePointer<UIElement> self(this);
    UpdateSelection();
    if (!self)
        return;
    UIElement* clicked = m_clicked.Get();
    if (clicked == nullptr)
        return;
    if (clicked->IsUIPage())
    {
        // The page shows as selected through its hook. Its own bit is set
        // with it (quietly: no hook, no event), so that the next choice can
        // unselect it again; without the bit that unselect would do nothing
        // and two pages would stay shown.
        if (clicked->IsTriStateFlag())
            clicked->SetStateFlags(clicked->GetStateFlags() | kStateSelected);
        clicked->OnSelect(immediate);
    }
    else
        clicked->SetSelect(true, immediate, kUINoTap, kUINoTap);
}

void UIRadioContainer::SelectByName(const char* name, bool immediate)
{
    if (name == nullptr)
        return;
    SelectByName(NameString(name), immediate);
}
