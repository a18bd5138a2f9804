#pragma once
#include "game/flow/DravonFlowState.h"
#include "platform/Types.h"

// The intro: the main parameters' gameplay intro messages, one after
// another as the HUD's flow message, before the first morning; then the
// before-day sequence. The player's skip goes there at once. Entered only
// when a caller asks for it (no flow step does).
//
// Even phases show a message for GameplayIntroMessageDuration + 1 s, odd
// phases are the gaps of GameplayIntroNoMessageDuration + 1 s, both on the
// game clock.
//
// Main thread only.
class DravonFlowStateIntro : public DravonFlowState
{
public:
    explicit DravonFlowStateIntro(DravonGameFlowController* owner)
        : DravonFlowState(owner, DRAVONFLOWSTATE_INTRO)
    {
    }

    // The base enter steps; the HUD hidden at once; the text replacement
    // "WarDuration" of the running war; the first message, if any, fades in
    // over 1 s.
    void OnEnter() override;
    void Update() override;

    // The next message to show.
    i32 GetMessageIndex() const { return m_messageIndex; }

private:
    // Shows the message at m_messageIndex and moves the index on.
    void ShowNextMessage();

    i32 m_messageIndex = 0;
};
