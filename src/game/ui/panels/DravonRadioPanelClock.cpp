/*
 * Each reading comes from its function pointer when one is set, otherwise from the engine.
 */
#include "game/ui/panels/DravonRadioPanelClock.h"

#include "app/game/Game.h"

Time DravonRadioPanelClock::Now() const
{
    return now != nullptr ? now() : Time::Now();
}

float DravonRadioPanelClock::FrameSeconds() const
{
    return frameSeconds != nullptr ? frameSeconds() : GetGame().GetFrameTime();
}
