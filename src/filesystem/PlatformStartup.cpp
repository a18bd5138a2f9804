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
#include <filesystem>
#include <string>
#include <system_error>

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

// Whether one of the two host folders lies inside the other (or they are the
// same folder), links resolved; folders that do not exist yet are compared by
// the existing part of their path. False when either cannot be resolved.
bool FoldersOverlap(const char* first, const char* second)
{
    std::error_code error;
    const std::string a = std::filesystem::weakly_canonical(first, error).string();
    if (error)
        return false;
    const std::string b = std::filesystem::weakly_canonical(second, error).string();
    if (error || a.empty() || b.empty())
        return false;
    const std::string& shorter = a.size() <= b.size() ? a : b;
    const std::string& longer = a.size() <= b.size() ? b : a;
    if (longer.compare(0, shorter.size(), shorter) != 0)
        return false;
    // "/" holds everything; otherwise the longer one must go on with a
    // separator (or end) where the shorter one ends.
    return shorter == "/" || longer.size() == shorter.size() || longer[shorter.size()] == '/' ||
           shorter.back() == '/';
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

    if (!g_programDir[0])
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to find the program folder");
    FileSystem::Get().MountDirectory("programDir", g_programDir);

    // "locals" is written by the engine and by scripts, so it is never the
    // program folder (a script could replace the data, and with it the main
    // script, for the next start): without a home folder there is no user
    // folder and no "locals"; the game runs without keeping anything.
    const std::string documents = platform::DocumentsFolder();
    if (documents.empty())
    {
        SetUserDir("");
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "No home folder: \"locals\" is not mounted and nothing is kept for the player");
        return false;
    }
    char userDir[kMaxPathLength];
    StoreSlashed(userDir, sizeof(userDir), ToEnginePhysicalPath(documents) + "/Kelderwick");
    if (g_programDir[0] && FoldersOverlap(userDir, g_programDir))
    {
        SetUserDir("");
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "The user folder %s shares the program folder %s: \"locals\" is not mounted",
                                       userDir, g_programDir);
        return false;
    }
    FileSystem::Get().MakeDir(userDir, nullptr);
    SetUserDir(userDir);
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
