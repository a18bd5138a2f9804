#pragma once
#include "platform/Types.h"

#include <string>
#include <utility>
#include <vector>

class LanguagePackFont;
class LanguagePackHeader;
class ResourceFont;
class RTTIClass;

// Writes language pack files (see LanguagePack.h for the layout), for the
// pack tool and for tests. Each call appends one section to `out`.
namespace LanguagePackWriter
{
// A key (narrow) and its UTF-16 text.
using StringEntry = std::pair<std::string, std::u16string>;

void AppendHeader(std::vector<u8>& out, const LanguagePackHeader& header);
// The size-prefixed binary string table. False when a key or text is longer
// than a u16 length can say.
bool AppendStringTable(std::vector<u8>& out, const std::vector<StringEntry>& entries);
void AppendFontCount(std::vector<u8>& out, u16 count);
// The font's solid form, then `embedded` as baked fonts (each still holding
// its pages) under their names. False when a name is longer than an
// embedded name may be.
bool AppendFont(std::vector<u8>& out, const LanguagePackFont& font,
                const std::vector<const ResourceFont*>& embedded);
// The solid form of a reflected plain record (u32 byte count, payload).
void AppendSolid(std::vector<u8>& out, const void* object, const RTTIClass& record);
} // namespace LanguagePackWriter
