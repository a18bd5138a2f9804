/*
 * Converts two kinds of text sources into binary images: item definitions in XML and lists of
 * add-on strings. Each kind has a test of the path's suffix, a function that derives the output
 * name and a converter that fills `image` or returns false. The item converter uses the record's
 * reflection class to read, measure and write alike, and puts an 8-byte header before the result.
 * The strings converter adds a check for repeated keys between the language pack parser and the
 * string table writer.
 */
#include "ModSourceConversion.h"

#include "LanguagePackTool.h"
#include "SourceKeyCheck.h"
#include "filesystem/checksum/LittleEndian.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemFileCrc.h"
#include "localization/fonts/LanguagePackWriter.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationSource.h"
#include "reflection/SolidStream.h"

#include <set>
#include <tinyxml.h>

namespace databuild
{
namespace ModSourceConversion
{
constexpr const char* kItemSourceSuffix = ".item.xml";
constexpr const char* kStringsSourceSuffix = ".lang.txt";
// Two little-endian 32-bit values: the payload's size, then its checksum.
constexpr u32 kItemHeaderSize = 8;
// The item configuration's mode for extra item payloads.
constexpr u32 kItemPayloadMode = 0;

// The size must be greater, not equal, so a path that is only the suffix does not match.
bool EndsWith(const std::string& text, const char* suffix)
{
    const std::string tail(suffix);
    return text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace ModSourceConversion

bool IsModItemSource(const std::string& pathInMount)
{
    return ModSourceConversion::EndsWith(pathInMount, ModSourceConversion::kItemSourceSuffix);
}

std::string ModItemFileName(const std::string& pathInMount)
{
    // Drops the four characters of ".xml": "sword.item.xml" becomes "sword.item". Meant for paths
    // that IsModItemSource accepts.
    return pathInMount.substr(0, pathInMount.size() - 4);
}

bool ConvertModItemSource(const std::string& xml, const std::string& sourceName, std::vector<u8>& image,
                          std::string& error)
{
    const RTTIClass* record = DravonItemElementConfig::GetStaticRTTIClass();
    const SerializationSourceScope source(sourceName.c_str());
    TiXmlDocument document;
    document.Parse(xml.c_str());
    // Malformed XML and a document without an element both end up as null here and share one
    // error.
    const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
    if (root == nullptr || std::string(root->Value()) != record->GetClassName())
    {
        error = sourceName + ": not an item definition (a " + record->GetClassName() + " element)";
        return false;
    }
    if (!CheckSourceKeys(xml, sourceName, error))
        return false;
    DravonItemElementConfig definition;
    record->XMLDeserializeProperties(RTTIObjectAddress(&definition), *root, 0);
    if (definition.m_name.IsEmpty())
    {
        error = sourceName + ": the item definition has no Name";
        return false;
    }
    // Measured with the same mode that the writer gets below; a different mode could give a size
    // that does not match what is written.
    const u32 size =
        record->MeasureSolidProperties(RTTIObjectAddress(&definition), ModSourceConversion::kItemPayloadMode);
    // Replaces the caller's content only now, after the definition has passed its checks. If the
    // write fails, `image` keeps the unfinished bytes.
    image.assign(ModSourceConversion::kItemHeaderSize + size, 0);
    SolidWriter writer(image.data() + ModSourceConversion::kItemHeaderSize, size,
                       ModSourceConversion::kItemPayloadMode);
    record->SolidSerializeProperties(writer, RTTIObjectAddress(&definition));
    // The buffer has exactly the measured size, so writing too much or too little means the two
    // passes disagree.
    if (writer.HasOverflowed() || writer.GetSize() != size)
    {
        error = sourceName + ": cannot write the item definition's binary form";
        return false;
    }
    StoreLE32(image.data(), size);
    // Covers the payload without the header, so it must follow the serialization. A payload of 100
    // bytes makes an image of 108, with the checksum at offset 4.
    StoreLE32(image.data() + 4,
              ComputeItemFileCrc(image.data() + ModSourceConversion::kItemHeaderSize, size));
    return true;
}

bool IsAddOnStringsSource(const std::string& pathInMount)
{
    return ModSourceConversion::EndsWith(pathInMount, ModSourceConversion::kStringsSourceSuffix);
}

std::string AddOnStringsFileName(const std::string& pathInMount)
{
    return pathInMount.substr(0, pathInMount.size() - 4);
}

bool ConvertAddOnStrings(const std::string& text, const std::string& sourceName, std::vector<u8>& image,
                         std::string& error)
{
    // Read as the language pack tool reads a language's own strings.
    std::vector<u32> lineNumbers;
    // `lineNumbers` runs parallel to the entries, so a repeated key can be reported at its own
    // line.
    const std::vector<LanguagePackWriter::StringEntry> entries = langpack::ParseStrings(text, &lineNumbers);
    std::set<std::string> keys;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        // The error names the line of the repetition, not of the first use, and `image` is still
        // untouched then.
        if (!keys.insert(entries[i].first).second)
        {
            error = sourceName + ":" + std::to_string(lineNumbers[i]) + ": the key \"" + entries[i].first +
                    "\" is given twice";
            return false;
        }
    }
    // The table is appended, so old content would otherwise stay in front of it.
    image.clear();
    if (!LanguagePackWriter::AppendStringTable(image, entries))
    {
        error = sourceName + ": a key or text is longer than a string table holds";
        return false;
    }
    return true;
}
} // namespace databuild
