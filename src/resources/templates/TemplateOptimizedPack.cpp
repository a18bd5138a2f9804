// Per-scene optimised template packs ("<scene>.opt"): version (above 60),
// record count N, N selection masks, then N records, each a u32 length and a
// binary template record. The records of the chosen set become templates
// named "#optimizedtemplate<index>", found only by GUID.
#include "core/log/GameConsole.h"
#include "core/time/Time.h"
#include "filesystem/checksum/LittleEndian.h"
#include "filesystem/stream/FileReader.h"
#include "resources/ResourceManager.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateManager.h"

#include <cstdio>

namespace
{
constexpr const char* kPackExtension = "opt";
constexpr u32 kLowestRefusedVersion = 60;
constexpr u32 kEverySet = 255;
// Every optimised record is created as a mesh template.
constexpr u32 kOptimizedTemplateType = 1;
constexpr u32 kOptimizedResourceFlags = 0x2 | 0x8;

bool ReadLE32(FileReader& reader, u32& value)
{
    u8 bytes[4];
    if (!reader.Read(bytes, sizeof(bytes)))
        return false;
    value = LoadLE32(bytes);
    return true;
}

// A stub and template for record `index`, or null.
EntityTemplateStub* CreateRecordStub(u32 index)
{
    auto* stub = new EntityTemplateStub();
    if (stub == nullptr)
        return nullptr;
    stub->SetStubFlag(EntityTemplateStub::kFlagOptimized);
    char name[32];
    std::snprintf(name, sizeof(name), "#optimizedtemplate%03u", index);
    Resource* resource = ResourceManager::Get().GetResource(kResourceTemplate, name, kOptimizedTemplateType,
                                                            true, kOptimizedResourceFlags);
    if (resource == nullptr)
    {
        delete stub;
        return nullptr;
    }
    stub->AdoptTemplate(static_cast<EntityTemplate*>(resource));
    return stub;
}
} // namespace

void TemplateManager::LoadOptimizedTemplates(const char* fileName, const char* folder, u32 setIndex)
{
    const Time start = Time::Now();
    FileReader reader;
    if (fileName == nullptr || !reader.Open(fileName, kPackExtension, folder, kFileFlagNone))
        return;
    const u32 size = reader.GetSize();
    u32 version = 0;
    u32 count = 0;
    if (size < 8 || !ReadLE32(reader, version))
        return;
    if (version <= kLowestRefusedVersion)
    {
        GameConsole::PrintErrorMessage(kChannelScriptFiles, "Wrong opt file version %s", fileName);
        return;
    }
    if (!ReadLE32(reader, count) || count > (size - 8) / 4)
    {
        GameConsole::PrintErrorMessage(kChannelScriptFiles, "%s.%s: %u records do not fit in %u bytes",
                                       fileName, kPackExtension, count, size);
        return;
    }
    Dynarray<u32> masks;
    if (!masks.SetSize(static_cast<i32>(count)) || (count > 0 && !reader.Read(masks.Data, count * 4)))
        return;
    for (u32& mask : masks)
        mask = LoadLE32(reinterpret_cast<const u8*>(&mask));

    Dynarray<Resource*> loadList;
    Dynarray<EntityTemplateStub*> created;
    if (!loadList.SetCapacity(static_cast<i32>(count)))
        return;
    for (u32 i = 0; i < count; ++i)
    {
        const bool selected =
            setIndex == kEverySet || (masks[static_cast<i32>(i)] & (1u << (setIndex % 32))) != 0;
        EntityTemplateStub* stub = selected ? CreateRecordStub(i) : nullptr;
        loadList.Add(stub != nullptr ? stub->GetHeldTemplate() : nullptr);
        if (stub != nullptr)
            created.Add(stub);
    }

    // The records are read by the resource worker while this thread waits,
    // without the template lock.
    ResourceManager& resources = ResourceManager::Get();
    resources.SetOptimizedTemplateStream(&reader, size - 8 - count * 4);
    resources.QueueLoadList(loadList.Data, count);
    if (resources.IsRunning())
        resources.Flush();
    resources.SetOptimizedTemplateStream(nullptr);

    {
        ScopedLock lock(&m_lock);
        for (EntityTemplateStub* stub : created)
        {
            stub->CopyFromTemplate();
            if (!stub->GetGUID().IsNull() && RegisterStub(stub))
                continue;
            // A record that could not be read (no GUID), or a GUID registered
            // already (by an earlier record, or by the stub that kept this
            // very template from the previous scene): this stub stays out and
            // goes.
            EntityTemplate* entityTemplate = stub->GetHeldTemplate();
            EntityTemplateStub* holder = FindStubByGUID(stub->GetGUID());
            delete stub;
            if (holder != nullptr && holder->GetHeldTemplate() == entityTemplate)
                entityTemplate->SetStub(holder);
        }
    }
    reader.Close();
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "LoadOptimizedTemplates in %f sec",
                              static_cast<double>(Time::ToSeconds(Time::Now() - start)));
}
