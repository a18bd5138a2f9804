#include "script/ScriptFiles.h"

#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "script/LuaWrapper.h"

#include <memory>
#include <new>

namespace
{
// Far beyond any script; a size above it comes from a damaged container
// entry, and refusing it keeps the buffer below (and its terminator's +1)
// from wrapping or growing without bound.
constexpr u32 kMaxScriptFileBytes = 64u << 20;

void ReportMissing(const char* name, const char* folder)
{
    if (folder)
        GameConsole::PrintErrorMessage(kChannelScriptConsole, "Cannot load script file: %s/%s.lua", folder,
                                       name);
    else
        GameConsole::PrintErrorMessage(kChannelScriptConsole, "Cannot load script file: %s.lua", name);
}
} // namespace

bool RunScriptFile(const char* name, const char* folder, bool reportMissing)
{
    if (!name || !g_luaWrapper.IsOpen())
        return false;
    while (*name == '/')
        ++name;

    std::unique_ptr<FileSystemInputStream> stream(
        FileSystem::Get().OpenDataInputStream(name, "lua", folder, kFileFlagNone));
    if (!stream || !stream->IsOpen())
    {
        if (reportMissing)
            ReportMissing(name, folder);
        return false;
    }

    const u32 size = stream->GetSize();
    if (size > kMaxScriptFileBytes)
    {
        GameConsole::PrintErrorMessage(kChannelScriptConsole, "Script file %s is too large (%u bytes)", name,
                                       size);
        return false;
    }
    // One byte more than the file, zero-terminated, as the host's readers expect.
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[size + 1u]);
    if (!bytes)
    {
        GameConsole::PrintErrorMessage(kChannelScriptConsole,
                                       "Out of memory reading script file %s (%u bytes)", name, size);
        return false;
    }
    if (size > 0 && !stream->Read(bytes.get(), size))
    {
        GameConsole::PrintErrorMessage(kChannelScriptConsole, "Cannot read script file: %s/%s.lua",
                                       folder ? folder : "", name);
        return false;
    }
    bytes[size] = '\0';
    g_luaWrapper.ExecuteFileContents(name, folder, bytes.get(), size);
    return true;
}
