#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

// The readable shader definitions, "Shaders/Shaders.DefBin.xml" in the common
// folder, become the binary definitions "Shaders/Shaders.DefBin"
// (renderer/shaders/ShaderDefinitionsFile.h). The source holds one
// "ShaderDefinitions" element with one "ShaderFamily" element per family in
// the family's XML form (its attributes); inside it, one "ShaderOption"
// element per option and one "ShaderParameterDefinition" element per family
// parameter, each giving its properties as attributes; an option's own
// parameters are "ShaderParameterDefinition" elements inside the option. An
// attribute or element that names nothing fails the conversion, so a typo
// cannot drop an option silently.
//
// Families and options are sorted as the lookups need (names lower-cased);
// more than 128 options in a family, a family name over 87 characters (or not
// made of letters, digits, "_" and "-"), an option text over 255 characters
// and a name given twice fail with a message. The stamp is a hash of the
// source and of every other file in its folder (the shader sources), so
// editing a source makes every compiled shader stale.
namespace databuild
{
// Whether `pathInMount` (of the common folder) is the readable definitions.
bool IsShaderDefinitionsSource(const std::string& pathInMount);
// The binary file's path in the mount for the source's path.
std::string ShaderDefinitionsFileName(const std::string& pathInMount);

// Converts the readable definitions with the given stamp.
bool ConvertShaderDefinitions(const std::string& xml, const std::string& sourceName, u64 stamp,
                              std::vector<u8>& image, std::string& error);

// The stamp of a definitions source at host path `sourcePath`: a non-zero hash
// of its text and of the names and bytes of the other files in its folder
// and below (hidden ones left out).
bool HashShaderDefinitionsFolder(const std::string& sourcePath, u64& stamp, std::string& error);
} // namespace databuild
