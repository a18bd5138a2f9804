// The choosing of an answer on the dilemma panel: clicks, the highlight's
// passing look and the pad.
#include "app/game/Game.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/panels/DravonUIDillemas.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"

void DravonUIDillemas::ClickAnswer(i32 answer)
{
    UIElement* button = AnswerButton(answer);
    if (button == nullptr || !button->IsVisible())
        return;
    UIElement* close = m_continue2.Get();
    if (close == nullptr)
    {
        // Nothing could confirm a choice: the click is the answer.
        m_choice = answer;
        Close(nullptr);
        return;
    }
    const bool choose = m_choice != answer;
    m_choice = choose ? answer : kChoiceNone;
    close->SetEnable(choose);
    // The button's look follows the choice, also for a button whose own
    // press does not toggle its selection.
    Select(button, choose);
    Select(AnswerButton(OtherAnswer(answer)), false);
}

void DravonUIDillemas::ProcessInput()
{
    DravonUIPanelController::ProcessInput();
    DravonDelegateInput& input = GetDravonGameDelegate().GetDelegateInput();
    const float x = GetStickFrameTime() * kStickScale * input.GetPadStick(DravonDelegateInput::kAnyPad).x;
    const bool stick = !GetGame().IsGamepadInputBlocked();
    if (input.TakePadButtonPress(kPadDpadLeft, DravonDelegateInput::kAnyPad) ||
        (stick && x < -kStickThreshold))
        PadChoose(kChoiceA);
    else if (input.TakePadButtonPress(kPadDpadRight, DravonDelegateInput::kAnyPad) ||
             (stick && x > kStickThreshold))
        PadChoose(kChoiceB);
}

float DravonUIDillemas::GetStickFrameTime() const
{
    return GetGame().GetFrameTime();
}

void DravonUIDillemas::PadChoose(i32 answer)
{
    UIElement* button = AnswerButton(answer);
    // A hidden answer is no answer: the pad leaves the choice as it is.
    if (button == nullptr || !button->IsVisible())
        return;
    Select(button, true);
    if (m_choice != answer)
    {
        if (UIElement* close = m_continue2.Get())
        {
            m_choice = answer;
            close->SetEnable(true);
        }
    }
    Select(AnswerButton(OtherAnswer(answer)), false);
}

UIElement* DravonUIDillemas::AnswerButton(i32 answer) const
{
    return answer == kChoiceA ? m_answerA.Get() : answer == kChoiceB ? m_answerB.Get() : nullptr;
}

void DravonUIDillemas::Select(UIElement* button, bool select)
{
    if (button != nullptr)
        button->SetSelect(select, select);
}

void DravonUIDillemas::OnAnswerClicked(SafePointerRoot* target, UIEventInfo* info)
{
    if (auto* panel = dynamic_cast<DravonUIDillemas*>(target))
        panel->ClickAnswer(static_cast<i32>(info->userData));
}

void DravonUIDillemas::OnAnswerHighlighted(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIDillemas*>(target);
    if (panel == nullptr)
        return;
    // While the highlight rests on one answer the other shows unselected.
    Select(panel->AnswerButton(OtherAnswer(static_cast<i32>(info->userData))), false);
}

void DravonUIDillemas::OnAnswerUnhighlighted(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIDillemas*>(target);
    if (panel == nullptr)
        return;
    const i32 other = OtherAnswer(static_cast<i32>(info->userData));
    if (panel->m_choice == other)
        Select(panel->AnswerButton(other), true);
}
