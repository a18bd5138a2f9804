/*
 * Gives the front-end menus free functions that keep no state of their own: the delegate, the
 * overlay screen, the profile and the configuration are looked up again in each call that needs
 * them. BindCommon fills the fade pointer whose element a menu later hands to FadeInFromBlack and
 * FadeToBlack. The element helpers accept null, so a recipe that lacks an element loses only that
 * step. Panels are opened only after the overlay screen is known to hold them, and StartRun
 * prepares the run before it asks for the scene to switch to.
 */
#include "game/ui/menus/DravonUIMenuPanelSupport.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateGame.h"
#include "game/flow/DravonGameStateMenu.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/PendingClose.h"
#include "reflection/config/ProjectConfig.h"
#include "resources/templates/TemplateManager.h"
#include "scene/templates/SceneParametersTemplate.h"
#include "ui/UIElement.h"
#include "ui/elements/UITextBase.h"

namespace
{
constexpr const char* kMenuPanelFadeName = "FADE";
constexpr const char* kMenuPanelCopyrightName = "COPYRIGHT";
constexpr const char* kMenuPanelButtonLabelName = "BUTTON_NAME";
constexpr const char* kMenuPanelNewPreset = "NEW";
constexpr u32 kMenuPanelAdvertYesNoMode = 1;
// A preset sets only the values it lists: a look keeps a button's place.
constexpr bool kMenuPanelPresetActiveOnly = false;

// The d-pad's buttons in the order they are tried, with their directions.
struct MenuPanelDpadDirection
{
    u32 button;
    float x;
    float y;
};
constexpr MenuPanelDpadDirection kMenuPanelDpadDirections[] = {
    {1, 0.0f, 1.0f},
    {2, 0.0f, -1.0f},
    {4, -1.0f, 0.0f},
    {8, 1.0f, 0.0f},
};
} // namespace

