/*
 * Carries objects to and from XML at three levels that build on each other: an element, a whole
 * document in memory, and a file. The object's RTTI class does the work on the properties; the
 * code here adds the hooks, the top element named after the class, and the error messages. Reading
 * goes from file to text, through the nesting check and the parser, and reaches the object only
 * once a matching top element is found, so every earlier failure leaves it untouched.
 */
#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "filesystem/FileSystem.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/SerializationSource.h"
#include "reflection/xml/XMLNesting.h"
#include "reflection/xml/XMLObjectText.h"

#include <cstring>
#include <tinyxml.h>

namespace
{
constexpr u32 kPathBufferSize = 1024;

const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}
} // namespace

// The hooks bracket the property pass and receive the same mode. XMLSerializeToText calls the
// class record directly and so runs neither of them, while XMLDeserializeFromText comes through
// XMLDeserialize and runs both of its hooks.
void RTTIPolyBaseClass::XMLSerialize(TiXmlElement& element, u32 mode)
{
    OnPreSerialize(mode);
    GetRTTIClass()->XMLSerializeProperties(this, element, mode);
    OnPostSerialize(mode);
}

void RTTIPolyBaseClass::XMLDeserialize(const TiXmlElement& element, u32 mode)
{
    OnPreDeserialize(mode);
    GetRTTIClass()->XMLDeserializeProperties(this, element, mode);
    OnPostDeserialize(mode);
}

void RTTIPolyBaseClass::XMLSerializeAttributes(TiXmlElement& element, u32 mode)
{
    GetRTTIClass()->XMLSerializeAttributes(this, element, mode);
}

void RTTIPolyBaseClass::XMLDeserializeAttributes(const TiXmlElement& element)
{
    GetRTTIClass()->XMLDeserializeAttributes(this, element);
}

bool XMLSerializeToText(const RTTIPolyBaseClass& object, Dynarray<char>& text)
{
    const RTTIClass* record = object.GetRTTIClass();
    TiXmlDocument document;
    auto* top = new TiXmlElement(record->GetClassName());
    if (top == nullptr)
    {
        return false;
    }
    record->XMLSerializeProperties(&object, *top, 0);
    // From here the document owns `top` and frees it on return, so the later exits need no
    // cleanup.
    document.LinkEndChild(top);
    TiXmlPrinter printer;
    document.Accept(&printer);
    const u32 size = static_cast<u32>(printer.Size());
    // One byte more than the text is reserved for the terminator, then the count drops back. For
    // 10 printed bytes the array is sized to 11, index 10 receives the 0, and CurrentSize ends as
    // 10, which is the number of bytes XMLSerializeToFile writes.
    if (!text.SetSize(static_cast<i32>(size + 1)))
    {
        return false;
    }
    std::memcpy(text.Data, printer.CStr(), size);
    text.Data[size] = 0;
    text.SetSize(static_cast<i32>(size));
    return true;
}

bool XMLDeserializeFromText(RTTIPolyBaseClass& object, const char* text, const char* sourceName,
                            const char* name, const char* extension, const char* directory)
{
    u32 deepLine = 0;
    // Must come before Parse, which itself recurses once per nesting level. `deepLine` is set only
    // when the check fails.
    if (!CheckXMLNesting(text, kMaxXMLNesting, deepLine))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "XML nested deeper than %u elements at line %u in %s",
                                       kMaxXMLNesting, deepLine, OrEmpty(sourceName));
        return false;
    }
    TiXmlDocument document;
    // The nesting check accepts null, so null can still arrive here and is replaced before the
    // parser sees it.
    document.Parse(text != nullptr ? text : "", nullptr, TIXML_DEFAULT_ENCODING);
    if (document.Error())
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "XML parse error: %s (%d,%d) in %s\n\n",
                                       document.ErrorDesc(), document.ErrorRow(), document.ErrorCol(),
                                       OrEmpty(sourceName));
        return false;
    }
    const char* className = object.GetRTTIClass()->GetClassName();
    // Looks only among the document's direct children: a matching element deeper down is not
    // found, and top-level elements with other names are skipped.
    const TiXmlElement* top = document.FirstChildElement(className);
    if (top == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "XML parse error. Top most element %s cannot be found(%s/%s.%s)",
                                       className, OrEmpty(directory), OrEmpty(name), OrEmpty(extension));
        return false;
    }
    // A named local, so that it lives until the function returns and covers the whole
    // XMLDeserialize call; an unnamed temporary would end at its own semicolon.
    const SerializationSourceScope source(sourceName);
    object.XMLDeserialize(*top, 0);
    return true;
}

