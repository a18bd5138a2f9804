#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

// Turns TGA sources of the textures folder into the engine's texture files
// (layout in rendercore/TextureFileHeader.h). The build writes format 21
// (four bytes per pixel: blue, green, red, alpha), the full chain of levels
// down to 1 x 1, each level a 2 x 2 box filter of the one above, rows top
// row first, creation bits 0 and resolution mode 0 (the renderer's choice).
namespace databuild
{
inline constexpr u32 kTextureFormatBGRA = 21;

// True for a source the build converts: a name ending in ".tga" in any case.
bool IsTextureSource(const std::string& pathInMount);
// The packed name of a texture source: ".tga" replaced by ".texture".
std::string TextureFileName(const std::string& pathInMount);

// Converts the bytes of a TGA file into the bytes of its texture file. False,
// with `error` naming `sourceName`, when the TGA cannot be read.
bool ConvertTgaToTexture(const std::string& tga, const std::string& sourceName, std::vector<u8>& texture,
                         std::string& error);
} // namespace databuild
