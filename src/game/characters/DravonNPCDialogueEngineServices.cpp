// The engine's side of a conversation's services: the delegate and its
// focus, the game camera, the in-game screen, the campaign state, the
// running scene and the input devices.
#include "game/characters/DravonNPCDialogueServices.h"

#include "app/game/Game.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/input/DravonInputController.h"
#include "input/InputKeys.h"
#include "input/InputManager.h"

namespace
{
// The camera's move to the speakers eases in and out, as a cutscene's does.
constexpr i32 kDialogueCameraMoveKind = 1;

class EngineNPCDialogueServices final : public DravonNPCDialogueServices
{
public:
    DravonGameEntity* GetSelectedDweller() override
    {
        return GetDravonGameDelegate().GetFocusData().GetFocusedDweller();
    }
    u32 GetInputMode() override { return GetDravonGameDelegate().GetInputMode(); }
    bool WasMouseClicked() override
    {
        const Game& game = GetGame();
        return game.IsMouseButtonPressedForTheFirstTime(kMouseButtonLeft) ||
               game.IsMouseButtonPressedForTheFirstTime(kMouseButtonRight);
    }
    bool IsPointerHeld() override
    {
        const Game& game = GetGame();
        for (u32 code = kMouseButtonMin; code < kMouseButtonMax; ++code)
        {
            if (game.IsMouseButtonPressed(code))
                return true;
        }
        InputManager& input = GetGame().GetInputManager();
        for (const InputTap& tap : input.GetTaps())
        {
            if (input.IsTapActive(tap.id))
                return true;
        }
        return false;
    }
    bool TakeGamepadAccept() override
    {
        InputManager& input = GetGame().GetInputManager();
        for (i32 pad = 0; pad < kPadCount; ++pad)
        {
            if (input.IsXControllerKeyPressedForTheFirstTime(kPadA, pad) &&
                !input.IsXControllerKeyConsumed(kPadA, pad))
            {
                input.ConsumeXControllerKey(kPadA, pad);
                return true;
            }
        }
        return false;
    }

    void SetCutsceneInputFlag(bool on) override { GetGame().SetGamepadInputBlocked(on); }
    void SetCutsceneFlag(bool on) override { GetDravonGameDelegate().SetCutsceneModeFlag(on); }
    float GetCameraZoom() override { return GetDravonGameCamera().GetZoom(); }
    void SetCameraZoom(float zoom, bool applyNow) override { GetDravonGameCamera().SetZoom(zoom, applyNow); }
    void MoveCamera(const Vector& position, float seconds) override
    {
        GetDravonGameCamera().MoveTo(position, seconds, kDialogueCameraMoveKind);
    }
    void SetCameraDialogueLock(bool locked) override { GetDravonGameCamera().SetBlocked(locked); }
    void RefocusCamera() override
    {
        if (DravonInputController* controller = GetDravonGameDelegate().GetInputController())
            controller->RecenterCamera();
    }
    bool IsSceneTransitionBlocked() override
    {
        const DravonGameFlowController* controller = GetDravonGameDelegate().GetInGameFlowController();
        return controller != nullptr && controller->IsSceneTransitionBlocked();
    }
    void SetSceneTransitionBlocked(bool blocked) override
    {
        if (DravonGameFlowController* controller = GetDravonGameDelegate().GetInGameFlowController())
            controller->SetSceneTransitionBlocked(blocked);
    }
    bool IsGameClockPaused() override { return GetDravonGlobalState().IsGameClockPaused(); }
    void SetGameClockPaused(bool paused) override { GetDravonGlobalState().SetGameClockPaused(paused); }
    bool IsHudShown() override
    {
        const DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
        return screen != nullptr && screen->IsHudVisible();
    }
    void ShowHud() override
    {
        if (DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen())
            screen->ShowHud(0.0f);
    }
    void HideHud() override
    {
        if (DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen())
            screen->HideHud(0.0f);
    }

    i32 GetCurrentDay() override { return static_cast<i32>(GetDravonGlobalState().GetCurrentDay()); }
    bool IsScavenge() override { return GetDravonGameDelegate().IsScavenge(); }
    DravonGameEntity* GetFirstDweller() override
    {
        const DravonScene* scene = GetRunningDravonScene();
        return scene != nullptr && scene->GetDwellerCount() > 0 ? scene->GetDweller(0) : nullptr;
    }
    DravonGameEntity* FindCharacterByName(const NameString& name) override
    {
        const DravonScene* scene = GetRunningDravonScene();
        return scene != nullptr ? scene->GetCharacterByName(name) : nullptr;
    }
};

DravonNPCDialogueServices* g_installedNPCDialogueServices = nullptr;
} // namespace

DravonNPCDialogueServices& GetEngineNPCDialogueServices()
{
    static EngineNPCDialogueServices services;
    return services;
}

DravonNPCDialogueServices& GetDravonNPCDialogueServices()
{
    return g_installedNPCDialogueServices != nullptr ? *g_installedNPCDialogueServices
                                                     : GetEngineNPCDialogueServices();
}

void SetDravonNPCDialogueServices(DravonNPCDialogueServices* services)
{
    g_installedNPCDialogueServices = services;
}
