// Building the template directory: the index "Templates/TemplateInfo.Bin" of
// standalone builds, or a scan of the "templates" folder for ".template"
// files, whose first line is the stub header.
#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "filesystem/FileSystemIterator.h"
#include "filesystem/stream/FileReader.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "resources/ResourceManager.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <tinyxml.h>

namespace
{
constexpr const char* kIndexPath = "Templates/TemplateInfo.Bin";
constexpr const char* kTemplatesFolder = "templates";
constexpr const char* kTemplateExtension = "template";
constexpr const char* kVersionControlFolder = ".svn";
// Only the first line of a ".template" file is read, and of it at most this
// many bytes.
constexpr u32 kStubHeaderBytes = 128;
constexpr u32 kStubRecordMinimum = 4;

bool HasTemplateExtension(const char* fileName, u32& baseLength)
{
    const char* dot = std::strrchr(fileName, '.');
    if (dot == nullptr || strcasecmp(dot + 1, kTemplateExtension) != 0)
        return false;
    baseLength = static_cast<u32>(dot - fileName);
    return true;
}
} // namespace

bool TemplateManager::Init()
{
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "TemplateManager::Init");
    if (m_initialised)
        return true;
    if (ResourceManager::Get().IsPackedData())
    {
        FileReader index;
        if (index.Open(kIndexPath, nullptr, nullptr, kFileFlagNone))
            ReadTemplateInfo(index);
    }
    else
    {
        ScopedLock lock(&m_lock);
        m_root = new TemplateFolder(kTemplatesFolder, nullptr);
        if (m_root != nullptr)
        {
            char path[kMaxPathLength];
            std::snprintf(path, sizeof(path), "%s", kTemplatesFolder);
            ScanFolder(m_root, path, static_cast<u32>(std::strlen(path)));
        }
    }
    m_initialised = true;
    SetDefaultShaderPreset("Default");
    return true;
}

void TemplateManager::ScanFolder(TemplateFolder* folder, char* path, u32 pathLength)
{
    FileSystemIterator listing(path, "*");
    while (const char* name = listing.Next())
    {
        if (listing.IsDirectory())
        {
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 ||
                strcasecmp(name, kVersionControlFolder) == 0)
                continue;
            const u32 nameLength = static_cast<u32>(std::strlen(name));
            if (pathLength + 1 + nameLength >= kMaxPathLength)
            {
                GameConsole::PrintErrorMessage(kChannelEngine, "Template folder path too long: %s/%s", path,
                                               name);
                continue;
            }
            // Folder names ignore case, as the data's own tools wrote them:
            // "Rooms" and "rooms" on a case-sensitive disk are one folder.
            TemplateFolder* subfolder = folder->FindSubfolder(name, nameLength);
            if (subfolder == nullptr)
            {
                subfolder = new TemplateFolder(name, folder);
                if (subfolder == nullptr)
                    continue;
                if (!folder->AddSubfolder(subfolder))
                {
                    delete subfolder;
                    continue;
                }
            }
            path[pathLength] = '/';
            std::memcpy(path + pathLength + 1, name, nameLength + 1);
            ScanFolder(subfolder, path, pathLength + 1 + nameLength);
            path[pathLength] = '\0';
            continue;
        }
        ScanFile(folder, path, name);
    }
}

void TemplateManager::ScanFile(TemplateFolder* folder, const char* path, const char* fileName)
{
    u32 baseLength = 0;
    if (!HasTemplateExtension(fileName, baseLength))
        return;
    char baseName[kMaxPathLength];
    std::snprintf(baseName, sizeof(baseName), "%.*s", static_cast<int>(baseLength), fileName);
    auto* stub = new EntityTemplateStub();
    if (stub == nullptr)
        return;
    if (!ReadStubHeader(stub, baseName, path))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to load template entity from file: %s/%s",
                                       path, fileName);
        delete stub;
        return;
    }
    if (RegisterStub(stub))
    {
        if (!folder->AddStub(stub))
        {
            UnregisterStub(stub);
            delete stub;
        }
        return;
    }
    char holderPath[kMaxPathLength] = "";
    if (EntityTemplateStub* holder = FindStubByGUID(stub->GetGUID()))
        holder->GetPath(holderPath, sizeof(holderPath));
    GameConsole::PrintErrorMessage(
        kChannelEngine, "Unable to register template due to duplicated GUID: %s/%s (guid used by %s)", path,
        fileName, holderPath);
    delete stub;
}

