/*
 * Builds the pause menu's buttons, adapts them to the input mode and the running game, and turns
 * clicks into calls on the menu or the game delegate. Bind fills m_buttons, which
 * OnInputModeChanged later walks for focus and selection, while Open settles the prologue button
 * once the base has opened. The callbacks are static, so each casts its target back to the menu
 * and does nothing when that fails. Surrender takes two steps: AskToSurrender opens a message box
 * with this menu as completion target, and the result returns through OnSurrenderBoxClosed to
 * OnSurrenderAnswer.
 */
#include "game/ui/panels/DravonUIPanelInGameMenu.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/DravonUIPanelResult.h"
#include "ui/UIScreenStack.h"

namespace
{
constexpr i64 kInGameMenuAnswerYes = 1;

DravonUIPanelInGameMenu* InGameMenuOf(SafePointerRoot* target)
{
    // A dynamic_cast of null yields null, so one check in the callers covers both a missing target
    // and one of another type.
    return dynamic_cast<DravonUIPanelInGameMenu*>(target);
}
} // namespace

void DravonUIPanelInGameMenu::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelSimpleButtonMenu::Bind(screen, root);
    AddListedButton(kResumeLabel, &DravonUIPanelInGameMenu::OnResumeClicked);
    AddListedButton(kSettingsLabel, &DravonUIPanelInGameMenu::OnSettingsClicked);
    AddListedButton(kSurrenderLabel, &DravonUIPanelInGameMenu::OnSurrenderClicked);
    m_skipPrologueButton =
        AddListedButton(kSkipPrologueLabel, &DravonUIPanelInGameMenu::OnSkipPrologueClicked);
    m_gamepadButton = AddListedButton(kGamepadLabel, &DravonUIPanelInGameMenu::OnGamepadClicked);
    if (UIElement* blur = GetBlur())
        blur->SetVisible(true);
    // Has to come after the buttons are added: it reads m_gamepadButton and m_buttons, and run
    // earlier it would find nothing to hide or focus.
    OnInputModeChanged(GetDravonGameDelegate().GetDelegateInput().GetInputMode());
}

void DravonUIPanelInGameMenu::Open(DravonUIPanelParams* params)
{
    DravonUIPanelSimpleButtonMenu::Open(params);
    const DravonGameDelegate& delegate = GetDravonGameDelegate();
    RefreshSkipPrologueButton(delegate.IsDuringInteractivePrologue(), GetLoggedInDravonProfile());
}

void DravonUIPanelInGameMenu::OnInputModeChanged(u32 mode)
{
    const bool gamepad = mode == kGamepadInputMode;
    if (UIElement* gamepadButton = m_gamepadButton.Get())
        gamepadButton->SetVisible(gamepad);
    RelayoutButtons();
    if (gamepad)
    {
        if (!m_buttons.IsEmpty())
        {
            // This is Resume as long as that button could be made; otherwise it is the next one
            // that was. If the element has since gone, the focus is left as it is.
            if (UIElement* first = m_buttons[0].Get())
                GetGame().GetUIScreenStack().SetFocusedElement(first);
        }
        return;
    }
    for (SafePointer<UIElement>& entry : m_buttons)
    {
        if (UIElement* button = entry.Get())
            button->OnUnselect(true);
    }
}

void DravonUIPanelInGameMenu::RefreshSkipPrologueButton(bool duringPrologue,
                                                        const DravonGamerProfile* profile)
{
    UIElement* button = m_skipPrologueButton.Get();
    // The short circuit keeps a null profile from being dereferenced, and outside the prologue the
    // game log is not searched at all.
    const DravonPlaythroughInfo* best =
        duringPrologue && profile != nullptr
            ? profile->GetGameLog().FindBestPlaythrough(NameString(kPrologueScenario))
            : nullptr;
    // A best playthrough with 0 days does not count: 0 gives false and hides the button, while 12
    // gives true and logs 12.
    const bool offered = best != nullptr && best->m_daysSurvived != 0;
    if (offered)
    {
        GameConsole::PrintMessage(0, kChannelGeneral,
                                  "Marking 'Skip prologue' button as visible, since there is a ZK3 "
                                  "playthrough with %u days survived",
                                  best->m_daysSurvived);
    }
    if (button != nullptr)
    {
        button->SetVisible(offered);
        RelayoutButtons();
    }
}

