#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

// Scene textures (lightmaps) and their variants. In the scenes folder a TGA
// picture becomes a texture file as in the textures folder ("Cellar_lm0.tga"
// becomes "Cellar_lm0.texture"), and a picture named after a patch file plus
// ".tga" ("Cellar_lm0.texture.03.patch.tga") becomes that texture patch
// file: the byte patch that turns the base picture's texture file into this
// picture's. Both pictures must have the same size and depth, so that their
// texture files have the same length.
//
// Patch file (the texture loader applies it): a u32 header value, here the
// length of the texture file it patches, then records of {u16 skip, u16
// count, count bytes}, each leaving `skip` bytes as they are and replacing
// the next `count`. Everything little-endian.
namespace databuild
{
// True for "<base>.texture.<two digits>.patch.tga" (any case of ".tga").
bool IsTexturePatchSource(const std::string& pathInMount);
// The packed patch file's name: the source's name without ".tga".
std::string TexturePatchFileName(const std::string& pathInMount);
// The base picture's name beside it: "<base>.tga".
std::string TexturePatchBaseSource(const std::string& pathInMount);

// The patch that turns `from` into `to`. False, with `error`, when their
// lengths differ.
bool MakeTexturePatch(const std::vector<u8>& from, const std::vector<u8>& to, std::vector<u8>& patch,
                      std::string& error);
// Converts both pictures and makes the patch between their texture files.
// False, with `error` naming `sourceName`, when either picture cannot be read
// or their texture files differ in length.
bool ConvertTexturePatchSource(const std::string& baseTga, const std::string& variantTga,
                               const std::string& sourceName, std::vector<u8>& patch, std::string& error);
} // namespace databuild
