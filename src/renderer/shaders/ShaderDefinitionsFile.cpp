/*
 * Reads, checks, sorts and writes the binary list of shader families. The image is a 16-byte
 * header with magic, stamp and family count, followed by one record per family: a 4-byte size and
 * the properties as the reflection system serializes them. Reading ends with the same order and
 * limit checks that CheckShaderDefinitions offers to other callers, so a list has to be sorted
 * before it is written or the reader will refuse it. The family vectors hold owning raw pointers,
 * which DeleteShaderFamilies frees.
 */
#include "renderer/shaders/ShaderDefinitionsFile.h"

#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "renderer/shaders/ShaderFamily.h"
#include "renderer/shaders/ShaderNames.h"

#include <algorithm>
#include <cstring>

namespace
{
// No entity references in the definitions: no reference batch.
constexpr u32 kDefinitionsSolidMode = kModeNoReferenceBatch;
// The magic, the stamp and the count.
constexpr u32 kDefinitionsHeaderSize = 16;

// Builds the value byte by byte, lowest first, so neither alignment nor the host's byte order
// matters: 01 02 00 00 gives 513.
u32 LoadDefinitionsU32(const u8* bytes)
{
    return u32(bytes[0]) | u32(bytes[1]) << 8 | u32(bytes[2]) << 16 | u32(bytes[3]) << 24;
}

void StoreDefinitionsU32(std::vector<u8>& image, u32 value)
{
    for (u32 shift = 0; shift < 32; shift += 8)
        image.push_back(static_cast<u8>(value >> shift));
}

bool IsOptionTextTooLong(const NameString& text)
{
    return text.GetLength() > kMaxShaderOptionText;
}

bool CheckFamily(const ShaderFamily& family, std::string& error)
{
    const char* name = family.m_name.c_str();
    if (!IsValidShaderFamilyName(name))
    {
        // The name may come from a damaged file, so the message quotes at most 100 characters of
        // it.
        error = "family name \"" + std::string(name).substr(0, 100) + "\" is empty, longer than " +
                std::to_string(kMaxShaderFamilyName) +
                " characters or not made of letters, digits, \"_\" and \"-\"";
        return false;
    }
    // The cast also catches a negative count, which turns into a very large unsigned number.
    if (static_cast<u32>(family.m_options.CurrentSize) > kMaxShaderOptions)
    {
        error = "family " + std::string(name) + " has " + std::to_string(family.m_options.CurrentSize) +
                " options, more than " + std::to_string(kMaxShaderOptions);
        return false;
    }
    for (i32 index = 0; index < family.m_options.CurrentSize; ++index)
    {
        const ShaderOption& option = family.m_options[index];
        if (option.m_name.IsEmpty() || IsOptionTextTooLong(option.m_name) ||
            IsOptionTextTooLong(option.m_disabledOptionNames) ||
            IsOptionTextTooLong(option.m_enforcedOptionNames))
        {
            error = "family " + std::string(name) + ": option " + std::to_string(index) +
                    " has no name or a text longer than " + std::to_string(kMaxShaderOptionText) +
                    " characters";
            return false;
        }
        // Each option must compare strictly greater than the one before it. One pass over
        // neighbours therefore finds both wrong order and duplicates: "Blur" followed by "blur"
        // compares as 0 and is refused.
        if (index > 0 &&
            CompareShaderNames(family.m_options[index - 1].m_name.GetText(), option.m_name.GetText()) >= 0)
        {
            error = "family " + std::string(name) + ": option " + option.m_name.c_str() +
                    " is out of order or named twice (names compare without regard to case)";
            return false;
        }
    }
    return true;
}
} // namespace

// Applies the strict order rule to the families as well, after each family's own check. It stops
// at the first problem, and `error` describes that one only.
bool CheckShaderDefinitions(const std::vector<ShaderFamily*>& families, std::string& error)
{
    for (size_t index = 0; index < families.size(); ++index)
    {
        if (!CheckFamily(*families[index], error))
            return false;
        if (index > 0 &&
            CompareShaderNames(families[index - 1]->m_name.GetText(), families[index]->m_name.GetText()) >= 0)
        {
            error = std::string("family ") + families[index]->m_name.c_str() +
                    " is out of order or named twice (names compare without regard to case)";
            return false;
        }
    }
    return true;
}

// Sorts by the comparison the checks use. Names that compare equal end up side by side and are not
// removed, so CheckShaderDefinitions still reports them.
void SortShaderDefinitions(std::vector<ShaderFamily*>& families)
{
    const auto byName = [](const auto& a, const auto& b)
    { return CompareShaderNames(a.m_name.GetText(), b.m_name.GetText()) < 0; };
    for (ShaderFamily* family : families)
        std::stable_sort(family->m_options.begin(), family->m_options.end(), byName);
    std::stable_sort(families.begin(), families.end(),
                     [&](const ShaderFamily* a, const ShaderFamily* b) { return byName(*a, *b); });
}

