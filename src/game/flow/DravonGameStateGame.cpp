#include "game/flow/DravonGameStateGame.h"

#include "app/game/Game.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"

#include <new>

DravonGameStateGame::~DravonGameStateGame()
{
    // The running scene belongs to the in-game state.
    DravonScene::DestroyRunning();
    ReleaseInGameScreen();
}

void DravonGameStateGame::OnEnter()
{
    DravonGameStateBase::OnEnter();
    if (!m_inGameScreen)
        m_inGameScreen = new (std::nothrow) DravonUIScreenInGame();
}

void DravonGameStateGame::OnExit()
{
    DravonScene::DestroyRunning();
    ReleaseInGameScreen();
    DravonGameStateBase::OnExit();
}

void DravonGameStateGame::ReleaseInGameScreen()
{
    // The stack holds screens weakly: a released screen drops out of it.
    if (DravonUIScreenInGame* screen = m_inGameScreen.Get())
    {
        m_inGameScreen = nullptr;
        screen->Release();
    }
}

DravonUIScreenInGame* DravonGameStateGame::GetInGameScreen() const
{
    return m_inGameScreen.Get();
}

void DravonGameStateGame::ShowInGameScreen()
{
    DravonUIScreenInGame* screen = m_inGameScreen.Get();
    if (screen == nullptr)
        return;
    UIScreenStack& stack = GetGame().GetUIScreenStack();
    const i32 count = stack.GetScreenCount();
    for (i32 i = 0; i < count; ++i)
    {
        if (stack.GetScreen(i) == screen)
            return;
    }
    // The stack only appends: it is rebuilt with the HUD first.
    DynarraySafe<SafePointer<UIScreen>> above;
    for (i32 i = 0; i < count; ++i)
    {
        if (UIScreen* other = stack.GetScreen(i))
            above.Add(SafePointer<UIScreen>(other));
    }
    stack.Clear(false);
    stack.AppendScreen(screen);
    for (const SafePointer<UIScreen>& other : above)
        stack.AppendScreen(other.Get());
}

void DravonGameStateGame::Update()
{
    if (DravonScene* scene = GetRunningDravonScene())
    {
        ShowInGameScreen();
        scene->UpdateScene();
    }
}
