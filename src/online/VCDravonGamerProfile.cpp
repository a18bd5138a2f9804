#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "filesystem/FileSystem.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "online/GamerProfile.h"
#include "online/ProfileFile.h"
#include "online/ProfileName.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

namespace
{
constexpr const char* kGamerProfileMount = "project";
constexpr i32 kOldSaveDay = 13;
constexpr i32 kOldSaveMonth = 11;
constexpr i32 kOldSaveYear = 2018;

// Builds "project/<profile>[/<sub-folder>]/<file>" and refuses anything that
// could leave the mount: an invalid profile name, or file and sub-folder
// names that add empty or ".." components.
bool BuildProfilePath(char (&path)[kMaxPathLength], const char* folder, const char* fileName,
                      const char* subFolder)
{
    if (folder == nullptr || !IsValidProfileName(folder) || fileName == nullptr || fileName[0] == '\0')
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "GamerProfile - refusing profile path (%s, %s)",
                                       folder != nullptr ? folder : "", fileName != nullptr ? fileName : "");
        return false;
    }
    const bool hasSubFolder = subFolder != nullptr && subFolder[0] != '\0';
    const int written =
        hasSubFolder ? std::snprintf(path, sizeof(path), "%s/%s/%s/%s", kGamerProfileMount, folder, subFolder,
                                     fileName)
                     : std::snprintf(path, sizeof(path), "%s/%s/%s", kGamerProfileMount, folder, fileName);
    if (written <= 0 || static_cast<u32>(written) >= sizeof(path) || !IsSafeDataPath(path))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "GamerProfile - refusing profile path (%s, %s)",
                                       folder, fileName);
        return false;
    }
    return true;
}

// The old-save rule from the file's local modification date.
ProfileFileDate ReadProfileFileDate(const char* path)
{
    char physical[kMaxPathLength];
    struct stat info;
    struct tm local;
    if (!FileSystem::Get().GetPhysicalPath(path, nullptr, nullptr, physical, sizeof(physical)) ||
        stat(physical, &info) != 0 || localtime_r(&info.st_mtime, &local) == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "Problem with path to save");
        return ProfileFileDate::Unknown;
    }
    char date[64];
    std::strftime(date, sizeof(date), "%d/%m/%Y/", &local);
    return ParseProfileDate(date, kOldSaveDay, kOldSaveMonth, kOldSaveYear, true) ? ProfileFileDate::Old
                                                                                  : ProfileFileDate::Recent;
}
} // namespace

VCDravonGamerProfile::~VCDravonGamerProfile()
{
    WaitForPendingSaves();
}

bool VCDravonGamerProfile::WriteFile(const char* folder, const char* fileName, u32 tag, u32 layoutSignature,
                                     u32 stamp, const u8* payload, u32 payloadLength, const char* subFolder)
{
    char path[kMaxPathLength];
    if (payload == nullptr || payloadLength == 0 || !BuildProfilePath(path, folder, fileName, subFolder))
    {
        return false;
    }
    u8 header[kProfileFileHeaderBytes];
    u8 trailer[4];
    BuildProfileFileFrame(tag, layoutSignature, stamp, payload, payloadLength, header, trailer);

    FileSystem& fileSystem = FileSystem::Get();
    char folderPath[kMaxPathLength];
    std::snprintf(folderPath, sizeof(folderPath), "%s/%s", kGamerProfileMount, folder);
    fileSystem.MakeDir(folderPath, nullptr);
    if (subFolder != nullptr && subFolder[0] != '\0')
    {
        std::snprintf(folderPath, sizeof(folderPath), "%s/%s/%s", kGamerProfileMount, folder, subFolder);
        fileSystem.MakeDir(folderPath, nullptr);
    }

    FileWriter writer(path, nullptr, nullptr, 0);
    if (!writer.IsOpen())
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to open %s for writing", fileName);
        return false;
    }
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "Writing %s", fileName);
    bool written = writer.Write(header, sizeof(header)) && writer.Write(payload, payloadLength) &&
                   writer.Write(trailer, sizeof(trailer));
    // Only a complete file replaces the previous one; a full device may show
    // only when it is published.
    written = written && writer.Commit();
    writer.Discard();
    return written;
}

bool VCDravonGamerProfile::ReadFile(const char* folder, const char* fileName, u32 layoutSignature,
                                    u8** outPayload, u32* outLength, u32* outTag, u32* outStamp,
                                    const char* subFolder, ProfileFileDate* outDate)
{
    (void)layoutSignature;
    *outPayload = nullptr;
    *outLength = 0;
    char path[kMaxPathLength];
    if (!BuildProfilePath(path, folder, fileName, subFolder))
    {
        return false;
    }
    if (!FileSystem::Get().FileExists(path, nullptr, nullptr))
    {
        return false;
    }
    if (outDate != nullptr)
    {
        *outDate = ReadProfileFileDate(path);
    }

    FileReader reader(path, nullptr, nullptr, 0);
    if (!reader.IsOpen())
    {
        return false;
    }
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "Reading data from %s ", fileName);
    const u32 size = reader.GetSize();
    if (size <= kProfileFileOverheadBytes)
    {
        return false;
    }
    u8* bytes = static_cast<u8*>(MemAlloc(size));
    if (bytes == nullptr)
    {
        return false;
    }
    ProfileFileView view;
    if (!reader.Read(bytes, size) || !ParseProfileFile(bytes, size, view))
    {
        MemFree(bytes);
        return false;
    }
    // The payload moves to the front of the block the caller receives.
    std::memmove(bytes, view.payload, view.payloadLength);
    *outPayload = bytes;
    *outLength = view.payloadLength;
    if (outTag != nullptr)
    {
        *outTag = view.tag;
    }
    if (outStamp != nullptr)
    {
        *outStamp = view.stamp;
    }
    return true;
}
