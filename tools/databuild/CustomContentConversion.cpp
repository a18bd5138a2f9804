/*
 * Turns XML sources of player content into record files and stops at the first source that is
 * wrong. BuildCustomContent runs BuildCustomContentFolder over two folders; that lists and sorts a
 * folder's files, then reads, converts and writes them one at a time. The conversion checks
 * nesting, parses the text to find the record class, deserialises it, settles the name and
 * compares it with the source's file name before encoding. Nothing but the table of kinds is kept
 * between calls, and errors travel up as a message with a false return.
 */
#include "CustomContentConversion.h"

#include "SourceKeyCheck.h"
#include "core/text/CodePage.h"
#include "game/content/DravonCustomContentDweller.h"
#include "game/content/DravonCustomContentFile.h"
#include "game/content/DravonCustomContentLocationPack.h"
#include "game/content/DravonCustomContentScenario.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationSource.h"
#include "reflection/xml/XMLEntry.h"
#include "reflection/xml/XMLNesting.h"
#include "reflection/xml/XMLObjectText.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <tinyxml.h>

namespace fs = std::filesystem;

namespace databuild
{
namespace customcontentconversion
{
constexpr const char* kSourceExtension = ".xml";
constexpr const char* kBaseClassName = "DravonCustomContentBase";
constexpr const char* kNameKey = "Name";

// The kinds the game reads from its content folder (the workshop kinds and
// the mod kind never lie there).
const RTTIClass* const* ContentKinds()
{
    // The null at the end is the stop mark for FindCustomContentKind, so a new kind goes ahead of
    // it. A new kind also needs its extension in IsCustomContentSourceName, or the folder build
    // refuses its sources before they are converted.
    static const RTTIClass* const s_kinds[] = {
        DravonCustomContentLocationPack::GetStaticRTTIClass(),
        DravonCustomContentScenario::GetStaticRTTIClass(),
        DravonCustomContentDweller::GetStaticRTTIClass(),
        nullptr,
    };
    return s_kinds;
}
} // namespace customcontentconversion

const RTTIClass* FindCustomContentKind(const char* className)
{
    for (const RTTIClass* const* kind = customcontentconversion::ContentKinds(); *kind != nullptr; ++kind)
    {
        // Wrapped in a std::string to compare the characters; two char pointers would compare as
        // addresses. The match is exact, case included.
        if (std::string((*kind)->GetClassName()) == className)
        {
            return *kind;
        }
    }
    return nullptr;
}

namespace customcontentconversion
{
// Deletes through the base pointer although the objects are of derived kinds, which relies on the
// base having a virtual destructor.
struct RecordDeleter
{
    void operator()(DravonCustomContentBase* record) const { delete record; }
};
using RecordPointer = std::unique_ptr<DravonCustomContentBase, RecordDeleter>;

RecordPointer CreateRecord(const RTTIClass& kind)
{
    // A class without a create function gives a null record, which ConvertCustomContentSource
    // tests before it reads into it.
    RTTIClass::CreateFunction create = kind.GetCreateFunction();
    return RecordPointer(create != nullptr ? static_cast<DravonCustomContentBase*>(create(nullptr))
                                           : nullptr);
}

// The readable form of the Name: the "Value" of the base level's "Name"
// property, or null when the source writes the name as its units (or not
// at all).
const char* FindNameText(const TiXmlElement& root)
{
    // A record's properties are grouped by class level. A property called Name on another level is
    // passed over, since the level's class name must match first.
    for (const TiXmlElement* level = root.FirstChildElement(kXMLPropertiesElement); level != nullptr;
         level = level->NextSiblingElement(kXMLPropertiesElement))
    {
        const char* className = level->Attribute(kXMLClassNameAttribute);
        if (className == nullptr || std::string(className) != kBaseClassName)
        {
            continue;
        }
        for (const TiXmlElement* prop = level->FirstChildElement(kXMLPropElement); prop != nullptr;
             prop = prop->NextSiblingElement(kXMLPropElement))
        {
            const char* name = prop->Attribute(kXMLNameAttribute);
            if (name != nullptr && std::string(name) == kNameKey)
            {
                // The first match ends the search even when it has no Value, which then returns
                // null. The text belongs to the parsed document and lives as long as that does.
                return prop->Attribute(kXMLValueAttribute);
            }
        }
    }
    return nullptr;
}

// `text` (UTF-8) as the record's wide name, its zero unit included.
bool SetNameFromText(const char* text, Dynarray<u16>& name)
{
    // For "Map Pack 1" this is 10 units, so the array gets 11 and the zero goes to index 10. An
    // empty text gives an array of just the zero, which the caller refuses as no name.
    const i32 units = WideLength(text, static_cast<i32>(std::strlen(text)));
    if (!name.SetSize(units + 1) ||
        !ToWide(reinterpret_cast<unichar*>(name.Data), units + 1, text, kCodePageUtf8))
    {
        // A failed conversion leaves an empty name, not a half-written one.
        name.Free();
        return false;
    }
    name[units] = 0;
    return true;
}

bool ReadContentSourceFile(const fs::path& path, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        return false;
    }
    // An empty file sets the fail bit on the string buffer, not on the file, so it counts as read
    // and gives an empty text.
    std::ostringstream buffer;
    buffer << file.rdbuf();
    bytes = buffer.str();
    return !file.bad();
}

bool WriteContentRecordFile(const fs::path& path, const std::vector<u8>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last bytes, so the state is tested after it; a failed open or write has
    // left its fail bit set until here as well.
    file.close();
    return !file.fail();
}
} // namespace customcontentconversion

