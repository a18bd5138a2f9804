#pragma once
#include "platform/Types.h"

inline constexpr u32 kMaxProfileNameCharacters = 64;

// A profile name becomes a folder in the "project" mount, so only names that
// cannot leave it are accepted: well-formed UTF-8 of letters and digits of any
// script, space, "-" and "_", 1 to 64 characters. (A leading dot is therefore
// impossible, and so are "/", "\" and "..".) `length` counts bytes.
bool IsValidProfileName(const char* text, u32 length);
bool IsValidProfileName(const char* text);