// On every failure `stamp` is 0 and `families` is empty, whatever they held before. `error` must
// be empty on entry, because after the header its text alone decides between success and failure.
ShaderDefinitionsResult ReadShaderDefinitions(const u8* data, u32 size, u64& stamp,
                                              std::vector<ShaderFamily*>& families, std::string& error)
{
    stamp = 0;
    DeleteShaderFamilies(families);
    if (data == nullptr || size < 4 || LoadDefinitionsU32(data) != kShaderDefinitionsMagic)
    {
        error = "magic mismatch";
        return ShaderDefinitionsResult::kBadMagic;
    }
    if (size < kDefinitionsHeaderSize)
    {
        error = "the header is cut short";
        return ShaderDefinitionsResult::kCorrupt;
    }
    const u64 fileStamp = u64(LoadDefinitionsU32(data + 4)) | u64(LoadDefinitionsU32(data + 8)) << 32;
    // The count is checked before it sizes the reserve below. A 24-byte file has 8 bytes after the
    // header, room for two records at most, so a count of 3 is refused.
    const u32 count = LoadDefinitionsU32(data + 12);
    u32 position = kDefinitionsHeaderSize;
    // Every record takes at least its size field.
    if (count > (size - position) / 4)
    {
        error = "the family count " + std::to_string(count) + " exceeds the file";
        return ShaderDefinitionsResult::kCorrupt;
    }
    const RTTIClass* record = GetRTTIClassOf<ShaderFamily>();
    families.reserve(count);
    for (u32 index = 0; index < count; ++index)
    {
        // The position never passes the size, so this subtraction cannot wrap.
        if (size - position < 4)
        {
            error = "family " + std::to_string(index) + " is cut short";
            break;
        }
        const u32 payload = LoadDefinitionsU32(data + position);
        position += 4;
        // Comparing with the bytes left avoids adding payload to position, a sum that could
        // overflow 32 bits for a damaged size.
        if (payload > size - position)
        {
            error = "family " + std::to_string(index) + " claims " + std::to_string(payload) +
                    " bytes, more than the file holds";
            break;
        }
        auto* family = new ShaderFamily();
        // Stored before it is filled, so that the cleanup after the loop also frees a family whose
        // record turns out bad.
        families.push_back(family);
        SolidReader reader(data + position, payload, kDefinitionsSolidMode);
        // The reader sees only this record's bytes and must use them all; leftover bytes mean the
        // size and the properties disagree.
        if (!record->SolidDeserializeProperties(reader, RTTIObjectAddress(family)) ||
            reader.GetRemaining() != 0)
        {
            error = "family " + std::to_string(index) + " does not match its size";
            break;
        }
        position += payload;
    }
    // Reached after a break as well, so the first error is kept and the later checks are skipped.
    if (error.empty() && position != size)
        error = "bytes follow the last family";
    if (error.empty() && !CheckShaderDefinitions(families, error))
        error = "bad definitions: " + error;
    if (!error.empty())
    {
        DeleteShaderFamilies(families);
        return ShaderDefinitionsResult::kCorrupt;
    }
    stamp = fileStamp;
    return ShaderDefinitionsResult::kOk;
}

// Writes the families in the order given and does not check them. False means a record did not
// fill its measured size exactly; the image then holds an incomplete file and must not be used.
bool WriteShaderDefinitions(u64 stamp, const std::vector<ShaderFamily*>& families, std::vector<u8>& image)
{
    image.clear();
    StoreDefinitionsU32(image, kShaderDefinitionsMagic);
    StoreDefinitionsU32(image, static_cast<u32>(stamp));
    StoreDefinitionsU32(image, static_cast<u32>(stamp >> 32));
    StoreDefinitionsU32(image, static_cast<u32>(families.size()));
    const RTTIClass* record = GetRTTIClassOf<ShaderFamily>();
    for (const ShaderFamily* family : families)
    {
        const void* address = RTTIObjectAddress(family);
        // The size stands before the data, so each record is measured first and then written into
        // exactly that much room.
        const u32 payload = record->MeasureSolidProperties(address, kDefinitionsSolidMode);
        StoreDefinitionsU32(image, payload);
        const size_t start = image.size();
        // Growing may move the bytes, so the writer takes its pointer only after the resize.
        image.resize(start + payload);
        SolidWriter writer(image.data() + start, payload, kDefinitionsSolidMode);
        record->SolidSerializeProperties(writer, address);
        if (writer.HasOverflowed() || writer.GetSize() != payload)
            return false;
    }
    return true;
}

// Clearing the vector leaves no dangling pointers behind, and an empty vector is fine.
void DeleteShaderFamilies(std::vector<ShaderFamily*>& families)
{
    for (ShaderFamily* family : families)
        delete family;
    families.clear();
}
