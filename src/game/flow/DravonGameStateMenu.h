#pragma once
#include "game/flow/DravonGameStateBase.h"

// The top-level state "Menu": the main menu and its sub-panels.
//
// Least state until the menus exist: it does what the base does.
class DravonGameStateMenu : public DravonGameStateBase
{
public:
    explicit DravonGameStateMenu(const char* name) : DravonGameStateBase(name) {}

    bool IsMenuState() const override { return true; }
};