bool IsCustomContentSourceName(const std::string& fileName)
{
    for (const char* extension : {".lpk.xml", ".scn.xml", ".chr.xml"})
    {
        const std::string ending(extension);
        // Strictly longer, so that a name is left before the extensions: ".lpk.xml" alone is
        // refused, "a.lpk.xml" (9 characters against 8) is accepted.
        if (fileName.size() > ending.size() &&
            fileName.compare(fileName.size() - ending.size(), ending.size(), ending) == 0)
        {
            return true;
        }
    }
    return false;
}

bool ConvertCustomContentSource(const std::string& xml, const std::string& sourceFileName,
                                std::vector<u8>& file, std::string& error)
{
    file.clear();
    u32 line = 0;
    // Has to come before the parse, because TinyXML recurses once per nested element and a very
    // deep source would exhaust the stack.
    if (!CheckXMLNesting(xml.c_str(), kMaxXMLNesting, line))
    {
        error = sourceFileName + ":" + std::to_string(line) + ": elements nested deeper than " +
                std::to_string(kMaxXMLNesting) + " levels";
        return false;
    }
    TiXmlDocument document;
    document.Parse(xml.c_str());
    // The root points into the document, and FindNameText still reads it after the deserialising
    // below, so the document must stay alive until then.
    const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
    if (root == nullptr)
    {
        error = sourceFileName + ": malformed XML";
        return false;
    }
    const RTTIClass* kind = FindCustomContentKind(root->Value());
    if (kind == nullptr)
    {
        error = sourceFileName + ": " + root->Value() +
                " is no content kind the game reads from its content folder (a location pack, a custom "
                "scenario or a custom character)";
        return false;
    }
    if (!CheckSourceKeys(xml, sourceFileName, error))
    {
        return false;
    }
    // Two readings: a record gets a fresh ContentGUID when it is made, so
    // both keep the same one only when the source gives it.
    customcontentconversion::RecordPointer record = customcontentconversion::CreateRecord(*kind);
    customcontentconversion::RecordPointer control = customcontentconversion::CreateRecord(*kind);
    const SerializationSourceScope source(sourceFileName.c_str());
    if (!record || !control || !XMLDeserializeFromText(*record, xml.c_str(), sourceFileName.c_str()) ||
        !XMLDeserializeFromText(*control, xml.c_str(), sourceFileName.c_str()))
    {
        error = sourceFileName + ": the XML serialiser refused it";
        return false;
    }
    if (!(record->m_contentGUID == control->m_contentGUID))
    {
        error = sourceFileName + ": no ContentGUID (a built record keeps one identity)";
        return false;
    }
    // Readable text replaces whatever name the deserialiser left in the record. Without a Value
    // attribute the deserialised units stand.
    if (const char* nameText = customcontentconversion::FindNameText(*root);
        nameText != nullptr && !customcontentconversion::SetNameFromText(nameText, record->m_name))
    {
        error = sourceFileName + ": its Name cannot be read";
        return false;
    }
    // A name written as its units may leave out the zero unit that ends it.
    if (!record->m_name.IsEmpty() && record->m_name.Last() != 0)
    {
        record->m_name.Add(0);
    }
    // One unit is just the closing zero, so both an absent and an empty name end here.
    if (record->m_name.Size() <= 1)
    {
        error = sourceFileName + ": no Name (the record's file is named after it)";
        return false;
    }
    // One more than the limit, for the zero that ends the string built from it below.
    char recordFileName[kCustomContentFileNameLimit + 1];
    MakeContentFileName(record->m_name.Data, kCustomContentFileNameLimit, recordFileName,
                        sizeof(recordFileName));
    // A location pack named "Map Pack 1" gives "Map Pack 1.lpk.xml"; the message below cuts the
    // last 4 characters to show the record's own file name.
    const std::string expected = std::string(recordFileName) + "." + record->GetFileExtension() +
                                 customcontentconversion::kSourceExtension;
    if (sourceFileName != expected)
    {
        error = sourceFileName + ": the record's file is \"" + expected.substr(0, expected.size() - 4) +
                "\": name its source \"" + expected + "\"";
        return false;
    }
    Dynarray<u8> bytes;
    if (!EncodeCustomContentFile(*record, bytes))
    {
        error = sourceFileName + ": cannot write its record file";
        return false;
    }
    file.assign(bytes.Data, bytes.Data + bytes.CurrentSize);
    return true;
}

