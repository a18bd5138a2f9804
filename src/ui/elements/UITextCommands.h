#pragma once
#include "platform/Types.h"

// The render commands of the text family. Each goes through the entry
// function of the class that owns its kind (UITextBase 45-55, UIText 56-59,
// UITextBox 60-67) and carries, after the element's address, exactly the
// payload listed here, packed, fields in this order.
enum UITextCommandKind : u32
{
    kUITextCommandReleaseFont = 45,      // none
    kUITextCommandFont = 46,             // u64 font (one reference handed over), Vector scale,
                                         // Vector offset, u8 character wrapping, u32 size
    kUITextCommandShadowPosition = 47,   // Vector
    kUITextCommandShadowColor = 48,      // Vector (linear)
    kUITextCommandOutline = 49,          // Vector colour (linear), i32 width
    kUITextCommandBottomColor = 50,      // Vector (linear)
    kUITextCommandAlignment = 51,        // i32 horizontal, i32 vertical
    kUITextCommandConversion = 52,       // u8
    kUITextCommandAppendNarrow = 53,     // u32 n, n bytes (UTF-8), one zero byte
    kUITextCommandAppendWide = 54,       // u32 n, n + 1 UTF-16 units (the last zero)
    kUITextCommandCharacterSpacing = 55, // i32 (-1000..1000)

    kUITextCommandSetNarrow = 56,    // u32 n, n bytes (UTF-8), one zero byte
    kUITextCommandSetWide = 57,      // u32 n, n + 1 UTF-16 units (the last zero)
    kUITextCommandCopyText = 58,     // u64 source text element, u8 copy colour, u8 take
    kUITextCommandResizeParent = 59, // none

    kUITextBoxCommandClear = 60,         // none
    kUITextBoxCommandRewrap = 61,        // none
    kUITextBoxCommandSetNarrow = 62,     // u32 n, n bytes (UTF-8), one zero byte
    kUITextBoxCommandSetWide = 63,       // u32 n, n + 1 UTF-16 units (the last zero)
    kUITextBoxCommandLineSpacing = 64,   // f32
    kUITextBoxCommandAlignToBottom = 65, // u64 target element, f32 line factor, f32 extra offset
    kUITextBoxCommandBreakWords = 66,    // u8
    kUITextBoxCommandLinesToRender = 67, // i32 first line, i32 line count
};

// Character spacing travels clamped to this range.
inline constexpr i32 kUITextMaxCharacterSpacing = 1000;
