/*
 * Loads animation files into m_data and, through Preheat, has the file system open them ahead.
 * _Load checks the header, hands the rest to AnimationData with the version, and stores version,
 * extra bytes and size only once the body has been read. ReadBodyFromMemory fills the same data
 * from a buffer that has no header.
 */
#include "resources/ResourceAnimation.h"

#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "filesystem/path/LogicalPath.h"
#include "filesystem/stream/FileReader.h"
#include "resources/ResourceManager.h"

#include <cstdio>

namespace
{
u32 LE32(const u8* bytes)
{
    // Each byte is widened to u32 before its shift, as a promoted int would overflow into its sign
    // bit at 0xA3 << 24. The bytes 0F 55 B9 A3 give 0xA3B9550F on a host of either byte order.
    return u32(bytes[0]) | u32(bytes[1]) << 8 | u32(bytes[2]) << 16 | u32(bytes[3]) << 24;
}
} // namespace

void ResourceAnimation::Preheat()
{
    // Names come from data: only a path that stays inside its mount is
    // opened ahead, as the load itself would refuse any other.
    char path[kMaxPathLength];
    // The order of the checks matters: BuildLogicalPath fills path before IsSafeDataPath reads it.
    if (GetName() != nullptr &&
        FileSystem::BuildLogicalPath(path, sizeof(path), GetName(), kExtension, kFolder) &&
        IsSafeDataPath(path))
        FileSystem::Get().SetPreheatedPath(GetName(), kExtension, kFolder, kFileFlagNone);
}

bool ResourceAnimation::_Load()
{
    const char* name = GetName() != nullptr ? GetName() : "";
    char path[kMaxPathLength]; // for messages
    if (!FileSystem::BuildLogicalPath(path, sizeof(path), name, kExtension, kFolder))
        std::snprintf(path, sizeof(path), "%s", name);
    // A reload starts from nothing: what a failed read leaves is no data.
    m_data.Clear();
    FileReader reader;
    if (!reader.OpenData(name, kExtension, kFolder, kFileFlagNone))
    {
        GameConsole::PrintErrorMessage(kChannelResources, "Unable to open animation file %s", path);
        return false;
    }
    ResourceManager::Get().PreheatNext();
    const u32 fileSize = reader.GetSize();
    u8 header[kHeaderSize];
    if (fileSize < 8 || !reader.Read(header, 8))
    {
        GameConsole::PrintErrorMessage(kChannelResources, "Animation file %s is too short (%u bytes)", path,
                                       fileSize);
        return false;
    }
    const u32 magic = LE32(header);
    if (magic != kMagic)
    {
        GameConsole::PrintErrorMessage(kChannelResources, "Animation file %s has magic 0x%08X, not 0x%08X",
                                       path, magic, kMagic);
        return false;
    }
    // A 12-byte file with the right magic gets past the first check and stops here. Beyond this
    // point fileSize is at least 16, so the body size passed below cannot wrap.
    if (fileSize < kHeaderSize || !reader.Read(header + 8, kHeaderExtraSize))
    {
        GameConsole::PrintErrorMessage(
            kChannelResources, "Animation file %s is truncated in its header (%u bytes)", path, fileSize);
        return false;
    }
    const u32 version = LE32(header + 4);
    if (!m_data.Read(reader, fileSize - kHeaderSize, version, path))
        return false;
    m_version = version;
    for (u32 i = 0; i < kHeaderExtraSize; ++i)
        m_headerExtra[i] = header[8 + i];
    SetDataSize(fileSize);
    return true;
}

bool ResourceAnimation::ReadBodyFromMemory(const u8* body, u32 size, u32 version)
{
    const bool read = m_data.ReadFromMemory(body, size, version, GetName() != nullptr ? GetName() : "");
    m_version = read ? version : 0;
    // Counts the header the buffer does not have, so a 100-byte body reports 116, as the same
    // content would from a file.
    SetDataSize(read ? kHeaderSize + size : 0);
    SetMadeLoaded(0);
    return read;
}
