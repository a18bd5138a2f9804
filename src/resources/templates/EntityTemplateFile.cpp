// The template's binary record (a "BinaryTemplate" file or one record of an
// optimised pack): GUID (16 bytes), type id (u32), a reserved u32, the
// template object in solid form, then the kind's extra data.
#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "filesystem/FileSystem.h"
#include "filesystem/checksum/LittleEndian.h"
#include "filesystem/stream/FileReader.h"
#include "reflection/SerializationMode.h"
#include "reflection/SerializationSource.h"
#include "reflection/SolidStream.h"
#include "resources/ResourceManager.h"
#include "resources/templates/EntityTemplate.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kBinaryTemplateExtension = "BinaryTemplate";
constexpr u32 kRecordHeaderSize = 16 + 4 + 4;
constexpr u32 kRecordMode = kModeNoReferenceBatch;

const char* NameOf(const Resource& resource)
{
    return resource.GetName() != nullptr ? resource.GetName() : "";
}

// The first variant of `name` that exists as a binary template, else `name`.
void ChooseTemplateFile(const char* name, char* chosen, u32 size)
{
    FileSystem& files = FileSystem::Get();
    for (const char* suffix : ResourceManager::Get().GetVariantSuffixes())
    {
        std::snprintf(chosen, size, "%s%s", name, suffix);
        if (files.FileExists(chosen, kBinaryTemplateExtension, nullptr))
            return;
    }
    std::snprintf(chosen, size, "%s", name);
}
} // namespace

bool EntityTemplate::ReadBinaryRecord(const u8* record, u32 size)
{
    // Messages about the objects inside name the template.
    const SerializationSourceScope source(GetName());
    if (record == nullptr || size < kRecordHeaderSize + 4)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Binary template %s: %u bytes hold no record",
                                       NameOf(*this), size);
        return false;
    }
    const u8* object = record + kRecordHeaderSize;
    const u32 objectBytes = size - kRecordHeaderSize;
    const u32 payloadSize = LoadLE32(object);
    if (payloadSize > objectBytes - 4)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Binary template %s: object of %u bytes but only %u left",
                                       NameOf(*this), payloadSize, objectBytes - 4);
        return false;
    }
    if (!SolidDeserializeFromImage(object, objectBytes, kRecordMode))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Binary template %s: object cannot be read",
                                       NameOf(*this));
        return false;
    }
    // The identity is taken only from a record whose object could be read,
    // so that a failed record is never found under its GUID.
    std::memcpy(m_guid.m_bytes, record, 16);
    m_typeId = LoadLE32(record + 16);
    SolidReader extra(record, size, kRecordMode);
    extra.Take(kRecordHeaderSize + 4 + payloadSize);
    return LoadBinaryExtra(extra, kBinaryTemplateVersion);
}

bool EntityTemplate::WriteBinaryRecord(Dynarray<u8>& record)
{
    Dynarray<u8> object;
    if (!SolidSerializeToImage(object, kRecordMode) ||
        !record.SetSize(static_cast<i32>(kRecordHeaderSize) + object.Size()))
        return false;
    std::memcpy(record.Data, m_guid.m_bytes, 16);
    StoreLE32(record.Data + 16, m_typeId);
    StoreLE32(record.Data + 20, 0);
    std::memcpy(record.Data + kRecordHeaderSize, object.Data, static_cast<size_t>(object.Size()));
    return SaveBinaryExtra(record, kRecordMode);
}

bool EntityTemplate::_Load()
{
    const char* name = GetName();
    if (name == nullptr)
        return false;
    if (name[0] == '#')
    {
        const u8* record = nullptr;
        u32 size = 0;
        if (!ResourceManager::Get().GetOptimizedRecord(record, size))
        {
            GameConsole::PrintErrorMessage(kChannelEngine, "Optimized template %s has no record to read",
                                           name);
            return false;
        }
        return ReadBinaryRecord(record, size);
    }
    // Outside packed data the directory holds only stub headers.
    if (!ResourceManager::Get().IsPackedData())
        return false;
    return LoadFromFile(name);
}

bool EntityTemplate::LoadFromFile(const char* name)
{
    char chosen[kMaxPathLength];
    ChooseTemplateFile(name, chosen, sizeof(chosen));
    FileReader file;
    if (!file.OpenData(chosen, kBinaryTemplateExtension, nullptr, kFileFlagNone))
        return false;
    ResourceManager& manager = ResourceManager::Get();
    if (AllowsReadAhead())
        manager.PreheatNext();
    else
        manager.SetNextToPreheat(nullptr);

    const u32 size = file.GetSize();
    auto* bytes = static_cast<u8*>(MemAlloc(size > 0 ? size : 1));
    if (bytes == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Out of memory reading template %s (%u bytes)", name,
                                       size);
        return false;
    }
    const bool ok = (size == 0 || file.Read(bytes, size)) && ReadBinaryRecord(bytes, size);
    MemFree(bytes);
    return ok;
}

void EntityTemplate::Preheat()
{
    const char* name = GetName();
    if (name == nullptr || name[0] == '#')
        return;
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "Preheating template: %s", name);
    char chosen[kMaxPathLength];
    ChooseTemplateFile(name, chosen, sizeof(chosen));
    FileSystem::Get().SetPreheatedPath(chosen, kBinaryTemplateExtension, nullptr, 0);
}
