// The transmitter with the gamepad: the notes stepped by the pad's up and
// down or the right stick, the log scrolled by the left stick.
#include "app/game/Game.h"
#include "core/weak/SafePointer.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/panels/DravonUIPanelBroadcastRadio.h"
#include "ui/UIElement.h"
#include "ui/elements/UIScrollPane.h"

void DravonUIPanelBroadcastRadio::ProcessInput()
{
    const SafePointer<DravonUIPanelController> self(this);
    DravonUIPanelController::ProcessInput();
    if (!self)
        return;
    DravonDelegateInput& input = GetDravonGameDelegate().GetDelegateInput();
    if (input.GetInputMode() != kGamepadInputMode)
        m_gamepadNavigation = false;
    else if (!m_gamepadNavigation)
        StartGamepadNavigation();

    // Sticks: x, y the left one, z, w the right one.
    const Vector sticks = input.GetPadStick(DravonDelegateInput::kAnyPad);
    const float seconds = GetFrameSeconds();
    const float scroll = sticks.y * seconds * kLogScrollSpeed;
    if (scroll != 0.0f)
    {
        if (UIElement* pane = m_logPanel.Get())
            static_cast<UIScrollPane*>(pane)->ScrollBy(Vector(0.0f, scroll, 0.0f, 0.0f));
    }
    StepSelection();
}

void DravonUIPanelBroadcastRadio::StartGamepadNavigation()
{
    m_gamepadNavigation = true;
    RefreshNewsScroll();
    if (m_newsButtons.IsEmpty())
        return;
    m_selected = 0;
    EnableBroadcast(true);
    MarkSelectedNews(0);
}

void DravonUIPanelBroadcastRadio::StepSelection()
{
    DravonDelegateInput& input = GetDravonGameDelegate().GetDelegateInput();
    // The stick steps once per deflection: the panel's own latch, so that
    // neither the pad's buttons nor the rest of the game are blocked.
    const bool stickFree = !m_stickLatch && !GetGame().IsGamepadInputBlocked();
    const float step =
        input.GetPadStick(DravonDelegateInput::kAnyPad).w * GetFrameSeconds() * kStickStepScale;
    if (input.TakePadButtonPress(kPadUp, DravonDelegateInput::kAnyPad) ||
        (step > kStickStepThreshold && stickFree))
    {
        m_stickLatch = true;
        MoveSelection(-1);
    }
    else if (input.TakePadButtonPress(kPadDown, DravonDelegateInput::kAnyPad) ||
             (step < -kStickStepThreshold && stickFree))
    {
        m_stickLatch = true;
        MoveSelection(1);
    }
    if (step == 0.0f)
        m_stickLatch = false;
}

void DravonUIPanelBroadcastRadio::MoveSelection(i32 step)
{
    if (!m_gamepadNavigation)
        return;
    const i32 moved = m_selected + step;
    if (moved < 0 || moved >= m_newsButtons.Size())
        return;
    m_selected = moved;
    MarkSelectedNews(moved);
    if (step > 0)
    {
        if (moved > kNewsStepScrollFrom)
            ScrollNews(-kNewsStepScroll);
        return;
    }
    const UIElement* broadcast = m_broadcastButton.Get();
    if (moved != m_newsButtons.Size() - 1 && broadcast != nullptr && broadcast->IsEnabledFlag())
        ScrollNews(kNewsStepScroll);
}
