#include "resources/templates/TemplateDataWriter.h"

#include "core/log/GameConsole.h"
#include "filesystem/checksum/LittleEndian.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "reflection/xml/XMLObjectText.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/EntityTemplateStub.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace
{
std::string Lower(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// Folders keyed by lower-cased name, which is the order the directory's
// binary searches expect.
struct FolderNode
{
    std::string name;
    std::map<std::string, FolderNode> subfolders;
    std::map<std::string, SimpleGUID> stubs;
};

void AppendBytes(Dynarray<u8>& out, const void* bytes, u32 count)
{
    out.Append(static_cast<const u8*>(bytes), static_cast<i32>(count));
}

void AppendU32(Dynarray<u8>& out, u32 value)
{
    u8 bytes[4];
    StoreLE32(bytes, value);
    AppendBytes(out, bytes, 4);
}

void WriteFolder(const FolderNode& folder, Dynarray<u8>& out)
{
    const u32 nameBytes = folder.name.empty() ? 0 : static_cast<u32>(folder.name.size() + 1);
    AppendU32(out, nameBytes);
    AppendBytes(out, folder.name.c_str(), nameBytes);
    AppendU32(out, static_cast<u32>(folder.stubs.size()));
    for (const auto& stub : folder.stubs)
        AppendBytes(out, stub.second.m_bytes, 16);
    AppendU32(out, static_cast<u32>(folder.subfolders.size()));
    for (const auto& subfolder : folder.subfolders)
        WriteFolder(subfolder.second, out);
}

bool AppendStubRecord(const TemplateIndexEntry& entry, const std::string& fileName, Dynarray<u8>& out)
{
    EntityTemplateStub stub;
    stub.SetFileName(fileName.c_str());
    stub.SetGUID(entry.guid);
    stub.SetTypeId(entry.typeId);
    const RTTIClass* record = GetRTTIClassOf<EntityTemplateStub>();
    const u32 size = record->MeasureSolidProperties(RTTIObjectAddress(&stub), 0);
    std::vector<u8> payload(size);
    SolidWriter writer(payload.data(), size, 0);
    record->SolidSerializeProperties(writer, RTTIObjectAddress(&stub));
    AppendU32(out, size);
    AppendBytes(out, payload.data(), size);
    return !writer.HasOverflowed();
}
} // namespace

bool WriteTemplateIndex(const TemplateIndexEntry* entries, u32 count, const char* rootName, Dynarray<u8>& out)
{
    out.SetSize(0);
    std::vector<const TemplateIndexEntry*> byGUID;
    for (u32 i = 0; i < count; ++i)
        byGUID.push_back(&entries[i]);
    std::sort(byGUID.begin(), byGUID.end(),
              [](const TemplateIndexEntry* a, const TemplateIndexEntry* b)
              { return SimpleGUID::Compare(a->guid, b->guid) < 0; });

    FolderNode root;
    root.name = rootName != nullptr ? rootName : "";
    AppendU32(out, count);
    for (u32 i = 0; i < count; ++i)
    {
        const TemplateIndexEntry& entry = *byGUID[i];
        if (i > 0 && SimpleGUID::Compare(byGUID[i - 1]->guid, entry.guid) == 0)
        {
            GameConsole::PrintErrorMessage(kChannelEngine, "Templates %s and %s share one GUID",
                                           byGUID[i - 1]->path, entry.path);
            return false;
        }
        std::string path = entry.path != nullptr ? entry.path : "";
        std::replace(path.begin(), path.end(), '\\', '/');
        FolderNode* folder = &root;
        size_t start = 0;
        for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start))
        {
            const std::string name = path.substr(start, slash - start);
            if (name.empty())
                break;
            FolderNode& next = folder->subfolders[Lower(name)];
            if (next.name.empty())
                next.name = name; // the first spelling met names the folder
            folder = &next;
            start = slash + 1;
        }
        const std::string fileName = path.substr(start);
        if (fileName.empty() || fileName.find('/') != std::string::npos)
        {
            GameConsole::PrintErrorMessage(kChannelEngine, "Template path \"%s\" has an empty part",
                                           entry.path != nullptr ? entry.path : "");
            return false;
        }
        folder->stubs[Lower(fileName)] = entry.guid;
        if (!AppendStubRecord(entry, fileName, out))
            return false;
    }
    WriteFolder(root, out);
    return true;
}

bool ConvertTemplateSource(const char* text, const char* sourceName, SimpleGUID& guid, u32& typeId,
                           Dynarray<u8>& record)
{
    return ConvertTemplateSource(text, sourceName, guid, typeId, record, nullptr, nullptr);
}

bool ConvertTemplateSource(const char* text, const char* sourceName, SimpleGUID& guid, u32& typeId,
                           Dynarray<u8>& record, TemplateSourceHook hook, void* context)
{
    const char* name = sourceName != nullptr ? sourceName : "";
    const char* lineEnd = text != nullptr ? std::strchr(text, '\n') : nullptr;
    if (lineEnd == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "%s: no stub header line", name);
        return false;
    }
    const std::string header(text, lineEnd);
    TiXmlDocument document;
    document.Parse(header.c_str());
    const TiXmlElement* stub = document.Error() ? nullptr : document.FirstChildElement("TemplateStub");
    const char* guidText = stub != nullptr ? stub->Attribute("GUID") : nullptr;
    const char* typeText = stub != nullptr ? stub->Attribute("Type") : nullptr;
    if (guidText == nullptr || typeText == nullptr || !guid.FromString(guidText))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "%s: the stub header needs GUID and Type", name);
        return false;
    }
    typeId = static_cast<u32>(std::strtoul(typeText, nullptr, 10));
    std::unique_ptr<EntityTemplate> entityTemplate(EntityTemplate::CreateOfType(name, typeId));
    if (!entityTemplate)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "%s: no template class for type %u", name, typeId);
        return false;
    }
    if (!XMLDeserializeFromText(*entityTemplate, lineEnd + 1, name))
        return false;
    entityTemplate->SetGUID(guid);
    entityTemplate->SetTypeId(typeId);
    if (hook != nullptr && !hook(*entityTemplate, name, context))
        return false;
    return entityTemplate->WriteBinaryRecord(record);
}
