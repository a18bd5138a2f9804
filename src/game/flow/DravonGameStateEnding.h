#pragma once
#include "game/flow/DravonGameStateBase.h"

// The top-level state "Ending": the end screens after a run.
//
// Least state until the end screens exist: the base's panel screen, and on
// leaving the input controller deleted as the menu state does.
class DravonGameStateEnding : public DravonGameStateBase
{
public:
    explicit DravonGameStateEnding(const char* name) : DravonGameStateBase(name) {}
    ~DravonGameStateEnding() override;

    // The base OnExit, then the input controller deleted.
    void OnExit() override;
};