bool TemplateManager::ReadStubHeader(EntityTemplateStub* stub, const char* baseName, const char* folder)
{
    if (stub == nullptr || baseName == nullptr)
        return false;
    FileReader file;
    if (!file.Open(baseName, kTemplateExtension, folder, kFileFlagNone))
        return false;
    const u32 size = file.GetSize();
    if (size == 0)
        return false;
    char header[kStubHeaderBytes + 1];
    const u32 length = size < kStubHeaderBytes ? size : kStubHeaderBytes;
    if (!file.Read(header, length))
        return false;
    header[length] = '\0';
    if (char* lineEnd = std::strchr(header, '\n'))
        lineEnd[1] = '\0';

    TiXmlDocument document;
    document.Parse(header);
    const TiXmlElement* element = document.Error() ? nullptr : document.FirstChildElement("TemplateStub");
    const char* guidText = element != nullptr ? element->Attribute("GUID") : nullptr;
    const char* typeText = element != nullptr ? element->Attribute("Type") : nullptr;
    SimpleGUID guid;
    if (guidText == nullptr || typeText == nullptr || !guid.FromString(guidText))
        return false;
    stub->SetGUID(guid);
    stub->SetTypeId(static_cast<u32>(std::strtoul(typeText, nullptr, 10)));
    stub->SetFileName(baseName);
    return true;
}

bool TemplateManager::ReadTemplateInfo(FileReader& reader)
{
    const u32 size = reader.GetSize();
    auto* bytes = static_cast<u8*>(MemAlloc(size > 0 ? size : 1));
    if (bytes == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "%s: out of memory for %u bytes", kIndexPath, size);
        return false;
    }
    const bool ok = (size == 0 || reader.Read(bytes, size)) && ReadTemplateInfo(bytes, size);
    MemFree(bytes);
    return ok;
}

bool TemplateManager::ReadTemplateInfo(const u8* data, u32 size)
{
    ScopedLock lock(&m_lock);
    SolidReader reader(data, size, kModeNoReferenceBatch);
    u32 count = 0;
    if (!reader.ReadCount(count, kStubRecordMinimum))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "%s: the stub count runs past the file", kIndexPath);
        return false;
    }
    const RTTIClass* stubClass = GetRTTIClassOf<EntityTemplateStub>();
    if (!m_guidIndex.SetCapacity(m_guidIndex.Size() + static_cast<i32>(count)))
        return false;
    for (u32 i = 0; i < count; ++i)
    {
        u32 recordSize = 0;
        const u8* record = reader.ReadU32(recordSize) ? reader.Take(recordSize) : nullptr;
        if (record == nullptr)
        {
            GameConsole::PrintErrorMessage(kChannelEngine, "%s: stub record %u runs past the file",
                                           kIndexPath, i);
            return false;
        }
        auto* stub = new EntityTemplateStub();
        if (stub == nullptr)
            return false;
        SolidReader payload(record, recordSize, kModeNoReferenceBatch);
        if (!stubClass->SolidDeserializeProperties(payload, RTTIObjectAddress(stub)))
        {
            GameConsole::PrintErrorMessage(kChannelEngine, "%s: stub record %u cannot be read", kIndexPath,
                                           i);
            delete stub;
            continue;
        }
        // The records become the GUID index as they stand: one out of order
        // would hide its neighbours from the binary search.
        if (!m_guidIndex.IsEmpty() &&
            SimpleGUID::Compare(m_guidIndex.Last()->GetGUID(), stub->GetGUID()) >= 0)
        {
            GameConsole::PrintErrorMessage(kChannelEngine, "%s: stub %s is out of GUID order or duplicated",
                                           kIndexPath,
                                           stub->GetFileName() != nullptr ? stub->GetFileName() : "");
            delete stub;
            continue;
        }
        m_guidIndex.Add(stub);
    }
    if (m_root == nullptr)
        m_root = new TemplateFolder(nullptr, nullptr);
    if (m_root == nullptr || !m_root->ReadFromIndex(reader, m_guidIndex, 0))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "%s: the folder records run past the file",
                                       kIndexPath);
        return false;
    }
    return true;
}
