/*
 * Plays the configured intro messages one after another, each followed by a gap, and then hands
 * over to the next flow state. The phase number carries the rhythm: even phases show a message,
 * odd ones are gaps. ShowNextMessage moves m_messageIndex on, and Update compares it with the list
 * to see whether the intro is finished. Pressing skip leads to the same next state at any time.
 */
#include "game/flow/DravonFlowStateIntro.h"

#include "game/config/DravonMainParams.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "text/DefaultReplacementContainer.h"
#include "text/LanguageService.h"
#include "text/StringReplacementContainer.h"

namespace
{
// Messages and the flow message's fades take this long, and a message and a
// gap this much beyond their configured times.
constexpr float kIntroFadeSeconds = 1.0f;
constexpr float kIntroExtraSeconds = 1.0f;

DravonUIScreenInGame* IntroHud(const DravonFlowState& state)
{
    return state.GetOwner() != nullptr ? state.GetOwner()->GetDelegate().GetInGameScreen() : nullptr;
}
} // namespace

void DravonFlowStateIntro::OnEnter()
{
    BaseEnter();
    if (DravonUIScreenInGame* hud = IntroHud(*this))
        hud->HideHud(0.0f);
    m_messageIndex = 0;
    const u32 warDays = GetDravonGlobalState().GetGameSetup().GetTimeline().m_warDurationInDays;
    // Added before the first message is fetched, so that a text using the war's duration can find
    // it.
    GetDefaultReplacementContainer().Add("WarDuration", static_cast<int>(warDays));
    if (!GetDravonMainParams().m_gameplayIntroMessages.IsEmpty())
        ShowNextMessage();
}

void DravonFlowStateIntro::ShowNextMessage()
{
    const DynarraySafe<NameString>& messages = GetDravonMainParams().m_gameplayIntroMessages;
    if (m_messageIndex < 0 || m_messageIndex >= messages.Size())
        return;
    const char* key = messages[m_messageIndex].c_str();
    // From here on the index names the next message, which is what Update tests at the end of a
    // gap.
    ++m_messageIndex;
    LanguageService* language = GetLanguageService();
    const unichar* text = language != nullptr ? language->GetString(key, LanguageID(), true, true) : nullptr;
    static const unichar kNoText[] = {0};
    if (DravonUIScreenInGame* hud = IntroHud(*this))
        hud->ShowFlowMessage(text != nullptr ? text : kNoText, kIntroFadeSeconds);
}

void DravonFlowStateIntro::Update()
{
    BaseUpdate();
    DravonGameFlowController* owner = GetOwner();
    if (owner == nullptr)
        return;
    // Tested before the phases, so a skip works during messages and gaps alike.
    if (owner->GetDelegate().IsSkipPressed())
    {
        if (DravonUIScreenInGame* hud = IntroHud(*this))
            hud->HideHud(0.0f);
        owner->ChangeState(DRAVONFLOWSTATE_INTROMOCKUP);
        return;
    }
    const DravonMainParams& params = GetDravonMainParams();
    // With two messages, phases 0 and 2 show them and phases 1 and 3 are the gaps; the intro ends
    // after phase 3. An empty list still runs through phases 0 and 1.
    if (GetPhase() % 2 == 0)
    {
        if (GetTimeInPhase() > params.m_gameplayIntroMessageDuration + kIntroExtraSeconds)
        {
            NextPhase();
            if (DravonUIScreenInGame* hud = IntroHud(*this))
                hud->HideFlowMessage(kIntroFadeSeconds);
        }
        return;
    }
    if (GetTimeInPhase() <= params.m_gameplayIntroNoMessageDuration + kIntroExtraSeconds)
        return;
    NextPhase();
    if (m_messageIndex < params.m_gameplayIntroMessages.Size())
    {
        ShowNextMessage();
        return;
    }
    NextPhase();
    owner->ChangeState(DRAVONFLOWSTATE_INTROMOCKUP);
}
