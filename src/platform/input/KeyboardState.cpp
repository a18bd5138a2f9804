/*
 * Reads held keys and the shift state from SDL, reporting none while video is not running; the
 * returned table stays SDL's property.
 */
#include "platform/input/KeyboardState.h"

#include <SDL.h>

namespace platform
{
const u8* ReadHeldKeys(i32& count)
{
    count = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return nullptr;
    int numKeys = 0;
    const Uint8* keys = SDL_GetKeyboardState(&numKeys);
    count = numKeys;
    return keys;
}

bool IsShiftHeld()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    return (SDL_GetModState() & KMOD_SHIFT) != 0;
}
} // namespace platform
