#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

class ShaderFamily;

// The binary shader definitions ("Shaders.DefBin"), little-endian:
//   u32 magic 0x23EA5BC0, u64 definitions stamp, u32 family count N,
//   N x { u32 payload size S, S bytes: the family's binary reflected form }.
// The stamp identifies one build of the definitions and of the shader
// sources; compiled shader files record it.
//
// The file must keep families, and each family's options, strictly ascending
// by CompareShaderNames (lookups binary-search it and nothing sorts after
// loading), at most kMaxShaderOptions options a family, family names that
// IsValidShaderFamilyName accepts and option texts of at most
// kMaxShaderOptionText characters. Readers refuse a file that breaks any of
// these or whose counts and sizes do not fit the bytes, so a bad file fails
// as a missing one does.
inline constexpr u32 kShaderDefinitionsMagic = 0x23EA5BC0;
inline constexpr const char* kShaderDefinitionsName = "Shaders";
inline constexpr const char* kShaderDefinitionsExtension = "DefBin";

// How a read ended.
enum class ShaderDefinitionsResult
{
    kOk,
    kBadMagic,
    kCorrupt,
};

// Reads a whole file image. On kOk `families` holds new families in file
// order (the caller owns them) and `stamp` the stamp; otherwise both are left
// empty and `error` says why.
ShaderDefinitionsResult ReadShaderDefinitions(const u8* data, u32 size, u64& stamp,
                                              std::vector<ShaderFamily*>& families, std::string& error);

// Whether `families` keep the file's rules (see above); `error` names the
// first break.
bool CheckShaderDefinitions(const std::vector<ShaderFamily*>& families, std::string& error);

// Sorts the families and each family's options as the file needs.
void SortShaderDefinitions(std::vector<ShaderFamily*>& families);

// The file image of `families` (which must pass CheckShaderDefinitions).
bool WriteShaderDefinitions(u64 stamp, const std::vector<ShaderFamily*>& families, std::vector<u8>& image);

// Deletes every family and empties the list.
void DeleteShaderFamilies(std::vector<ShaderFamily*>& families);
