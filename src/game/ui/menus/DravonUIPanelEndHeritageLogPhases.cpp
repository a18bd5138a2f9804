/*
 * Counts m_timer down and changes phase when it reaches zero. StepPhase takes black to fade-in and
 * fade-in to hold, while EndHold and EndFadeOut decide whether the current slide goes on with
 * another pin or a follow-up text, the next heritages come up, or the page ends. EndHold leaves
 * its verdict on the page in m_done, and EndFadeOut acts on it one fade later.
 */
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/menus/DravonUIPanelEndHeritageLog.h"
#include "ui/UIElement.h"
#include "ui/UIFlags.h"
#include "ui/elements/UITextBase.h"

// The phase machine of the heritage log: per display 2 s of black, 2 s of
// fade-in, the hold and 2 s of fade-out, on the game clock.

namespace DravonUIPanelEndHeritageLogPhases
{
constexpr const char* kDescriptionName = "HERITAGE_DESCRIPTION";

void BlendIn(UIElement* element, float seconds)
{
    if (element != nullptr)
        element->ShowAndBlendIn(seconds, UIACTIONFLAG_INVHALFSINE);
}

void BlendOut(UIElement* element, float seconds)
{
    if (element != nullptr)
        element->BlendOutAndHide(seconds, UIACTIONFLAG_INVHALFSINE);
}

UIElement* SlideDescription(UIElement* slide)
{
    return slide != nullptr ? slide->FindElementByName(kDescriptionName) : nullptr;
}
} // namespace DravonUIPanelEndHeritageLogPhases

void DravonUIPanelEndHeritageLog::StepPhase(float dt)
{
    using namespace DravonUIPanelEndHeritageLogPhases;
    m_timer -= dt;
    switch (m_phase)
    {
    case kPhaseBlack:
        if (m_timer <= 0.0f)
        {
            m_phase = kPhaseFadeIn;
            // The timer is set afresh, not added to, so the overshoot of a late tick is dropped:
            // ending black at -0.3 still gives the fade its full length.
            m_timer = kFadeSeconds;
            BlendIn(CurrentSlide(), kFadeSeconds);
        }
        break;
    case kPhaseFadeIn:
        if (m_timer <= 0.0f)
        {
            m_phase = kPhaseHold;
            m_timer = m_page == kPageUnique ? kUniqueHoldSeconds : kFirstLostHoldSeconds;
        }
        break;
    case kPhaseHold:
        // The skip input is asked only when the timer has not ended the
        // hold: asking takes the pad's press.
        if (m_timer <= 0.0f || GetDravonGameDelegate().IsSkipPressed())
            EndHold();
        break;
    case kPhaseFadeOut:
        if (m_timer <= 0.0f)
            EndFadeOut();
        break;
    default:
        break;
    }
    UpdatePhotoFilter(dt);
}

void DravonUIPanelEndHeritageLog::EndHold()
{
    using namespace DravonUIPanelEndHeritageLogPhases;
    // On the lost page the hold restarts while filled pins remain hidden: with 3 pins filled and
    // nextPinToReveal at 1, the phase stays kPhaseHold and just the timer is renewed.
    if (m_page == kPageLost && m_lost.nextPinToReveal < m_lost.pinsFilled)
    {
        m_timer = kNextPinHoldSeconds;
        RevealNextLostPin();
        return;
    }
    m_phase = kPhaseFadeOut;
    m_timer = kFadeSeconds;
    // A follow-up keeps the slide up and fades its description alone. m_done is not updated on
    // this path; EndFadeOut tests the follow-up first and returns before reading it.
    if (IsFollowUpDue())
    {
        BlendOut(SlideDescription(CurrentSlide()), kFadeSeconds);
        return;
    }
    BlendOut(CurrentSlide(), kFadeSeconds);
    const i32 shown = m_page == kPageUnique ? m_unique.nextIndex : m_lost.nextIndex;
    const i32 length = m_page == kPageUnique ? m_unique.heritages.Size() : m_lost.heritages.Size();
    // With 4 heritages, a next index of 3 leaves one more round, while 4 ends the page.
    m_done = shown >= length;
    if (m_done)
    {
        BlendOut(m_page == kPageUnique ? m_unique.root.Get() : m_lost.root.Get(), kPageFadeOutSeconds);
        BlendIn(m_fade.Get(), kFadeSeconds);
    }
}

void DravonUIPanelEndHeritageLog::EndFadeOut()
{
    using namespace DravonUIPanelEndHeritageLogPhases;
    if (IsFollowUpDue())
    {
        m_phase = kPhaseFadeIn;
        m_timer = kFadeSeconds;
        UIElement* description = SlideDescription(CurrentSlide());
        if (description != nullptr && description->IsUITextBase())
            static_cast<UITextBase*>(description)->SetLocalizedText(m_unique.followUpKey.c_str());
        BlendIn(description, kFadeSeconds);
        // Only the first follow-up text of a run is ever shown.
        m_followUpPending = false;
        return;
    }
    if (m_done)
    {
        if (m_page == kPageUnique)
            SetPage(kPageLost);
        else
            Close(nullptr);
        return;
    }
    m_phase = kPhaseFadeIn;
    m_timer = kFadeSeconds;
    ShowNextHeritages();
    // Tested before RevealNextLostPin, so it sees the index as ShowNextHeritages left it. At any
    // index but 0 the lost slide is not blended in again.
    if (m_page == kPageUnique || m_lost.nextPinToReveal == 0)
        BlendIn(CurrentSlide(), kFadeSeconds);
    if (m_page == kPageLost)
        RevealNextLostPin();
}
