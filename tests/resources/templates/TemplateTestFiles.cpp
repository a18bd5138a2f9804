/*
 * Builds the byte strings and files that the template tests read, and mounts a temporary data
 * folder for them. Integers are written in a fixed little-endian order, while template records
 * come from the template's own writer, so they follow its format. The mounts last as long as the
 * folder object.
 */
#include "TemplateTestFiles.h"

#include "filesystem/FileSystem.h"

#include <filesystem>
#include <fstream>

namespace templatetest
{
std::string LE32(u32 value)
{
    // The lowest byte goes first on any host: 0x01020304 gives 04 03 02 01. The braces make a
    // string of exactly four characters, zeros included.
    return std::string{static_cast<char>(value), static_cast<char>(value >> 8),
                       static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
}

SimpleGUID MakeGUID(u8 order, u8 tag)
{
    SimpleGUID guid;
    guid.m_bytes[15] = order;
    guid.m_bytes[0] = tag;
    return guid;
}

std::string GUIDText(const SimpleGUID& guid)
{
    char text[SimpleGUID::kTextLength + 1];
    guid.ToString(text, sizeof(text));
    return text;
}

std::string StubHeader(const SimpleGUID& guid, u32 type)
{
    return "<TemplateStub GUID=\"" + GUIDText(guid) + "\" Type=\"" + std::to_string(type) + "\"/>\n";
}

std::string BinaryRecord(const SimpleGUID& guid, u32 type, const char* luaClass)
{
    EntityTemplate entityTemplate;
    entityTemplate.SetGUID(guid);
    entityTemplate.SetTypeId(type);
    if (luaClass != nullptr)
        entityTemplate.SetPropertyFromString("Lua class", luaClass);
    Dynarray<u8> record;
    // An ASSERT cannot be used here, since it returns without a value; a failed write is reported
    // and the function goes on.
    EXPECT_TRUE(entityTemplate.WriteBinaryRecord(record));
    // The explicit length keeps zero bytes inside the record, which would otherwise end the
    // string.
    return std::string(reinterpret_cast<const char*>(record.Data), static_cast<size_t>(record.Size()));
}

std::string Pack(u32 version, const std::vector<u32>& masks, const std::vector<std::string>& records)
{
    // The mask count is stored but the record count is not. One mask and one record of 10 bytes
    // give 4 + 4 + 4 + 4 + 10 = 26 bytes.
    std::string bytes = LE32(version) + LE32(static_cast<u32>(masks.size()));
    for (u32 mask : masks)
        bytes += LE32(mask);
    for (const std::string& record : records)
        bytes += LE32(static_cast<u32>(record.size())) + record;
    return bytes;
}

MountedTemplateFolders::MountedTemplateFolders()
{
    MakeFolder("templates");
    MakeFolder("scenes");
    // If the first mount fails the second is not tried; Mounted() then answers false and stops the
    // fixture's SetUp.
    m_mounted = FileSystem::Get().MountDirectory("templates", ("/" + m_home.Path() + "/templates").c_str()) &&
                FileSystem::Get().MountDirectory("scenes", ("/" + m_home.Path() + "/scenes").c_str());
}

MountedTemplateFolders::~MountedTemplateFolders()
{
    // Drops all mounts in the process, not just these two. It runs before the temporary home, a
    // member, is destroyed.
    FileSystem::Get().UnmountAll();
}

void MountedTemplateFolders::Write(const std::string& path, const std::string& bytes) const
{
    const std::filesystem::path host = m_home.Path() + "/" + path;
    // Missing parents are created, so a nested path such as "templates/Rooms/Beds/Bunk.template"
    // needs no preparation. Writing the same path again replaces the file.
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
}

void MountedTemplateFolders::MakeFolder(const std::string& path) const
{
    std::filesystem::create_directories(m_home.Path() + "/" + path);
}
} // namespace templatetest