bool RTTIPolyBaseClass::XMLSerializeToFile(const char* name, const char* extension, const char* directory)
{
    FileWriter writer(name, extension, directory, kFileFlagNone);
    if (!writer.IsOpen())
    {
        return false;
    }
    Dynarray<char> text;
    if (!XMLSerializeToText(*this, text))
    {
        // The writer is already open when the text is built, so this exit has to abandon it
        // explicitly.
        writer.Discard();
        GameConsole::PrintErrorMessage(kChannelEngine, "XMLSerializeToFile - out of memory for %s",
                                       GetRTTIClass()->GetClassName());
        return false;
    }
    // Commit runs only after a complete Write, and the save counts as done only when both succeed.
    if (!writer.Write(text.Data, static_cast<u32>(text.CurrentSize)) || !writer.Commit())
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "XMLSerializeToFile - could not write %s",
                                       OrEmpty(name));
        return false;
    }
    return true;
}

namespace
{
// Opens the file through `open` (the plain or the data entry point) and
// applies its text to `object`, as XMLDeserializeFromFile describes.
template <typename OpenFile>
bool ReadXMLFile(RTTIPolyBaseClass& object, const char* name, const char* extension, const char* directory,
                 OpenFile open)
{
    char path[kPathBufferSize];
    if (!FileSystem::BuildLogicalPath(path, sizeof(path), name, extension, directory))
    {
        // A path that cannot be built does not stop the read: it serves only the messages and the
        // source name, while `open` works from the separate parts.
        path[0] = 0;
    }
    FileReader reader;
    if (!open(reader))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Cannot open file: %s", path);
        return false;
    }
    const u32 size = reader.GetSize();
    if (size == 0)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Zero length file: %s", path);
        return false;
    }
    // The text array counts in i32 and needs room for the terminator.
    if (size >= 0x7FFFFFFFu)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "XML file too large: %s", path);
        return false;
    }
    Dynarray<char> text;
    if (!text.SetSize(static_cast<i32>(size + 1)))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Out of memory for XML file: %s", path);
        return false;
    }
    if (!reader.Read(text.Data, size))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Cannot read file: %s", path);
        return false;
    }
    // The file's bytes carry no terminator, and both the nesting check and the parser stop at a 0.
    text.Data[size] = 0;
    return XMLDeserializeFromText(object, text.Data, path, name, extension, directory);
}
} // namespace

bool RTTIPolyBaseClass::XMLDeserializeFromFile(const char* name, const char* extension, const char* directory)
{
    // Testing for null inside the callback sends a missing name down the same logged "Cannot open
    // file" exit as a failed open.
    return ReadXMLFile(*this, name, extension, directory,
                       [&](FileReader& reader)
                       { return name != nullptr && reader.Open(name, extension, directory, kFileFlagNone); });
}

bool XMLDeserializeFromDataFile(RTTIPolyBaseClass& object, const char* name, const char* extension,
                                const char* directory)
{
    return ReadXMLFile(object, name, extension, directory,
                       [&](FileReader& reader) {
                           return name != nullptr &&
                                  reader.OpenData(name, extension, directory, kFileFlagNone);
                       });
}
