#pragma once
#include "platform/Types.h"

// The string manager's lookup as the multiplayer engine's chat lines need it:
// the localised UTF-16 text of a key, null when missing. The program sets the
// string manager behind it at start-up; without one the localised parts of
// chat lines are left out. Main thread only.
class LocalisedTextSource
{
public:
    virtual ~LocalisedTextSource() = default;
    virtual const unichar* GetString(const char* key) = 0;
};

// A chat line: 256 UTF-16 units including the terminating zero.
inline constexpr u32 kChatLineUnits = 256;
// Received name and text buffers, in bytes (counts include the terminator).
inline constexpr u32 kChatNameBytes = 64;
inline constexpr u32 kChatTextBytes = 336;

// Builds the line of a received chat entry of `entryType` into `line`:
// `name` and `text` are `nameUnits` and `textUnits` long (a zero ends them
// earlier). Always terminated, cut to fit.
void ComposeChatLine(i32 entryType, const unichar* name, u32 nameUnits, const unichar* text, u32 textUnits,
                     LocalisedTextSource* strings, unichar (&line)[kChatLineUnits]);
