#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelSimpleButtonMenu.h"
#include "platform/Types.h"

class DravonGamerProfile;
struct DravonUIPanelResult;
struct UIEventInfo;

// The pause menu of a running game ("InGameMenu"): Resume, Settings,
// Surrender, Skip prologue and Gamepad, in this order. Skip prologue is
// offered only during the playable prologue to a player who has already
// survived days of the third story episode; Gamepad only in the gamepad
// input mode. Surrender asks first ("MessageBox", yes/no) and on yes leaves
// the run for the main menu.
//
// Main thread only.
class DravonUIPanelInGameMenu : public DravonUIPanelSimpleButtonMenu
{
public:
    static constexpr const char* kResumeLabel = "UI/Menu/Resume";
    static constexpr const char* kSettingsLabel = "UI/Menu/Settings";
    static constexpr const char* kSurrenderLabel = "UI/Menu/Surrender";
    static constexpr const char* kSkipPrologueLabel = "UI/Menu/SkipPrologue";
    static constexpr const char* kGamepadLabel = "UI/Menu/Gamepad";
    static constexpr const char* kSettingsPanel = "Settings";
    static constexpr const char* kGamepadPanel = "Gamepad";
    static constexpr const char* kSurrenderQuestion = "UI/MessageBox/LossProgressWarning";
    // The episode whose earlier playthroughs allow skipping the prologue.
    static constexpr const char* kPrologueScenario = "ZK_Story3";
    static constexpr u32 kGamepadInputMode = 0;

    // The menu's Bind, then the five buttons; the blur shown; the buttons
    // set up for the current input mode.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The menu's Open, then the Skip prologue rule for the running game and
    // the logged-in profile.
    void Open(DravonUIPanelParams* params) override;
    // Gamepad mode (0): the Gamepad button shown and the first button
    // focused; any other mode: the Gamepad button hidden and every button
    // shown unselected.
    void OnInputModeChanged(u32 mode) override;

    // Shows the Skip prologue button exactly while `duringPrologue` holds
    // and `profile` (may be null) has a best playthrough of the third
    // episode with days survived, logging that number; hides it otherwise.
    void RefreshSkipPrologueButton(bool duringPrologue, const DravonGamerProfile* profile);

    // Opens the yes/no question on the game's overlay panel screen (nothing
    // without one).
    void AskToSurrender();
    // The question's answer: yes (1) stops every sound group, releases the
    // paused clocks, closes the menu and returns to the main menu; any
    // other answer leaves the menu open.
    void OnSurrenderAnswer(i64 result);

    // In creation order; a button the recipe could not give is left out.
    const DynarraySafe<SafePointer<UIElement>>& GetButtons() const { return m_buttons; }
    UIElement* GetSkipPrologueButton() const { return m_skipPrologueButton.Get(); }
    UIElement* GetGamepadButton() const { return m_gamepadButton.Get(); }

private:
    static void OnResumeClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnSettingsClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnSurrenderClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnSkipPrologueClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnGamepadClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnSurrenderBoxClosed(SafePointerRoot* target, DravonUIPanelResult* result);

    UIElement* AddListedButton(const char* labelKey, UIEventFunction callback);

    DynarraySafe<SafePointer<UIElement>> m_buttons;
    SafePointer<UIElement> m_skipPrologueButton;
    SafePointer<UIElement> m_gamepadButton;
};
