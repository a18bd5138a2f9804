#include "game/content/DravonCustomContentManager.h"

#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "filesystem/FileSystemIterator.h"
#include "game/content/DravonWorkshopHelper.h"
#include "game/flow/GameSystemCallLog.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

namespace
{
DravonCustomContentManager g_customContentManager;

// Makes `folder` unless it is there; false when it is still missing.
bool CustomContentEnsureFolder(const char* folder)
{
    FileSystem& files = FileSystem::Get();
    if (files.DirectoryExists(folder, nullptr))
        return true;
    files.MakeDir(folder, nullptr);
    return files.DirectoryExists(folder, nullptr);
}

// The mount and the rest of "locals/CustomContent", for the logged "%s/%s".
struct CustomContentFolderParts
{
    char mount[64] = {};
    const char* rest = "";
};
CustomContentFolderParts CustomContentSplitFolder(const char* folder)
{
    CustomContentFolderParts parts;
    const char* slash = std::strchr(folder, '/');
    const int mountLength = slash != nullptr ? static_cast<int>(slash - folder) : 0;
    std::snprintf(parts.mount, sizeof(parts.mount), "%.*s", mountLength, folder);
    parts.rest = slash != nullptr ? slash + 1 : folder;
    return parts;
}

bool CustomContentHasExtension(const char* fileName, const char* extension)
{
    const size_t nameLength = std::strlen(fileName);
    const size_t extensionLength = std::strlen(extension);
    return nameLength > extensionLength + 1 && fileName[nameLength - extensionLength - 1] == '.' &&
           std::strcmp(fileName + nameLength - extensionLength, extension) == 0;
}
} // namespace

DravonCustomContentManager& GetDravonCustomContentManager()
{
    return g_customContentManager;
}

DravonCustomContentManager::DravonCustomContentManager() : DravonCustomContentManager(nullptr) {}

DravonCustomContentManager::DravonCustomContentManager(std::unique_ptr<DravonWorkshopHelper> workshopHelper)
    : m_workshopHelper(std::move(workshopHelper))
{
    if (!m_workshopHelper)
        m_workshopHelper.reset(new (std::nothrow) NullWorkshopHelper());
}

DravonCustomContentManager::~DravonCustomContentManager() = default;

void DravonCustomContentManager::Clear()
{
    RecordGameSystemCall("DravonCustomContentManager::Clear");
    m_contentFileNames.Clear();
    m_locationPackNames.Clear();
    m_customDwellers.Clear();
}

bool DravonCustomContentManager::Init()
{
    RecordGameSystemCall("DravonCustomContentManager::Init");
    m_contentFileNames.Clear();
    m_locationPackNames.Clear();
    m_customDwellers.Clear();
    if (!CustomContentEnsureFolder(kPortraitsFolder))
    {
        const CustomContentFolderParts parts = CustomContentSplitFolder(kPortraitsFolder);
        GameConsole::PrintWarningMessage(kChannelGeneral, "CUSTOM CONTENT:: Couldn't create portraits directory %s/%s",
                                         parts.mount, parts.rest);
    }
    const bool contentFolder = CustomContentEnsureFolder(kCustomContentFolder);
    if (!contentFolder)
    {
        const CustomContentFolderParts parts = CustomContentSplitFolder(kCustomContentFolder);
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "CUSTOM CONTENT:: Couldn't create custom content directory %s/%s",
                                         parts.mount, parts.rest);
    }
    if (contentFolder)
    {
        FileSystem& files = FileSystem::Get();
        for (u32 number = 1; number <= kMapPackCount; ++number)
        {
            char name[32];
            std::snprintf(name, sizeof(name), kMapPackNameFormat, number);
            if (files.FileExists(name, kMapPackExtension, kMapPackSourceFolder) &&
                !files.FileExists(name, kMapPackExtension, kCustomContentFolder))
            {
                files.CopyFile(name, kMapPackExtension, kMapPackSourceFolder, name, kMapPackExtension,
                               kCustomContentFolder, false);
            }
        }
    }
    if (m_workshopHelper)
        m_workshopHelper->OnCustomContentReady(*this);
    return contentFolder;
}

void DravonCustomContentManager::LoadCustomContent()
{
    RecordGameSystemCall("DravonCustomContentManager::LoadCustomContent");
    m_contentFileNames.Clear();
    m_locationPackNames.Clear();
    FileSystemIterator listing;
    if (!listing.Open(kCustomContentFolder, "*"))
        return;
    bool warned = false;
    while (const char* entry = listing.Next())
    {
        if (listing.IsDirectory())
            continue;
        DynarraySafe<NameString>* list = nullptr;
        if (CustomContentHasExtension(entry, kContentFileExtension))
            list = &m_contentFileNames;
        else if (CustomContentHasExtension(entry, kMapPackExtension))
            list = &m_locationPackNames;
        if (list == nullptr)
            continue;
        if (m_contentFileNames.Size() + m_locationPackNames.Size() >= kMaxContentFiles)
        {
            if (!warned)
                GameConsole::PrintWarningMessage(kChannelGeneral,
                                                 "CUSTOM CONTENT: more than %d files in %s: the rest is left out",
                                                 kMaxContentFiles, kCustomContentFolder);
            warned = true;
            continue;
        }
        list->Add(NameString(entry));
    }
}

void DravonCustomContentManager::ReleasePendingResources()
{
    RecordGameSystemCall("DravonCustomContentManager::ReleasePendingResources");
}

// ---- Custom characters ----

void DravonCustomContentManager::AddCustomDweller(const DravonCustomContentDweller& dweller)
{
    if (FindCustomDweller(dweller.m_contentGUID) == nullptr)
        m_customDwellers.Add(dweller);
}

const DravonCustomContentDweller* DravonCustomContentManager::FindCustomDweller(const SimpleGUID& guid) const
{
    for (const DravonCustomContentDweller& dweller : m_customDwellers)
    {
        if (dweller.m_contentGUID == guid)
            return &dweller;
    }
    return nullptr;
}
// ---- End of custom characters ----
