/*
 * Joins three texts into a fixed buffer with one snprintf call, whose result tells failure from a
 * cut.
 */
#include "game/movement/DravonAnimationName.h"

#include "core/log/GameConsole.h"

#include <cstdio>

void ComposeDravonAnimationName(DravonAnimationName& out, const char* first, const char* separator,
                                const char* second)
{
    // The result is the uncut length: 1023 still fits beside the terminator, 1024 is cut.
    const int written = std::snprintf(out, sizeof(out), "%s%s%s", first, separator, second);
    // Tested before the cast, which would turn a negative result into a huge length.
    if (written < 0)
        out[0] = '\0';
    else if (static_cast<size_t>(written) >= sizeof(out))
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "[WARNING] [DravonNewMovementComponent] animation name cut to %u "
                                         "characters: %.40s...",
                                         static_cast<unsigned>(sizeof(out) - 1), out);
}
