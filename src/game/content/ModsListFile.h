#pragma once
#include "platform/Types.h"

#include <string>

struct DravonModEntry;

// The text form of "Mods.list": plain 8-bit text, one mod a line, lines
// ended by LF or CR LF. A line is "|"-separated fields, empty ones skipped:
// key, title, description, "enabled"/"disabled", "workshop"/"local".
//  - fewer than two fields: the line is no mod;
//  - two: description "No description", disabled, local;
//  - three: disabled, local; four: local;
//  - further fields are ignored.
// In the description the byte 7 (BEL) stands for a line break.
namespace ModsList
{
inline constexpr const char* kFolder = "Mods";
inline constexpr const char* kFileName = "Mods.list";
inline constexpr const char* kNoDescription = "No description";
// The longest line read, without its line ending.
inline constexpr u32 kMaxLineLength = 16383;
// A list of thousands of mods is a few hundred kilobytes: a larger file is
// damaged and is not read.
inline constexpr u32 kMaxFileSize = 4u << 20;

enum class LineResult
{
    Mod,        // `out` holds the line's mod
    NoMod,      // fewer than two fields: nothing to warn about
    RefusedKey, // a local mod's key that is not one plain file-name part
};

// Reads one line (without its line ending) into `out`, which must be a
// fresh entry. A local mod's key names its files in the Mods folder, so it
// must be one plain path component: not empty, no "/" or "\", not starting
// with "." (which also refuses ".."); a workshop mod's key is its folder,
// checked where it is used.
LineResult ParseLine(const char* line, u32 length, DravonModEntry& out);

// Whether `key` may name a local mod's files (the rule above).
bool IsPlainModKey(const char* key);

// The line written for `mod`, with its LF: "%s|%s|%s|%s|%s\n" from the
// workshop folder of a workshop mod or the key of a local one, the title,
// the description (or "No description" when empty) with LF written as 7 and
// CR removed, "enabled"/"disabled" and "workshop"/"local". So that the
// line reads back as the same mod, an empty title is written as "Untitled",
// and line breaks and "|" inside the first two fields, and "|" inside the
// description, are written as spaces.
std::string FormatLine(const DravonModEntry& mod);
} // namespace ModsList
