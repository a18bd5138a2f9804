/*
 * Behaviour-tree actions here drive the game's screens, one child entity's visibility and the
 * cinematic sequences. Most of them fetch the screen or flow they need from the game delegate at
 * the moment of use and fail in Start when it is not there. Fade, information box and sequence can
 * last over several updates: Start sets them going and Execute polls for the end, by a clock, by
 * the active panel's name or by the sequence itself. The others finish in the call that does the
 * work. Fade time and the started sequence are kept in the node, not per agent.
 */
#include "game/bt/tasks/UITasks.h"

#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityConstants.h"
#include "sequences/Sequence.h"
#include "sequences/SequenceSystem.h"

#include <cmath>

// Declared for the effect of their construction at program start; no code below uses them by name.
static const DravonTaskRegistration<BTTaskDravonEntityDisplayMessage> s_uiDisplayMessageRegistration;
static const DravonTaskRegistration<BTTaskDravonFadeInOut> s_uiFadeInOutRegistration;
static const DravonTaskRegistration<BTTaskDravonHideCompoundElement> s_uiHideCompoundElementRegistration;
static const DravonTaskRegistration<BTTaskDravonHideUI> s_uiHideUIRegistration;
static const DravonTaskRegistration<BTTaskDravonOpenMessageBox> s_uiOpenMessageBoxRegistration;
static const DravonTaskRegistration<BTTaskDravonStartSeque_nceAction> s_uiStartSequenceRegistration;

namespace UITaskParts
{
constexpr u32 kInput = kBehaviourPropertyListenable;

// The in-game HUD screen of the running "Game" state, or null.
DravonUIScreenInGame* InGameScreen()
{
    return GetDravonGameDelegate().GetInGameScreen();
}

// The day flow of the running "Game" state, or null outside it.
const DravonGameFlowController* RunningFlow()
{
    const DravonGameStateBase* state = GetDravonGameDelegate().GetCurrentState();
    // The state is asked for its kind before its flow controller is requested. Callers have to
    // handle null in either case.
    if (state == nullptr || !state->IsGameState())
        return nullptr;
    return state->GetFlowController();
}

// A span read from tree data: not a number counts as none.
float SpanOrZero(float seconds)
{
    // A NaN span would make every comparison with it false, so a fade waiting for elapsed >= span
    // would never end. Negative spans pass through unchanged.
    return std::isnan(seconds) ? 0.0f : seconds;
}
} // namespace UITaskParts

// ---- The full-screen fade ----

void BTTaskDravonFadeInOut::RegisterRTTI(RTTIClassBuilder<BTTaskDravonFadeInOut>& builder)
{
    using T = BTTaskDravonFadeInOut;
    using namespace UITaskParts;
    builder.Add("Mode true - sciemnianie, false rozjasnianie", &T::m_uncover, kInput,
                "Ustawione: zaslona znika (obraz sie odslania); wylaczone: zaslona zakrywa obraz");
    builder.Add("Time", &T::m_time, kInput, "Czas przejscia w sekundach czasu gry");
}

// Start and Execute both take the span from here, so the screen's fade and the node's wait use the
// same cleaned value.
float BTTaskDravonFadeInOut::FadeSeconds() const
{
    return UITaskParts::SpanOrZero(m_time);
}

i32 BTTaskDravonFadeInOut::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    DravonUIScreenInGame* screen = UITaskParts::InGameScreen();
    // Checked before the count is reset, so a refused start leaves the elapsed time alone.
    if (screen == nullptr)
        return kBehaviourFailure;
    // Shared by every agent of this tree: a second start restarts the count.
    m_elapsed = 0.0f;
    if (m_uncover)
        screen->FadeIn(FadeSeconds());
    else
        screen->FadeOut(FadeSeconds());
    return kBehaviourRunning;
}

i32 BTTaskDravonFadeInOut::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    // The node measures the fade by its own clock and does not ask the screen whether it is done.
    // With a time of 1 and steps of 0.4 the sum goes 0.4, 0.8, 1.2 and the third update succeeds;
    // a time of 0 succeeds on the first.
    m_elapsed += GetTaskClockStep();
    return m_elapsed >= FadeSeconds() ? kBehaviourSuccess : kBehaviourRunning;
}

// ---- The HUD ----

void BTTaskDravonHideUI::RegisterRTTI(RTTIClassBuilder<BTTaskDravonHideUI>& builder)
{
    builder.Add("Hide", &BTTaskDravonHideUI::m_hide, 0, "Ukrywa HUD (wylaczone: pokazuje)");
}

i32 BTTaskDravonHideUI::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    DravonUIScreenInGame* screen = UITaskParts::InGameScreen();
    if (screen == nullptr)
        return kBehaviourFailure;
    if (m_hide)
        screen->HideHud(0.0f);
    else
        screen->ShowHud(0.0f);
    // HUD and cutscene flag change together: hiding sets the flag, showing clears it. When the
    // screen is missing, the return above keeps both as they were.
    GetDravonGameDelegate().SetCutsceneModeFlag(m_hide);
    return kBehaviourSuccess;
}

// ---- A part of the agent's own entity ----

void BTTaskDravonHideCompoundElement::RegisterRTTI(RTTIClassBuilder<BTTaskDravonHideCompoundElement>& builder)
{
    using T = BTTaskDravonHideCompoundElement;
    using namespace UITaskParts;
    builder.Add("ChildName", &T::m_childName, kInput, "Nazwa bezposredniego dziecka encji postaci");
    builder.Add("Hide", &T::m_hide, kInput, "Ukrywa dziecko (wylaczone: pokazuje)");
}

