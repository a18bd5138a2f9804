// The delegate's clock services: the campaign's game clock, the engine's
// speed and the player's pause.
#include "game/flow/DravonGameDelegate.h"

#include "app/game/Game.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "ui/UIElement.h"

namespace
{
// How far the speed may be off 1 and still count as normal speed.
constexpr float kPauseNormalSpeedTolerance = 0.01f;
} // namespace

void DravonGameDelegate::PauseGameClock(bool paused)
{
    GetDravonGlobalState().SetGameClockPaused(paused);
}

void DravonGameDelegate::SetTimeMultiplier(float value)
{
    GetGame().SetTimeMultiplier(value, 0.0f);
}

void DravonGameDelegate::ToggleFastForward()
{
    if (!m_cheater)
        return;
    Game& game = GetGame();
    const float current = game.GetTimeMultiplier();
    const bool sped =
        current - 1.0f > kPauseNormalSpeedTolerance || 1.0f - current > kPauseNormalSpeedTolerance;
    game.SetTimeMultiplier(sped ? 1.0f : GetDravonMainParams().m_onSpeedUpTimeMult, 0.0f);
}

void DravonGameDelegate::TogglePause()
{
    Game& game = GetGame();
    const bool resume = game.IsGameplayPaused();
    // The pause element shows only for the player's own pause in a run.
    if (GetDravonMainParams().m_traditionalPause && m_currentState != nullptr &&
        m_currentState->IsGameState())
    {
        DravonUIScreenInGame* screen = m_currentState->GetInGameScreen();
        UIElement* pauseElement = screen != nullptr ? screen->GetPauseElement() : nullptr;
        if (pauseElement != nullptr)
        {
            if (resume)
                pauseElement->Hide();
            else
                pauseElement->Show();
        }
        m_pauseFlag = !resume;
    }
    const bool on = !resume;
    game.GetGameplayTimer().Pause(on);
    game.GetSmoothGameTimer().Pause(on);
    game.GetSmoothGameplayTimer().Pause(on);
}
