/*
 * Builds small template inputs in memory as byte strings and, on request, writes them out as
 * numbered seed files. Single records feed the pack, and the index and the text header draw their
 * GUIDs from the same helper, so equal order numbers name the same template across seeds.
 */
#pragma once
#include "FuzzScratch.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/TemplateDataWriter.h"

#include <cstdlib>
#include <string>

// Valid template files for the seed corpora of the template readers' targets.
namespace templatefuzz
{
inline std::string LE32(u32 value)
{
    // Low byte first, so 3 becomes 03 00 00 00; the braced list keeps the zero bytes, which a C
    // string would end at.
    return std::string{static_cast<char>(value), static_cast<char>(value >> 8),
                       static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
}

inline SimpleGUID GUIDOf(u8 order)
{
    SimpleGUID guid;
    // Different orders give different GUIDs, as this byte holds the order.
    guid.m_bytes[15] = order;
    guid.m_bytes[3] = 0x5A;
    return guid;
}

inline std::string Record(u8 order, const char* luaClass)
{
    EntityTemplate entityTemplate;
    entityTemplate.SetGUID(GUIDOf(order));
    entityTemplate.SetTypeId(1);
    entityTemplate.SetPropertyFromString("Lua class", luaClass);
    Dynarray<u8> record;
    entityTemplate.WriteBinaryRecord(record);
    return std::string(reinterpret_cast<const char*>(record.Data), static_cast<size_t>(record.Size()));
}

inline std::string Index()
{
    const TemplateIndexEntry entries[] = {
        {"Lamp", GUIDOf(1), 0}, {"Rooms/Kitchen", GUIDOf(2), 0}, {"Rooms/Beds/Bunk", GUIDOf(3), 4}};
    // The count passed below must match the entries in the array.
    Dynarray<u8> index;
    WriteTemplateIndex(entries, 3, "templates", index);
    return std::string(reinterpret_cast<const char*>(index.Data), static_cast<size_t>(index.Size()));
}

inline std::string Pack()
{
    // The third record reuses the first one's GUID with another Lua class, giving readers a
    // duplicate to handle.
    const std::string records[] = {Record(1, "First"), Record(2, "Second"), Record(1, "Twin")};
    std::string pack = LE32(61) + LE32(3) + LE32(1) + LE32(0) + LE32(3);
    for (const std::string& record : records)
        pack += LE32(static_cast<u32>(record.size())) + record;
    return pack;
}

inline std::string Header(u32 type)
{
    char guid[SimpleGUID::kTextLength + 1];
    GUIDOf(9).ToString(guid, sizeof(guid));
    return "<TemplateStub GUID=\"" + std::string(guid) + "\" Type=\"" + std::to_string(type) +
           "\"/>\n<EntityTemplate/>\n";
}

// Writes the named seeds under the path in VX_FUZZ_WRITE_SEED and exits, when
// it is set.
template <class... Seeds> void WriteSeedsIfAsked(const Seeds&... seeds)
{
    const char* path = std::getenv("VX_FUZZ_WRITE_SEED");
    if (path == nullptr)
        return;
    bool written = true;
    // The fold runs left to right, so the first seed gets ".0", the next ".1". The write stands
    // before the &&, so a failed seed doesn't stop later ones but still makes the exit code 1.
    int index = 0;
    ((written = WriteSeedFile(std::string(path) + "." + std::to_string(index++), seeds) && written), ...);
    std::exit(written ? 0 : 1);
}
} // namespace templatefuzz
