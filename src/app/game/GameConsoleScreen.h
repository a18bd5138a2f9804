#pragma once
#include "platform/Types.h"

// The in-game console screen as the game object drives it: opened by the
// backquote in developer console mode, fed keys and characters while open,
// shown lines in colour, and giving back the command line the player
// entered. The UI subsystem provides the screen. Main thread.
class GameConsoleScreen
{
public:
    struct Colour
    {
        float r, g, b, a;
    };

    virtual ~GameConsoleScreen() = default;

    virtual bool IsOpen() const = 0;
    virtual void Toggle() = 0;
    // True when the open console took the key.
    virtual bool ConsumeKey(u32 virtualKey) = 0;
    virtual void ConsumeChar(u32 character) = 0;
    // The command line entered since the last call, or null. The text stays
    // valid until the next call.
    virtual const char* TakePendingLine() = 0;
    virtual void AppendLine(const char* text, const Colour& colour) = 0;
    // Client pixels.
    virtual void Draw(u32 width, u32 height) = 0;
    // Frees the screen (the script side's value included).
    virtual void Destroy() { delete this; }
};
