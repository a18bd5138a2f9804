#include "ui/UIScreen.h"

#include "rendercore/RenderTaskStream.h"
#include "ui/elements/UIUniTextInput.h"

namespace
{
// A modal element is open in either of its two modes.
constexpr u32 kModalStateBits = UIElement::kStateModal1 | UIElement::kStateModal2;
// The carriage return ends text input.
constexpr u32 kCarriageReturn = 13;

// Hides a superseded modal element at once.
void HideClosedElement(UIElement* element)
{
    element->SetVisible(false, true, false);
}

// The element after `element` in the screen's depth-first order, entering
// only children that are visible; null once the walk climbs past `root`.
UIElement* NextInModalWalk(UIElement* element, UIElement* root)
{
    for (UIElement* child = element->GetFirstChild(); child; child = child->GetNextSibling())
    {
        if (child->IsVisible())
            return child;
    }
    for (UIElement* at = element; at && at != root; at = at->GetParent())
    {
        if (UIElement* next = at->GetNextSibling())
            return next;
    }
    return nullptr;
}
} // namespace

UIScreen::UIScreen()
{
    SetLuaClassName("UIScreen");
    // A screen draws no rectangle of its own; only the render copy of the
    // flag word says so, the game side's stays 0.
    RenderState().flags |= UIFLAG_TRANSPARENT;
}

// The weak pointers, the update list and the tracking records release
// themselves; the hit-area tables are part of the object.
UIScreen::~UIScreen()
{
    // A screen that dies off the render thread (a stack screen) may still
    // have its frame and draw in flight: they must run while it is a screen.
    if (!RenderTaskStream::IsRenderThread() && RenderTaskStream::HasThread())
        RenderTaskStream::FlushTasks(true);
}

void UIScreen::OnRelease()
{
    m_trackingRecords.Free();
    // The weak pointers let go here, on the main thread: the destructor runs
    // on the render thread, and their links are counted on this one.
    m_activeTextInput = nullptr;
    m_modalElement = nullptr;
    m_pressedElement = nullptr;
    m_tapElement = nullptr;
    m_updateList.Free();
    UIElement::OnRelease();
}

Vector UIScreen::GetFocusSearchOrigin() const
{
    return Vector(0.5f, 0.5f, 0.5f, 0.5f);
}

UIUniTextInput* UIScreen::GetActiveTextInput() const
{
    return m_activeTextInput.Get();
}

void UIScreen::SetActiveTextInput(UIUniTextInput* input)
{
    m_activeTextInput = input;
    if (input != nullptr)
        input->BeginInput();
}

bool UIScreen::OnChar(u32 character)
{
    if (character != kCarriageReturn)
        return false;
    // The active text input (if it still exists) stops taking text; the
    // character is taken either way.
    UIElement* active = m_activeTextInput.Get();
    m_activeTextInput = nullptr;
    UIUniTextInput::EndInputOf(active);
    return true;
}

void UIScreen::RefreshModalState()
{
    for (UIElement* element = this; element; element = NextInModalWalk(element, this))
    {
        element->OnContentChanged();
        if (element->IsVisibleFlag() && (element->GetStateFlags() & kModalStateBits) != 0)
        {
            if (UIElement* previous = m_modalElement.Get())
            {
                if (previous != element)
                    HideClosedElement(previous);
            }
            m_modalElement = element;
        }
    }
}

void UIScreen::AddToUpdateList(UIElement* element)
{
    m_updateList.Add(SafePointer<UIElement>(element));
}

void UIScreen::RemoveFromUpdateList(UIElement* element)
{
    // A null element matches exactly the entries whose element is gone.
    m_updateList.RemoveAll(SafePointer<UIElement>(element));
}

void UIScreen::UpdateElements()
{
    m_updateList.RemoveAll(SafePointer<UIElement>());
    // An Update may add to the list; the index keeps up with it.
    for (i32 i = 0; i < m_updateList.Size(); ++i)
    {
        if (UIElement* element = m_updateList[i].Get())
            element->Update();
    }
}
