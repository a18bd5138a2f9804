#pragma once
#include "game/flow/DravonGameStateBase.h"

// The top-level state "Ending": the end screens after a run.
//
// Least state until the end screens exist: it does what the base does.
class DravonGameStateEnding : public DravonGameStateBase
{
public:
    explicit DravonGameStateEnding(const char* name) : DravonGameStateBase(name) {}
};
