#pragma once
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelResult.h"
#include "platform/Types.h"

class DravonGameSetup;
class DravonUIPanelController;
class SafePointerRoot;
class UIElement;

// What the three front-end menus (the mode selection, the classic main menu
// and the stories menu) share: their common settings at Bind, the fade from
// and to black, the d-pad written into the Game's analog vector, the guard
// of buttons during a scene switch, the advertisement box and the small
// element steps every refresh takes. Every element argument may be null:
// the step is then skipped. Main thread only.
namespace menupanels
{
// The menus' open effect (the fade in) and close delay (the fade out), in
// seconds.
inline constexpr float kOpenEffectTime = 5.0f;
inline constexpr float kCloseDelay = 1.0f;
inline constexpr const char* kVersionLabel = "6.0.0";
// Preset flags of the refreshes: "ENABLED" with 32; "NEW" and the default
// look with 0; the graffiti button's click re-applies its default look with
// 256.
inline constexpr u32 kEnabledPresetFlags = 32;
inline constexpr u32 kPlainPresetFlags = 0;
inline constexpr u32 kGraffitiClickPresetFlags = 256;

inline constexpr const char* kAdvertPanel = "InfoBoxHFSequel";
inline constexpr const char* kAdvertText = "UI/HfSequel/Desc";
inline constexpr const char* kAdvertPreset = "HF_SEQUEL";
inline constexpr const char* kArdenhallAchievement = "DLC_ARDENHALL_UNLOCKED";

// After the base Bind: no open sound, the open effect and close delay
// above, no back action; "FADE" found, kept in `fade` and shown at once (the
// panel starts covered); "COPYRIGHT", when it is a text, shows the version
// label.
void BindCommon(DravonUIPanelController& panel, UIElement* root, SafePointer<UIElement>& fade);
// True while a close with a scene switch is pending: guarded buttons then
// do nothing.
bool IsSceneSwitchPending();
// The fade: opaque black blended out and hidden over `seconds`; shown and
// blended in over `seconds`.
void FadeInFromBlack(UIElement* fade, float seconds);
void FadeToBlack(UIElement* fade, float seconds);
// The Game's analog vector of this frame from the d-pad's first press on
// any pad: up (0, 1), else down (0, -1), else left (-1, 0), else right
// (1, 0); zero without one.
void WriteDpadVector();

// The element `name` below `root` (null for a null root or no such element).
UIElement* Find(UIElement* root, const char* name);
// ApplyRecipePreset to the element and its descendants.
void ApplyPreset(UIElement* element, const char* preset, u32 flags);
// SetVisible, immediate (no hooks' animations) unless `animated`.
void SetVisible(UIElement* element, bool visible, bool animated = false);
// Hidden and disabled.
void HideAndDisable(UIElement* element);
// The button's child "BUTTON_NAME", when it is a text, shows `key`.
void SetButtonLabel(UIElement* button, const char* key);
// The charity gallery's button: with a logged-in profile the achievement
// "DLC_ARDENHALL_UNLOCKED" unlocked (after its warning line), the button
// shown with "NEW" while the profile has unseen pictures, else its default
// look; without a profile hidden.
void RefreshGraffitiButton(UIElement* button);
// The gameplay and smooth gameplay clocks resumed once (undoing a panel's
// activation pause) and the overlay screen's clock-stopping flag cleared.
void ResumeMenuClocks();
// The overlay screen's opaque flag set (the scene behind a full-page menu
// panel is not drawn, and the screen stack reports input as captured) or
// cleared.
void SetOverlayOpaque();
void ClearOverlayOpaque();
// The scene-parameters template `name` applied at once (flags 0, no blend).
void ApplyMenuLook(const char* name);
// The "Menu" state's camera on the scene entity `name` at once.
void MoveMenuCamera(const char* name);
// Opens `name` over the menu through the delegate (flags 1: the menu is
// hidden while it is active). A panel the overlay screen does not hold (its
// recipe is not in the game's data) opens nothing and is logged: switching
// to it would hide the menu and leave no panel to go back from.
void OpenMenuPanel(const char* name);
// Opens "InfoBoxHFSequel" over the menu (flags 0) on the overlay screen as
// a yes/no box with "UI/HfSequel/Desc", its answer to `callback` with
// `target`, and gives the box's root the preset "HF_SEQUEL". Nothing
// without an overlay screen or without that panel on it.
void OpenAdvertBox(SafePointerRoot* target, DravonUIPanelCompletionCallback callback);
// The continue path shared by the survive buttons and the scenario board:
// the "Game" state, when there is one, prepared (`newRun`, with `setup` or
// none), then CloseAndSwitchScene to the run's home scene.
void StartRun(DravonUIPanelController& panel, bool newRun, DravonGameSetup* setup = nullptr);
// The charity's donation page and the other product's store page, as the
// project configuration names them, opened through the logged-in profile;
// nothing without one.
void OpenDonationPage();
void OpenStorePage();
} // namespace menupanels
