// The game side of an atlas's vertex table: script tables checked and posted
// whole (command 44).
#include "ui/elements/UIPicture.h"

#include "core/log/GameConsole.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElementCommands.h"

#include <algorithm>
#include <cstddef>

namespace
{
// The entry bytes of one atlas command: well inside one render task block.
constexpr u32 kAtlasBytesPerCommand = 3072;
} // namespace

void UIPictureAtlas::SetAtlasData(i32 kind, i32 first, i32 count, const float* numbers, u32 numberCount)
{
    if (numbers == nullptr || numberCount == 0)
        return;
    const u32 entryFloats = AtlasEntryFloats(kind);
    if (entryFloats == 0)
    {
        GameConsole::PrintWarningMessage(kChannelEngine, "SetAtlasData: unknown table kind %d",
                                         static_cast<int>(kind));
        return;
    }
    if (first < 0 || count < 0)
    {
        GameConsole::PrintWarningMessage(kChannelEngine, "SetAtlasData: negative vertex range [%d, %d]",
                                         static_cast<int>(first), static_cast<int>(count));
        return;
    }
    const u32 sourceCount = numberCount / entryFloats;
    if (sourceCount == 0)
    {
        GameConsole::PrintWarningMessage(kChannelEngine, "SetAtlasData: %u numbers make no entry of %u",
                                         numberCount, entryFloats);
        return;
    }
    if (static_cast<i64>(first) + count > kMaxRenderVertices)
    {
        GameConsole::PrintWarningMessage(kChannelEngine, "SetAtlasData: vertex range too large [%d/%d]",
                                         static_cast<int>(static_cast<i64>(first) + count),
                                         static_cast<int>(kMaxRenderVertices));
        return;
    }
    if (count == 0)
        return;
    // One render task holds a few kilobytes: a long range goes as several
    // commands of at most kAtlasBytesPerCommand bytes of entries. Each carries the
    // entries its vertices take, in order, so that its own entry i modulo
    // its own entry count picks what the whole table would have picked.
    const u32 entriesPerCommand = kAtlasBytesPerCommand / (entryFloats * static_cast<u32>(sizeof(float)));
    const u32 entryBytes = entryFloats * static_cast<u32>(sizeof(float));
    for (u32 done = 0; done < static_cast<u32>(count);)
    {
        const u32 length = std::min(entriesPerCommand, static_cast<u32>(count) - done);
        const u32 sent = std::min(sourceCount, length);
        RenderTaskWriter writer = BeginCommand(&UIPictureAtlas::_OnRenderCommand, kUIPictureAtlasCommand,
                                               4 * sizeof(i32) + sent * entryBytes);
        writer.Write(kind);
        writer.Write(first + static_cast<i32>(done));
        writer.Write(static_cast<i32>(length));
        writer.Write(static_cast<i32>(sent));
        for (u32 j = 0; j < sent; ++j)
            writer.Write(numbers + static_cast<size_t>((done + j) % sourceCount) * entryFloats, entryBytes);
        done += length;
    }
}
