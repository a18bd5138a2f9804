/*
 * Runs a pop-up column of buttons that holds the game clocks still while it shows. Bind looks up
 * the panel's elements and must come before AddButton, which hangs new buttons in the layout found
 * there. Open pauses the clocks and hands out the focus, and OnHidden resumes them, both through
 * PauseClocks, whose flag keeps the two balanced. Update turns a pad press into a Close.
 */
#include "game/ui/panels/DravonUIPanelSimpleButtonMenu.h"

#include "app/game/Game.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "ui/UIFlags.h"
#include "ui/UIProperties.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UITextBase.h"

namespace
{
constexpr u32 kSimpleButtonMenuPadB = 0x2000;
} // namespace

void DravonUIPanelSimpleButtonMenu::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    if (root == nullptr)
        return;
    m_frame = root->FindElementByName(kFrameElement);
    m_blur = root->FindElementByName(kBlurElement);
    UIElement* layout = root->FindElementByName(kLayoutElement);
    // The kind is tested here once, so the casts to UILayout in AddButton and RelayoutButtons need
    // no more than a null test.
    m_buttonsLayout = layout != nullptr && layout->IsUILayout() ? layout : nullptr;
}

void DravonUIPanelSimpleButtonMenu::Open(DravonUIPanelParams* params)
{
    PauseClocks(true);
    DravonUIPanelController::Open(params);
    UIElement* layout = m_buttonsLayout.Get();
    if (layout == nullptr)
        return;
    UIElement* first = layout->GetFirstChild();
    // A first child that is no button ends the work: no focus is set, and the buttons after it
    // keep the look they had.
    if (first == nullptr || !first->IsUIButton())
        return;
    GetGame().GetUIScreenStack().SetFocusedElement(first);
    // Only the look's own values: a button the menu hides stays hidden.
    for (UIElement* next = first->GetNextSibling(); next != nullptr; next = next->GetNextSibling())
    {
        if (next->IsUIButton())
            next->ApplyRecipePreset(kEnabledPreset, false, 0.0f, 0, 0, true, false);
    }
}

void DravonUIPanelSimpleButtonMenu::OnHidden()
{
    PauseClocks(false);
}

void DravonUIPanelSimpleButtonMenu::Update()
{
    DravonDelegateInput& input = GetDravonGameDelegate().GetDelegateInput();
    if (input.IsPadButtonPressedForTheFirstTime(kSimpleButtonMenuPadB, DravonDelegateInput::kAnyPad))
    {
        input.ConsumePadButton(kSimpleButtonMenuPadB, DravonDelegateInput::kAnyPad);
        Close(nullptr);
    }
    // Runs in the closing tick too, after Close has returned.
    DravonUIPanelController::Update();
}

void DravonUIPanelSimpleButtonMenu::SetTitle(const char* textKey)
{
    UIElement* root = GetRootElement();
    UIElement* title = root != nullptr ? root->FindElementByName(kTitleElement) : nullptr;
    if (title != nullptr && title->IsUITextBase())
        static_cast<UITextBase*>(title)->SetLocalizedText(textKey);
}

UIElement* DravonUIPanelSimpleButtonMenu::AddButton(const char* labelKey, UIEventFunction callback,
                                                    u64 userValue)
{
    UIElement* layout = m_buttonsLayout.Get();
    if (layout == nullptr)
        return nullptr;
    UIElement* button = UIElement::CreateFromRecipe(kButtonRecipe, kButtonElement, &GetUIProperties());
    if (button == nullptr)
        return nullptr;
    if (!button->IsUIButton())
    {
        // The button has no parent yet, so it is given back here instead of being left without an
        // owner.
        button->Release();
        return nullptr;
    }
    button->AddEventCallbackToSelf(this, callback, UIEVENT_ACTION, userValue, false);
    layout->AddChild(button);
    // Laid out once per added button, so a caller that only adds needs no RelayoutButtons
    // afterwards.
    static_cast<UILayout*>(layout)->Relayout();
    button->RaiseFlag(UIFLAG_FOCUSABLEWITHGAMEPAD | UIFLAG_FOCUSABLEWITHMOUSE);
    UIElement* label = button->FindElementByName(kButtonLabel);
    if (label != nullptr && label->IsUITextBase())
        static_cast<UITextBase*>(label)->SetLocalizedText(labelKey);
    return button;
}

void DravonUIPanelSimpleButtonMenu::RelayoutButtons()
{
    if (UIElement* layout = m_buttonsLayout.Get())
        static_cast<UILayout*>(layout)->Relayout();
}

void DravonUIPanelSimpleButtonMenu::PauseClocks(bool pause)
{
    // Opening the menu again while it shows pauses nothing more: one
    // OnHidden must be enough to let the game run again.
    if (m_clocksPaused == pause)
        return;
    // The three timers change together with the flag; a timer paused elsewhere in this class would
    // not be covered by the early return above.
    m_clocksPaused = pause;
    Game& game = GetGame();
    game.GetGameplayTimer().Pause(pause);
    game.GetSmoothGameTimer().Pause(pause);
    game.GetSmoothGameplayTimer().Pause(pause);
}
