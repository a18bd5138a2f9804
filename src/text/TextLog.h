#pragma once
#include "core/log/GameConsole.h"

// Where the text services log: the string manager, form tags and fonts on
// one channel, the string-file readers on another; progress notes of loading
// at their own severity, so they can be filtered apart from information.
inline constexpr u8 kChannelStrings = kChannelEngine;
inline constexpr u8 kChannelStringFiles = kChannelLocalisation;
inline constexpr u8 kLogLoadingProgress = kLogSeverity6;