namespace menupanels
{
void BindCommon(DravonUIPanelController& panel, UIElement* root, SafePointer<UIElement>& fade)
{
    panel.SetOpenSound("");
    panel.SetOpenEffectTime(kOpenEffectTime);
    panel.SetCloseDelay(kCloseDelay);
    panel.SetBackCallback(nullptr);
    fade = Find(root, kMenuPanelFadeName);
    if (UIElement* element = fade.Get())
        element->ShowAndBlendIn(0.0f);
    UIElement* copyright = Find(root, kMenuPanelCopyrightName);
    if (copyright != nullptr && copyright->IsUITextBase())
    {
        static_cast<UITextBase*>(copyright)->SetText(kVersionLabel);
        copyright->SetVisible(true);
    }
}

bool IsSceneSwitchPending()
{
    const PendingClose& pending = GetPendingClose();
    // Both flags are needed: a pending close that switches no scene gives false, so guarded
    // buttons keep working during it.
    return pending.Pending && pending.SwitchScene;
}

void FadeInFromBlack(UIElement* fade, float seconds)
{
    if (fade == nullptr)
        return;
    // Alpha 1 gives the blend-out a fully covered start whatever the colour was before.
    // FadeToBlack sets no colour and so depends on the one the element already has.
    fade->SetColor(0.0f, 0.0f, 0.0f, 1.0f);
    fade->BlendOutAndHide(seconds);
}

void FadeToBlack(UIElement* fade, float seconds)
{
    if (fade != nullptr)
        fade->ShowAndBlendIn(seconds);
}

void WriteDpadVector()
{
    const DravonDelegateInput& input = GetDravonGameDelegate().GetDelegateInput();
    // The vector starts at zero and is written on every call, so a direction from an earlier call
    // does not linger once there is no new press.
    Vector direction(0.0f, 0.0f, 0.0f, 0.0f);
    for (const MenuPanelDpadDirection& entry : kMenuPanelDpadDirections)
    {
        if (input.IsPadButtonPressedForTheFirstTime(entry.button, DravonDelegateInput::kAnyPad))
        {
            direction = Vector(entry.x, entry.y, 0.0f, 0.0f);
            // The first hit wins and directions are not added up: up and right pressed in the same
            // frame give (0, 1), not (1, 1).
            break;
        }
    }
    GetGame().SetAnalogInput(direction);
}

UIElement* Find(UIElement* root, const char* name)
{
    // A null result can go straight into the other helpers, which is why callers may nest Find in
    // them without a test of their own.
    return root != nullptr ? root->FindElementByName(name) : nullptr;
}

void ApplyPreset(UIElement* element, const char* preset, u32 flags)
{
    if (element != nullptr)
        element->ApplyRecipePreset(preset, true, 0.0f, flags, 0, true, kMenuPanelPresetActiveOnly);
}

void SetVisible(UIElement* element, bool visible, bool animated)
{
    // The element's second argument means "immediate", the opposite of `animated`: the default
    // false is passed on as true.
    if (element != nullptr)
        element->SetVisible(visible, !animated);
}

void HideAndDisable(UIElement* element)
{
    if (element == nullptr)
        return;
    element->SetVisible(false);
    element->SetEnable(false);
}

void SetButtonLabel(UIElement* button, const char* key)
{
    // The label is looked up by name below whatever is given, so the gallery can pass a pin
    // instead of the button that sits on it.
    UIElement* label = Find(button, kMenuPanelButtonLabelName);
    if (label != nullptr && label->IsUITextBase())
        static_cast<UITextBase*>(label)->SetLocalizedText(key);
}

void RefreshGraffitiButton(UIElement* button)
{
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    if (profile == nullptr)
    {
        SetVisible(button, false);
        return;
    }
    GameConsole::PrintWarningMessage(kChannelGeneral, "ACHIEVEMENTS:: Achievement %s unlocked",
                                     kArdenhallAchievement);
    GetDravonAchievementList().Unlock(kArdenhallAchievement);
    // Tested only after the unlock, so the achievement does not depend on the menu having this
    // button.
    if (button == nullptr)
        return;
    SetVisible(button, true);
    // The gallery's Open clears this flag, so the first refresh after a visit replaces "NEW" with
    // the default look, which a null preset name asks for.
    if (profile->GetAchievementProgress().m_newArdenhallGraffiti)
        ApplyPreset(button, kMenuPanelNewPreset, kPlainPresetFlags);
    else
        ApplyPreset(button, nullptr, kPlainPresetFlags);
}

void ResumeMenuClocks()
{
    GetGame().PauseGameplay(false);
    if (DravonUIScreenWithPanels* overlay = GetDravonGameDelegate().GetGameOverlayScreen())
        overlay->SetPausesGameplay(false);
}

void SetOverlayOpaque()
{
    // The flag sits on the shared overlay screen and not on the panel that wants it. Each call
    // therefore needs a matching ClearOverlayOpaque when the page closes, or the scene would stay
    // undrawn behind later panels.
    if (DravonUIScreenWithPanels* overlay = GetDravonGameDelegate().GetGameOverlayScreen())
        overlay->SetBlocksSceneRendering(true);
}

void ClearOverlayOpaque()
{
    if (DravonUIScreenWithPanels* overlay = GetDravonGameDelegate().GetGameOverlayScreen())
        overlay->SetBlocksSceneRendering(false);
}

void ApplyMenuLook(const char* name)
{
    // The cast gives null for a template of another kind as well as for a null result, and the
    // current look then stays.
    auto* look = dynamic_cast<SceneParametersTemplate*>(GetTemplateManager().GetTemplate(name, true));
    if (look != nullptr)
        look->ApplySceneParameters(0, 0.0f);
}

void MoveMenuCamera(const char* name)
{
    // Without a "Menu" state of this class the camera stays where it is.
    auto* menu = dynamic_cast<DravonGameStateMenu*>(
        GetDravonGameDelegate().FindState(DravonGameStateMenu::kStateName));
    if (menu != nullptr)
        menu->MoveCameraToEntity(NameString(name));
}

void OpenMenuPanel(const char* name)
{
    DravonUIScreenWithPanels* overlay = GetDravonGameDelegate().GetGameOverlayScreen();
    // The overlay must be tested first because the second test calls through it. Either cause ends
    // in the same log line.
    if (overlay == nullptr || overlay->GetPanelController(name) == nullptr)
    {
        GameConsole::PrintMessage(kLogWarning, kChannelGeneral, "Menu: panel %s is not in the game's data: nothing opens",
                                  name);
        return;
    }
    GetDravonGameDelegate().OpenUIPanel(name, nullptr, true);
}

void OpenAdvertBox(SafePointerRoot* target, DravonUIPanelCompletionCallback callback)
{
    DravonUIScreenWithPanels* overlay = GetDravonGameDelegate().GetGameOverlayScreen();
    // Opening a panel the screen lacks would leave no panel active and hide
    // the menu under it.
    if (overlay == nullptr || overlay->GetPanelController(kAdvertPanel) == nullptr)
        return;
    // This is a local object, so its address is good only until this function returns. The yes or
    // no answer comes back later through the target and callback stored in it.
    DravonUIMessageBoxParams params;
    params.m_mode = kMenuPanelAdvertYesNoMode;
    params.m_mainText = NameString(kAdvertText);
    params.CompletionTarget = target;
    params.CompletionCallback = callback;
    // The preset can only be applied after the opening, because OpenPanel is what returns the
    // box's root; a null root skips it.
    if (UIElement* box = overlay->OpenPanel(kAdvertPanel, &params))
        box->ApplyRecipePreset(kAdvertPreset, true, 0.0f, 0, 0, true, kMenuPanelPresetActiveOnly);
}

void StartRun(DravonUIPanelController& panel, bool newRun, DravonGameSetup* setup)
{
    auto* game = dynamic_cast<DravonGameStateGame*>(GetDravonGameDelegate().FindState("Game"));
    // A missing "Game" state skips only the preparation: the close below still runs, with the town
    // name the global state already holds.
    if (game != nullptr)
        game->PrepareRun(newRun, setup);
    // The home scene is the campaign's: the run just prepared chose it.
    panel.CloseAndSwitchScene(GetDravonGlobalState().GetTownName().c_str());
}

void OpenDonationPage()
{
    if (DravonGamerProfile* profile = GetLoggedInDravonProfile())
        profile->OpenWebPage(g_projectConfig.m_donationPageAddress.c_str());
}

void OpenStorePage()
{
    if (DravonGamerProfile* profile = GetLoggedInDravonProfile())
        profile->OpenWebPage(g_projectConfig.m_storePageAddress.c_str());
}
} // namespace menupanels