bool BuildCustomContentFolder(const std::string& sourceFolder, const std::string& outputFolder,
                              std::string& error)
{
    std::error_code code;
    // Also true for a path that exists but is no folder: there is nothing to build from it.
    if (!fs::is_directory(sourceFolder, code))
    {
        return true;
    }
    std::vector<fs::path> sources;
    for (auto it = fs::directory_iterator(sourceFolder, code); !code && it != fs::directory_iterator();
         it.increment(code))
    {
        const std::string name = it->path().filename().string();
        const bool regular = it->is_regular_file(code);
        // A dangling link reports a missing file and is simply not listed. Any other error leaves
        // the loop with the code still set, for the test after it.
        if (code && code != std::errc::no_such_file_or_directory)
        {
            break;
        }
        // The loop condition tests this code, so a tolerated error left in it would end the
        // listing early.
        code.clear();
        if (regular && !name.empty() && name[0] != '.')
        {
            sources.push_back(it->path());
        }
    }
    if (code)
    {
        error = "cannot list " + sourceFolder + ": " + code.message();
        return false;
    }
    // Directory order is unspecified; sorting makes the order of work, and so the first error
    // reported, the same on each run.
    std::sort(sources.begin(), sources.end());
    if (!sources.empty())
    {
        fs::create_directories(outputFolder, code);
        if (!fs::is_directory(outputFolder, code))
        {
            error = "cannot create " + outputFolder;
            return false;
        }
    }
    for (const fs::path& path : sources)
    {
        const std::string name = path.filename().string();
        if (!IsCustomContentSourceName(name))
        {
            error =
                path.string() + ": not a content source (<name>.lpk.xml, <name>.scn.xml or <name>.chr.xml)";
            return false;
        }
        std::string xml;
        if (!customcontentconversion::ReadContentSourceFile(path, xml))
        {
            error = "cannot read " + path.string();
            return false;
        }
        std::vector<u8> file;
        if (!ConvertCustomContentSource(xml, name, file, error))
        {
            // The converter knows the bare file name and starts its messages with it, so the
            // folder is put in front here.
            error = path.parent_path().string() + "/" + error;
            return false;
        }
        const fs::path output = fs::path(outputFolder) / name.substr(0, name.size() - 4);
        if (!customcontentconversion::WriteContentRecordFile(output, file))
        {
            error = "cannot write " + output.string();
            return false;
        }
    }
    return true;
}

bool BuildCustomContent(const std::string& sourceFolder, const std::string& outputFolder, std::string& error)
{
    const fs::path content = fs::path(sourceFolder) / kContentSourceFolder;
    // The samples folder lies inside the content folder. The first call passes over it because a
    // folder is no regular file, and the second builds it if the first succeeded.
    return BuildCustomContentFolder(content.string(),
                                    (fs::path(outputFolder) / kBuiltInContentFolder).string(), error) &&
           BuildCustomContentFolder((content / kSampleContentSourceFolder).string(),
                                    (fs::path(outputFolder) / kSampleContentFolder).string(), error);
}
} // namespace databuild