i32 BTTaskDravonHideCompoundElement::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    // A missing agent and a missing child both end up as null here, so the one test below covers
    // the two cases.
    Entity* child = agent != nullptr ? agent->GetChildByName(m_childName.c_str()) : nullptr;
    if (child == nullptr)
        return kBehaviourFailure;
    // Only the child's own flag is raised or cleared, not the agent's. Running the task again with
    // the same setting asks for the same state, so repeats do not toggle it.
    if (m_hide)
        child->RaiseFlag(ENTITYFLAG_HIDDEN, true);
    else
        child->ClearFlag(ENTITYFLAG_HIDDEN, true);
    return kBehaviourSuccess;
}

// ---- The information box ----

void BTTaskDravonOpenMessageBox::RegisterRTTI(RTTIClassBuilder<BTTaskDravonOpenMessageBox>& builder)
{
    using T = BTTaskDravonOpenMessageBox;
    using namespace UITaskParts;
    builder.Add("Message", &T::m_message, kInput, "Klucz tekstu okna w tabeli tekstow");
    builder.Add("WaitForCompletion", &T::m_waitForCompletion, kInput, "Czeka, az okno zostanie zamkniete");
}

i32 BTTaskDravonOpenMessageBox::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    DravonUIScreenWithPanels* screen = delegate.GetGameOverlayScreen();
    // Opening a panel the screen lacks would leave no panel active and hide
    // the whole screen: such a box is refused before anything changes.
    if (screen == nullptr || screen->GetPanelByName(DravonGameDelegate::kInfoBoxPanel) == nullptr)
        return kBehaviourFailure;
    delegate.ShowInfoBox(m_message.c_str());
    // Running is returned even when the node does not wait; Execute then ends it with success on
    // its first call.
    return kBehaviourRunning;
}

i32 BTTaskDravonOpenMessageBox::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    if (!m_waitForCompletion)
        return kBehaviourSuccess;
    // The wait is judged by which panel is active, not by an answer from the box. It therefore
    // ends when the box is closed and also when another panel becomes the active one.
    const bool boxOnTop = GetDravonGameDelegate().GetActivePanelName().Equals(DravonGameDelegate::kInfoBoxPanel);
    return boxOnTop ? kBehaviourRunning : kBehaviourSuccess;
}

// ---- The floating message ----

void BTTaskDravonEntityDisplayMessage::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityDisplayMessage>& builder)
{
    using T = BTTaskDravonEntityDisplayMessage;
    using namespace UITaskParts;
    builder.Add("Message", &T::m_message, kInput, "Klucz komunikatu w tabeli tekstow");
    builder.Add("Duration", &T::m_duration, kInput, "Ile sekund czasu gry komunikat jest widoczny");
}

// Finishes at once: the message stays up for its duration without the node, so a following task
// does not wait for it.
i32 BTTaskDravonEntityDisplayMessage::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonUIScreenInGame* screen = UITaskParts::InGameScreen();
    if (agent == nullptr || screen == nullptr)
        return kBehaviourFailure;
    const float seconds = UITaskParts::SpanOrZero(ReadBoundFloat(*this, &ctx, "Duration", m_duration));
    const NameString message = ReadBoundName(*this, &ctx, "Message", m_message);
    // The screen shows nothing when its recipe lacks the message element.
    const i32 shownBefore = screen->GetStandaloneMessageCount();
    screen->ShowStandaloneMessage(message.c_str(), agent, seconds, true);
    return screen->GetStandaloneMessageCount() > shownBefore ? kBehaviourSuccess : kBehaviourFailure;
}

// ---- Cinematic sequences ----

void BTTaskDravonStartSeque_nceAction::RegisterRTTI(RTTIClassBuilder<BTTaskDravonStartSeque_nceAction>& builder)
{
    using T = BTTaskDravonStartSeque_nceAction;
    builder.Add("SequenceName", &T::m_sequenceName, 0, "Nazwa uruchamianej sekwencji");
    builder.Add("WaitForCompletion", &T::m_waitForCompletion, 0, "Czeka na koniec sekwencji");
}

// Null when the handle has nothing to give. A start refused by the flow check returns before the
// handle is assigned, so an earlier sequence can still be returned here.
Sequence* BTTaskDravonStartSeque_nceAction::GetStartedSequence() const
{
    return m_sequence.Get();
}

i32 BTTaskDravonStartSeque_nceAction::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    const DravonGameFlowController* flow = UITaskParts::RunningFlow();
    // Outside the running game state there is no flow, which is refused in the same way as a flow
    // that does not allow a sequence now.
    if (flow == nullptr || !flow->CanStartSequence())
        return kBehaviourFailure;
    // Shared by every agent of this tree; the system logs a refusal.
    m_sequence = SequenceSystem::GetInstance().StartSequence(m_sequenceName, true, true);
    if (m_sequence.Get() == nullptr)
        return kBehaviourFailure;
    return m_waitForCompletion ? kBehaviourRunning : kBehaviourSuccess;
}

i32 BTTaskDravonStartSeque_nceAction::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    if (!m_waitForCompletion)
        return kBehaviourSuccess;
    const Sequence* sequence = m_sequence.Get();
    // A sequence that can no longer be reached is a failure, while one that is still there but has
    // stopped running is a success. The null test must also come first because IsRunning is called
    // through the pointer.
    if (sequence == nullptr)
        return kBehaviourFailure;
    return sequence->IsRunning() ? kBehaviourRunning : kBehaviourSuccess;
}
