/*
 * Shows one dilemma at a time and passes the player's decision to the dilemmas configuration. Bind
 * finds the widgets and hooks up the buttons, Open then fills them from the parameters, and a
 * click arrives through the static callbacks at Answer or Close. Both hand over the dilemma kept
 * in m_dilemma and go on to Finish, which brings up the next one from m_waiting or shuts the
 * panel.
 */
#include "game/ui/panels/DravonUIEscape.h"

#include "core/log/GameConsole.h"
#include "game/story/DravonDilemmasConfig.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIDilemmaElements.h"
#include "game/ui/panels/DravonUIDillemasParams.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"

namespace DravonUIEscapeLocal
{
// These values serve both as indices into Bind's array and as the buttons' event data: a click on
// B carries 1 to Answer.
constexpr i32 kAnswerA = 0;
constexpr i32 kAnswerB = 1;
} // namespace DravonUIEscapeLocal

void DravonUIEscape::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    using namespace DravonUIDilemmaElements;
    using namespace DravonUIEscapeLocal;
    DravonUIPanelController::Bind(screen, root);
    if (root == nullptr)
        return;
    m_description = FindText(root, kDescriptionName);
    ResetFormSelectors(m_description.Get());
    m_title = FindText(root, kTitleName);
    m_answerA = FindButton(root, kAnswerAName);
    m_answerB = FindButton(root, kAnswerBName);
    m_continue = FindButton(root, kContinueName);
    // Open switches only the button inside, never this group, so the group is made visible here.
    if (UIElement* group = root->FindElementByName(kContinueGroupName))
        group->SetVisible(true, true, true);
    UIElement* const answers[] = {m_answerA.Get(), m_answerB.Get()};
    for (i32 answer : {kAnswerA, kAnswerB})
    {
        UIElement* button = answers[answer];
        if (button == nullptr)
            continue;
        button->SetClickableWithGamepad(true);
        button->AddEventCallback(this, &DravonUIEscape::OnAnswerClicked, UIEVENT_ACTION,
                                 static_cast<u64>(answer));
    }
    if (UIElement* button = m_continue.Get())
        button->AddEventCallback(this, &DravonUIEscape::OnContinueClicked, UIEVENT_ACTION, 0);
}

void DravonUIEscape::Open(DravonUIPanelParams* params)
{
    using namespace DravonUIDilemmaElements;
    // Comes before any change, so that a dilemma put in the queue leaves the one on screen
    // untouched.
    if (WaitsItsTurn(params, m_dilemma, m_waiting))
        return;
    HoldInput(GetRootElement());
    DravonUIPanelController::Open(params);
    StartAmbience();
    ClearNavigationButtons();

    const auto* dilemma = dynamic_cast<const DravonUIDillemasParams*>(params);
    if (dilemma == nullptr)
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "EscapeUI: opened without dilemma parameters: nothing to answer");
    m_dilemma = dilemma != nullptr ? dilemma->m_dilemma : nullptr;
    // Must outlive the two references below, which bind to it when there are no dilemma
    // parameters. Both texts are then empty, so the continue button shows and the panel can still
    // be left.
    const NameString none;
    const NameString& answerA = dilemma != nullptr ? dilemma->m_answerAText : none;
    const NameString& answerB = dilemma != nullptr ? dilemma->m_answerBText : none;
    if (dilemma != nullptr)
    {
        ShowLocalized(m_title.Get(), dilemma->m_title);
        ShowLocalized(m_description.Get(), dilemma->m_continueText);
    }
    ShowAnswerButton(m_answerA.Get(), answerA);
    ShowAnswerButton(m_answerB.Get(), answerB);
    if (UIElement* button = m_continue.Get())
    {
        // One answer is enough to hide the button: a text for A and none for B gives false.
        const bool onlyContinue = answerA.IsEmpty() && answerB.IsEmpty();
        button->SetVisible(onlyContinue, true, true);
        button->SetEnable(onlyContinue);
    }
    FillFocusedDwellerCard(GetRootElement());
}

void DravonUIEscape::Answer(i32 answer)
{
    using namespace DravonUIEscapeLocal;
    if (const DravoDilemmEntry* dilemma = m_dilemma)
    {
        // Cleared before the call, so that a second click or a Close arriving meanwhile finds null
        // and does not answer again.
        m_dilemma = nullptr;
        if (answer == kAnswerA)
            GetDravonDilemmasConfig().ChooseAnswerA(dilemma);
        else
            GetDravonDilemmasConfig().ChooseAnswerB(dilemma);
    }
    Finish(nullptr);
}

void DravonUIEscape::Close(void* pointer)
{
    if (const DravoDilemmEntry* dilemma = m_dilemma)
    {
        m_dilemma = nullptr;
        GetDravonDilemmasConfig().ChooseContinue(dilemma);
    }
    Finish(pointer);
}

void DravonUIEscape::Finish(void* pointer)
{
    // Both callers clear m_dilemma first, so the next dilemma is not sent back to wait. When one
    // comes up the panel stays open, and `pointer` goes unused.
    if (DravonUIDilemmaElements::OpenNextWaiting(*this, m_waiting))
        return;
    DravonUIDilemmaElements::ReleaseInput(GetRootElement(), GetPanelScreen());
    DravonUIPanelController::Close(pointer);
    // Every way out ends the panel's ambience: an answer too.
    DravonUIDilemmaElements::StopAmbience();
}

void DravonUIEscape::OnAnswerClicked(SafePointerRoot* target, UIEventInfo* info)
{
    if (auto* panel = dynamic_cast<DravonUIEscape*>(target))
        panel->Answer(static_cast<i32>(info->userData));
}

void DravonUIEscape::OnContinueClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (auto* panel = dynamic_cast<DravonUIEscape*>(target))
        panel->Close(nullptr);
}
