#pragma once
#include "game/ui/input/DravonInputMode.h"

// The standard input mode: the controller handles everything itself.
class DravonGameInputModestandard : public DravonInputMode
{
public:
    using DravonInputMode::DravonInputMode;
    bool IsStandardMode() const override { return true; }
};
