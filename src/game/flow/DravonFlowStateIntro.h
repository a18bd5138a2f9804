#pragma once
#include "game/flow/DravonFlowState.h"

// The intro: the war-duration pages before the first morning; entered only
// when a caller asks for it. Its pages come with the intro's own work; until
// then it is the base state, whose Update only runs the base steps.
//
// Main thread only.
class DravonFlowStateIntro : public DravonFlowState
{
public:
    explicit DravonFlowStateIntro(DravonGameFlowController* owner)
        : DravonFlowState(owner, DRAVONFLOWSTATE_INTRO)
    {
    }

    // The base update steps.
    void Update() override;
};