void DravonUIPanelInGameMenu::AskToSurrender()
{
    DravonUIScreenWithPanels* overlay = GetDravonGameDelegate().GetGameOverlayScreen();
    if (overlay == nullptr)
        return;
    DravonUIMessageBoxParams params;
    params.m_mode = DravonUIMessageBoxParams::kModeYesNo;
    params.m_mainText = NameString(kSurrenderQuestion);
    params.m_textVariantFirst = DravonUIMessageBoxParams::kFormUnchanged;
    params.m_textVariantSecond = DravonUIMessageBoxParams::kFormUnchanged;
    params.CompletionTarget = this;
    params.CompletionCallback = &DravonUIPanelInGameMenu::OnSurrenderBoxClosed;
    overlay->OpenPanel(DravonGameDelegate::kMessageBoxPanel, &params);
}

void DravonUIPanelInGameMenu::OnSurrenderAnswer(i64 result)
{
    if (result != kInGameMenuAnswerYes)
        return;
    GetDravonSoundGroupPlayer().StopAll();
    GetGame().ResetPausedTimers();
    // After Close only the global delegate is used and no member is read, so the last step does
    // not depend on the menu still being there.
    Close(nullptr);
    GetDravonGameDelegate().ReturnToMainMenu();
}

UIElement* DravonUIPanelInGameMenu::AddListedButton(const char* labelKey, UIEventFunction callback)
{
    UIElement* button = AddButton(labelKey, callback, 0);
    // A null button stays out of the list but is still returned, so positions in m_buttons are not
    // tied to labels: without Settings, index 1 would be Surrender.
    if (button != nullptr)
        m_buttons.Add(SafePointer<UIElement>(button));
    return button;
}

void DravonUIPanelInGameMenu::OnResumeClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (DravonUIPanelInGameMenu* menu = InGameMenuOf(target))
        menu->Close(nullptr);
}

void DravonUIPanelInGameMenu::OnSettingsClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (InGameMenuOf(target) != nullptr)
        GetDravonGameDelegate().OpenUIPanel(kSettingsPanel, nullptr);
}

void DravonUIPanelInGameMenu::OnSurrenderClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (DravonUIPanelInGameMenu* menu = InGameMenuOf(target))
        menu->AskToSurrender();
}

void DravonUIPanelInGameMenu::OnSkipPrologueClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    DravonUIPanelInGameMenu* menu = InGameMenuOf(target);
    if (menu == nullptr)
        return;
    // The menu is watched across SkipPrologue, and Close runs only if it still exists afterwards.
    // Do not use the raw `menu` pointer after that call.
    SafePointer<DravonUIPanelInGameMenu> self(menu);
    GetDravonGameDelegate().SkipPrologue();
    if (DravonUIPanelInGameMenu* still = self.Get())
        still->Close(nullptr);
}

void DravonUIPanelInGameMenu::OnGamepadClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (InGameMenuOf(target) != nullptr)
        GetDravonGameDelegate().OpenUIPanel(kGamepadPanel, nullptr);
}

void DravonUIPanelInGameMenu::OnSurrenderBoxClosed(SafePointerRoot* target, DravonUIPanelResult* result)
{
    DravonUIPanelInGameMenu* menu = InGameMenuOf(target);
    // A box that closes without a result counts as no answer, and the run goes on.
    if (menu != nullptr && result != nullptr)
        menu->OnSurrenderAnswer(result->Result);
}
