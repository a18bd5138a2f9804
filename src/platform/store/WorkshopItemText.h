#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

// The text file "item.txt" that describes one offline workshop item, in the
// item's folder: key=value lines, ended by LF or CR LF.
//
//     title=<the item's title>
//     description=<its description; "\n" stands for a line break>
//     tags=<tag>,<tag>,...
//     owned=<1 for the user's own item, 0 otherwise>
//
// In a value "\n" is a line break and "\\" a backslash; other control
// characters are dropped. Spaces and tabs around keys and values are
// trimmed. Empty lines, unknown keys and lines without "=" are ignored; of a
// repeated key the last line counts. The file lies where anyone may write:
// every field is bounded, and no path is taken from it.
namespace platform
{
struct WorkshopItemText
{
    std::string title;
    std::string description;
    std::vector<std::string> tags;
    bool owned = false;
};

// Larger files are refused.
inline constexpr u32 kMaxWorkshopItemTextBytes = 32 * 1024;
// Longer texts are cut.
inline constexpr u32 kMaxWorkshopTitleBytes = 127;
inline constexpr u32 kMaxWorkshopDescriptionBytes = 7999;
// A longer tag is dropped; tags past the count are dropped.
inline constexpr u32 kMaxWorkshopTagBytes = 63;
inline constexpr u32 kMaxWorkshopTags = 32;

// False, with `item` emptied, when `text` is larger than the bound; any
// other text gives an item (an empty title when it names none).
bool ParseWorkshopItemText(const std::string& text, WorkshopItemText& item);
// The file for `item`; what cannot be written (a tag with "," or a control
// character, texts past their bounds) is left out or cut, so that the text
// reads back as the item it stands for.
std::string FormatWorkshopItemText(const WorkshopItemText& item);
} // namespace platform
