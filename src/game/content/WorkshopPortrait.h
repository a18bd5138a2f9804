#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

// A portrait that comes inside a character from the workshop is another
// player's file, written into the player's content folder and later decoded
// as a texture: it is taken only when it is at most 1 MiB and decodes as a
// JPEG picture with the engine's decoder.

inline constexpr u32 kLargestWorkshopPortrait = 1024u * 1024u;

// Null when `bytes` may be written as a portrait; otherwise why not, for the
// log.
const char* WorkshopPortraitRefusal(const Dynarray<u8>& bytes);
