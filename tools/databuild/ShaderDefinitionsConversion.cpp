/*
 * Builds the binary shader definitions from their XML and computes the stamp that goes into them.
 * ConvertShaderDefinitions makes one heap-allocated family per child element, lets ReadFamily fill
 * it with options and parameters, then sorts, checks and writes the whole list. The helpers
 * validate names before applying values and report through a shared error string, to which the
 * callers add the family and the source name. HashShaderDefinitionsFolder works on its own, from
 * the files on disk, and shares no state with the conversion.
 */
#include "ShaderDefinitionsConversion.h"

#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "renderer/shaders/ShaderDefinitionsFile.h"
#include "renderer/shaders/ShaderFamily.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tinyxml.h>

namespace fs = std::filesystem;

namespace databuild
{
namespace
{
constexpr const char* kDefinitionsSourcePath = "Shaders/Shaders.DefBin.xml";
constexpr const char* kDefinitionsRootElement = "ShaderDefinitions";

// Applies the attributes of `element` to a record; false when one names no
// property of it.
template <class T> bool ReadShaderAttributes(T& object, const TiXmlElement& element, std::string& error)
{
    // All attributes are checked before the first is applied, so a record with an unknown one
    // stays as it was. A property that exists but is not simple is refused too.
    const RTTIClass* record = GetRTTIClassOf<T>();
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next())
    {
        const RTTIProperty* property = record->FindPropertyInHierarchy(attribute->Name());
        if (property == nullptr || !property->IsSimple())
        {
            error = std::string(T::kRTTIClassName) + " has no attribute \"" + attribute->Name() + "\"";
            return false;
        }
    }
    record->XMLDeserializeAttributes(RTTIObjectAddress(&object), element);
    return true;
}

bool ReadParameterList(const TiXmlElement& parent, DynarraySafe<ShaderParameterDefinition>& parameters,
                       const char* allowedOther, std::string& error)
{
    // The first pass counts the parameters and rejects foreign elements, so that the array is
    // sized once and the second pass can fill it in place. `allowedOther` is the one other element
    // name to tolerate: the option element inside a family, null inside an option.
    i32 count = 0;
    for (const TiXmlElement* child = parent.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        const std::string name = child->Value();
        if (name == ShaderParameterDefinition::kRTTIClassName)
            ++count;
        else if (allowedOther == nullptr || name != allowedOther)
        {
            error = "unexpected element <" + name + "> in <" + parent.Value() + ">";
            return false;
        }
    }
    if (count > 0 && (!parameters.SetCapacity(count) || !parameters.SetSize(count)))
    {
        error = "out of memory";
        return false;
    }
    i32 index = 0;
    for (const TiXmlElement* child = parent.FirstChildElement(ShaderParameterDefinition::kRTTIClassName);
         child != nullptr; child = child->NextSiblingElement(ShaderParameterDefinition::kRTTIClassName))
    {
        ShaderParameterDefinition& parameter = parameters[index++];
        if (!ReadShaderAttributes(parameter, *child, error))
            return false;
        // A view text that was not understood shows up as a bit in the record's flags, not in the
        // result of the attribute read, so it is tested after the read.
        if ((parameter.m_flags & kShaderParameterBadText) != 0)
        {
            error =
                "parameter " + std::string(parameter.m_name.c_str()) + " has a view text it does not know";
            return false;
        }
    }
    return true;
}

bool ReadFamily(const TiXmlElement& element, ShaderFamily& family, std::string& error)
{
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next())
    {
        if (GetRTTIClassOf<ShaderFamily>()->FindPropertyInHierarchy(attribute->Name()) == nullptr)
        {
            error = std::string("ShaderFamily has no attribute \"") + attribute->Name() + "\"";
            return false;
        }
    }
    // The family's own XML form (attributes).
    GetRTTIClassOf<ShaderFamily>()->XMLDeserializeProperties(RTTIObjectAddress(&family), element,
                                                             kModeNoReferenceBatch);
    i32 count = 0;
    for (const TiXmlElement* child = element.FirstChildElement(ShaderOption::kRTTIClassName);
         child != nullptr; child = child->NextSiblingElement(ShaderOption::kRTTIClassName))
        ++count;
    if (count > 0 && (!family.m_options.SetCapacity(count) || !family.m_options.SetSize(count)))
    {
        error = "out of memory";
        return false;
    }
    i32 index = 0;
    for (const TiXmlElement* child = element.FirstChildElement(ShaderOption::kRTTIClassName);
         child != nullptr; child = child->NextSiblingElement(ShaderOption::kRTTIClassName))
    {
        ShaderOption& option = family.m_options[index++];
        // Passing null means an option may hold nothing but parameters; an option nested in an
        // option is an error.
        if (!ReadShaderAttributes(option, *child, error) ||
            !ReadParameterList(*child, option.m_parameterDefinitions, nullptr, error))
            return false;
    }
    // This call also catches stray children of the family, since the loops above step from one
    // option element to the next and never see other names.
    return ReadParameterList(element, family.m_parameterDefinitions, ShaderOption::kRTTIClassName, error);
}

