#pragma once
#include "platform/Types.h"

// The "BinaryScene" file: a scene as the data build writes it and the entity
// manager reads it. All integers little-endian; a solid block is the binary
// property form of one reflected object.
//
//   Layers    u32 size, the layer system's solid block
//   Root      u32 size, the root's solid block (its own class level only)
//   Entities  u32 count, then per record: 16-byte template GUID, u32 filter
//             bits, u32 payload size, the entity's solid block
//   Sets      u32 count, then per set: u32 size, the set's solid block
//   Walk map  u8 flag; when not 0 a walk map block follows (WalkMap.h)
//   Sequences u32 size; when not 0 the sequence system's solid block

inline constexpr const char* kBinarySceneExtension = "BinaryScene";

// Load flags.
// The file's walk map replaces the manager's; a file without one clears it.
inline constexpr u32 kSceneLoadWalkMap = 0x1;
// Read the sequences section.
inline constexpr u32 kSceneLoadSequences = 0x2;
// Append to the current scene instead of starting a new one.
inline constexpr u32 kSceneLoadAppend = 0x4;
// What the game's scene switch passes: it has started the new scene itself
// (and loaded the scene's templates) before the load.
inline constexpr u32 kSceneLoadGame = kSceneLoadWalkMap | kSceneLoadSequences | kSceneLoadAppend;

// Filter index that loads every entity record; any other index v loads the
// records whose filter bits have bit v set.
inline constexpr u32 kSceneFilterAll = 255;
// Filter bits of a record that every filter index admits.
inline constexpr u32 kSceneFilterBitsAll = 0xFFFFFFFFu;

// Template GUID, filter bits and payload size.
inline constexpr u32 kSceneEntityRecordHeaderSize = 24;

// Whether filter index `filterIndex` admits a record with `filterBits`.
// Indices 32 to 254 name no bit and admit nothing.
inline bool SceneFilterAdmits(u32 filterIndex, u32 filterBits)
{
    if (filterIndex == kSceneFilterAll)
        return true;
    return filterIndex < 32 && (filterBits & (1u << filterIndex)) != 0;
}
