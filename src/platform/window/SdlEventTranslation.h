#pragma once
// Internal to the window layer and its tests: turns SDL's events into the
// engine's window events. Everything here is a pure function of its arguments,
// so synthetic SDL events check exactly what the pump delivers.
#include "platform/window/WindowEvent.h"

#include <SDL.h>

namespace platform
{
struct EventTranslationContext
{
    u32 windowId = 0;    // events addressed to other windows are ignored; 0 accepts any
    i32 clientWidth = 0; // client size in pixels, to place touches (SDL reports them 0..1)
    i32 clientHeight = 0;
};

// Hands the window events that `event` stands for to `sink`, in the order the
// original window procedure would have seen them (a key down before the character
// it types). Mouse input that SDL makes up from touches, and touches it makes up
// from the mouse, are dropped. Returns how many events were delivered.
u32 TranslateSdlEvent(const SDL_Event& event, const EventTranslationContext& context, WindowEventSink& sink);
} // namespace platform
