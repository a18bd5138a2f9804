#include "filesystem/PlatformStartup.h"

#include "core/text/PathText.h"

#include "core/log/GameConsole.h"
#include "core/random/Rand.h"
#include "core/time/Time.h"
#include "filesystem/FileSystem.h"
#include "filesystem/path/PhysicalPath.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/SystemInfo.h"
#include "platform/Thread.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr u32 kUnknownMemoryMB = 1024;

PlatformConfiguration* g_configuration = nullptr;
u32 g_mainThreadId = 0;
u32 g_physicalMemoryMB = kUnknownMemoryMB;
char g_programDir[kMaxPathLength] = {};

std::string DirectoryPart(const std::string& path)
{
    char directory[kMaxPathLength];
    GetDirectoryPart(directory, sizeof(directory), path.c_str());
    return directory;
}

void StoreSlashed(char* buffer, size_t size, const std::string& text)
{
    std::snprintf(buffer, size, "%s", text.c_str());
    for (char* c = buffer; *c; ++c)
    {
        if (*c == '\\')
            *c = '/';
    }
}
} // namespace

bool InitPlatform(PlatformConfiguration* configuration)
{
    g_configuration = configuration;
    g_mainThreadId = platform::CurrentThreadId();
    // No processor pinning: threads started later would inherit it, and the
    // monotonic clock agrees across processors.
    SeedRand(static_cast<u32>(platform::ReadMonotonicClock()));
    const u64 memoryBytes = platform::PhysicalMemoryBytes();
    g_physicalMemoryMB = memoryBytes ? static_cast<u32>(memoryBytes >> 20) : kUnknownMemoryMB;
    Time::InitHardwareTimer();

    std::string programDir = ToEnginePhysicalPath(DirectoryPart(platform::ExecutablePath()));
    if (configuration && configuration->IsStandaloneBuild() && !configuration->IsDataBesideExecutable())
        programDir += "/..";
    StoreSlashed(g_programDir, sizeof(g_programDir), programDir);

    const std::string documents = platform::DocumentsFolder();
    char userDir[kMaxPathLength];
    if (!documents.empty())
    {
        StoreSlashed(userDir, sizeof(userDir), ToEnginePhysicalPath(documents) + "/Kelderwick");
        FileSystem::Get().MakeDir(userDir, nullptr);
    }
    else
    {
        std::memcpy(userDir, g_programDir, sizeof(userDir));
    }
    SetUserDir(userDir);

    if (!g_programDir[0])
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to find the program folder");
    FileSystem::Get().MountDirectory("programDir", g_programDir);
    return FileSystem::Get().MountDirectory("locals", userDir);
}

void ShutdownPlatform()
{
    GameConsole::DestroyThread();
    FileSystem::Get().UnmountAll();
    g_configuration = nullptr;
}

const char* GetProgramDir()
{
    return g_programDir;
}

u32 GetMainThreadId()
{
    return g_mainThreadId;
}

u32 GetPhysicalMemoryMB()
{
    return g_physicalMemoryMB;
}

PlatformConfiguration* GetPlatformConfiguration()
{
    return g_configuration;
}
