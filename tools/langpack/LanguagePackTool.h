#pragma once
#include "localization/fonts/LanguagePackWriter.h"
#include "platform/Types.h"

#include <string>
#include <vector>

// Builds a language pack from readable sources: the strings of a language
// as UTF-8 "key|value" lines and one TrueType font, which every text of the
// pack is drawn with (font id "Default", font name the font file's stem),
// and optionally a second TrueType font for the developer console (font id
// "_system.ttf").
namespace langpack
{
struct PackSources
{
    // The language table's English name of the pack's language; it gives
    // the pack's id and "Language name".
    std::string language;
    std::string stringsPath;
    std::string fontPath;
    std::string outputPath;
    // Empty: the pack has no console font.
    std::string systemFontPath = {};
};

// False, with `error` set, when a source cannot be read, the language is
// unknown or the pack cannot be written.
bool BuildPack(const PackSources& sources, std::string& error);

// The strings of a UTF-8 "key|value" source, in file order: blank lines and
// lines without a key are left out, a carriage return before the line's end
// is dropped, and ill-formed UTF-8 becomes U+FFFD. With `lineNumbers`, the
// 1-based line of each entry is appended to it.
std::vector<LanguagePackWriter::StringEntry> ParseStrings(const std::string& text,
                                                          std::vector<u32>* lineNumbers = nullptr);
} // namespace langpack
