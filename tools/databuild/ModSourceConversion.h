#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

// The two source kinds that only mods carry, converted while a mod's
// container folders are packed (BuildMods, DataBuild.h):
//  - an item definition, "<name>.item.xml" in the mod's "common" folder: one
//    top element "DravonItemElementConfig" holding the definition's levels
//    as the item configuration's XML writes one entry. It becomes the extra
//    item file "<name>.item" that the item configuration reads when the
//    mod's item list names it: u32 payload size, u32 checksum of the payload
//    (the item configuration's own CRC), then the definition's binary form in
//    mode 0, all little-endian.
//  - add-on strings, "<language>_<mod key>.lang.txt" in the mod's
//    "localizations" folder: UTF-8 "key|value" lines as the language pack
//    tool reads them (blank lines and lines without a key are left out, a
//    carriage return before the line's end is dropped). They become the
//    string file "<language>_<mod key>.lang" that the string manager merges
//    into that language after the language's own strings: the binary string
//    table, u32 payload size first (text/StringTableBinary.h).
namespace databuild
{
bool IsModItemSource(const std::string& pathInMount);
// "items/LampOil.item.xml" -> "items/LampOil.item".
std::string ModItemFileName(const std::string& pathInMount);
// False, with `error` naming the source, when the text does not parse, its
// top element is not a "DravonItemElementConfig", a key is unknown, the
// definition has no name or its binary form cannot be written.
bool ConvertModItemSource(const std::string& xml, const std::string& sourceName, std::vector<u8>& image,
                          std::string& error);

bool IsAddOnStringsSource(const std::string& pathInMount);
// "English_LanternRow.lang.txt" -> "English_LanternRow.lang".
std::string AddOnStringsFileName(const std::string& pathInMount);
// False, with `error` naming the source and line, for a key or text too
// long for the table or a key given twice (the string manager would keep
// only one of them). Ill-formed UTF-8 becomes U+FFFD, as everywhere.
bool ConvertAddOnStrings(const std::string& text, const std::string& sourceName, std::vector<u8>& image,
                         std::string& error);
} // namespace databuild