u64 HashBytes(u64 hash, const void* data, size_t size)
{
    // Takes the running hash and returns the new one, so calls can be chained. The result depends
    // on the order of the bytes.
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
    {
        hash ^= bytes[i];
        hash *= 0x100000001B3ull;
    }
    return hash;
}
} // namespace

bool IsShaderDefinitionsSource(const std::string& pathInMount)
{
    return pathInMount == kDefinitionsSourcePath;
}

std::string ShaderDefinitionsFileName(const std::string& pathInMount)
{
    // Cuts the four characters of ".xml": "Shaders/Shaders.DefBin.xml" gives
    // "Shaders/Shaders.DefBin". Meant for a path that IsShaderDefinitionsSource accepts, as the
    // ending is not checked here.
    return pathInMount.substr(0, pathInMount.size() - 4);
}

bool ConvertShaderDefinitions(const std::string& xml, const std::string& sourceName, u64 stamp,
                              std::vector<u8>& image, std::string& error)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
    if (root == nullptr || std::string(root->Value()) != kDefinitionsRootElement)
    {
        error = sourceName + ": not a <" + kDefinitionsRootElement + "> document";
        return false;
    }
    // These raw pointers are owned here until DeleteShaderFamilies. From this point failures clear
    // `ok` and run on to that call; an early return would leak the families.
    std::vector<ShaderFamily*> families;
    bool ok = true;
    for (const TiXmlElement* child = root->FirstChildElement(); ok && child != nullptr;
         child = child->NextSiblingElement())
    {
        if (std::string(child->Value()) != ShaderFamily::kRTTIClassName)
        {
            error = std::string("unexpected element <") + child->Value() + ">";
            ok = false;
            break;
        }
        // Added to the list before it is read, so a family that fails halfway is still freed and
        // its name can go into the message.
        families.push_back(new ShaderFamily());
        if (!ReadFamily(*child, *families.back(), error))
        {
            error = "family " + std::string(families.back()->m_name.c_str()) + ": " + error;
            ok = false;
        }
    }
    if (ok)
    {
        // Sorting comes first so that the check and the writer both work on the final order.
        SortShaderDefinitions(families);
        ok = CheckShaderDefinitions(families, error);
    }
    if (ok && !WriteShaderDefinitions(stamp, families, image))
    {
        error = "cannot write the binary definitions";
        ok = false;
    }
    DeleteShaderFamilies(families);
    // Only here does the source name go in front, giving messages such as "source: family x:
    // ShaderOption has no attribute "y"".
    if (!ok)
        error = sourceName + ": " + error;
    return ok;
}

bool HashShaderDefinitionsFolder(const std::string& sourcePath, u64& stamp, std::string& error)
{
    const fs::path folder = fs::path(sourcePath).parent_path();
    std::error_code code;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, code);
         !code && it != fs::recursive_directory_iterator(); it.increment(code))
    {
        const fs::path relative = it->path().lexically_relative(folder);
        // Tests each part of the path below the folder, so ".cache/a.txt" is left out because of
        // its directory. A dot directory above the folder does not count.
        const bool hidden =
            std::any_of(relative.begin(), relative.end(),
                        [](const fs::path& part) { return !part.empty() && part.string()[0] == '.'; });
        if (!hidden && it->is_regular_file(code))
            files.push_back(relative);
        // Drops the outcome of the file test, so that only a failing step of the walk itself ends
        // the loop and is reported below.
        code.clear();
    }
    if (code)
    {
        error = "cannot list " + folder.string() + ": " + code.message();
        return false;
    }
    // Directory iteration has no defined order; without the sort the same files could give
    // different stamps.
    std::sort(files.begin(), files.end());
    u64 hash = 0xCBF29CE484222325ull;
    for (const fs::path& relative : files)
    {
        std::ifstream file(folder / relative, std::ios::binary);
        if (!file)
        {
            error = "cannot read " + (folder / relative).string();
            return false;
        }
        std::ostringstream bytes;
        bytes << file.rdbuf();
        // The generic form uses "/" on every platform, so the separator does not change the stamp.
        const std::string name = relative.generic_string();
        const std::string content = bytes.str();
        // Hashing both sizes first marks where the name ends. Name "ab" with content "c" and name
        // "a" with content "bc" are the same bytes in a row, but their sizes 2, 1 and 1, 2 differ.
        const u64 sizes[2] = {name.size(), content.size()};
        hash = HashBytes(hash, sizes, sizeof(sizes));
        hash = HashBytes(hash, name.data(), name.size());
        hash = HashBytes(hash, content.data(), content.size());
    }
    // 0 means "no definitions" to the compiled-shader cache.
    stamp = hash != 0 ? hash : 1;
    return true;
}
} // namespace databuild
