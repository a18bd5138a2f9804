/*
 * Builds a language pack in memory and writes it out in one go. The sources are read first, then
 * the header and fonts are filled, and the writer appends header, strings, font count and fonts to
 * one byte buffer. Only a complete buffer reaches the disk, under a temporary name that is then
 * renamed to the output, so a failure before the rename leaves an earlier pack as it was.
 */
#include "LanguagePackTool.h"

#include "core/memory/Memory.h"
#include "core/text/CodePage.h"
#include "localization/fonts/LanguagePackFont.h"
#include "localization/fonts/LanguagePackRecords.h"
#include "localization/fonts/LanguagePackWriter.h"
#include "text/LanguageTable.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace langpack
{
namespace
{
constexpr const char* kFontId = "Default";
// The font the developer console asks for.
constexpr const char* kSystemFontId = "_system.ttf";
constexpr char16_t kAuthor[] = u"Kelderwick";
constexpr char16_t kLicense[] = u"Bitstream Vera Fonts Copyright with DejaVu changes in the public domain; "
                                u"see the fonts-dejavu-core package's copyright file.";

// Binary mode keeps font bytes and line ends unchanged on every platform. An empty file counts as
// read, so callers that need content test for it themselves.
bool ReadFile(const std::string& path, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream text;
    text << file.rdbuf();
    bytes = text.str();
    return true;
}

// UTF-8 never needs more UTF-16 units than it has bytes, so the byte count plus a terminator is
// room enough. A two-byte "é" gets a buffer of three units and is cut back to one.
std::u16string Widen(const std::string& utf8)
{
    std::u16string wide(utf8.size() + 1, u'\0');
    ToWide(wide.data(), static_cast<i32>(wide.size()), utf8.c_str(), kCodePageUtf8);
    wide.resize(std::char_traits<char16_t>::length(wide.c_str()));
    return wide;
}

// Copies the terminator as well. The byte copy relies on unichar and char16_t having the same
// size. Null when the allocation fails.
unichar* CopyWide(const char16_t* text)
{
    const size_t bytes = (std::char_traits<char16_t>::length(text) + 1) * sizeof(unichar);
    auto* copy = static_cast<unichar*>(MemAlloc(bytes));
    if (copy != nullptr)
        std::memcpy(copy, text, bytes);
    return copy;
}

// A pack font of the TrueType bytes, named after the file's stem.
bool FillFont(LanguagePackFont& font, const char* fontId, const std::string& path, const std::string& bytes)
{
    font.m_fontId.Set(fontId);
    font.m_fontName.Set(fs::path(path).stem().string().c_str());
    font.m_license = CopyWide(kLicense);
    // The array must have its full size before the copy below. BuildPack reports a failure here as
    // being out of memory.
    if (!font.m_trueTypeData.SetSize(static_cast<i32>(bytes.size())))
        return false;
    std::memcpy(font.m_trueTypeData.Data, bytes.data(), bytes.size());
    return true;
}
} // namespace

std::vector<LanguagePackWriter::StringEntry> ParseStrings(const std::string& text,
                                                          std::vector<u32>* lineNumbers)
{
    std::vector<LanguagePackWriter::StringEntry> entries;
    std::istringstream lines(text);
    std::string line;
    // The count goes up for skipped lines too, so the numbers match what an editor shows.
    for (u32 number = 1; std::getline(lines, line); ++number)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The first bar splits the line, so a text may contain bars but a key cannot: "ok|Yes|No"
        // gives the key "ok" and the text "Yes|No". "ok|" is kept with an empty text, and repeated
        // keys stay separate entries.
        const size_t bar = line.find('|');
        if (bar == std::string::npos || bar == 0)
            continue;
        entries.emplace_back(line.substr(0, bar), Widen(line.substr(bar + 1)));
        if (lineNumbers != nullptr)
            lineNumbers->push_back(number);
    }
    return entries;
}

bool BuildPack(const PackSources& sources, std::string& error)
{
    const LanguageInfo* language = LanguageTable::FindLanguageInfoByName(sources.language.c_str());
    if (language == nullptr)
    {
        error = "unknown language " + sources.language;
        return false;
    }
    std::string stringsText;
    std::string fontBytes;
    if (!ReadFile(sources.stringsPath, stringsText))
    {
        error = "cannot read " + sources.stringsPath;
        return false;
    }
    if (!ReadFile(sources.fontPath, fontBytes) || fontBytes.empty())
    {
        error = "cannot read " + sources.fontPath;
        return false;
    }
    std::string systemFontBytes;
    const bool withSystemFont = !sources.systemFontPath.empty();
    if (withSystemFont && (!ReadFile(sources.systemFontPath, systemFontBytes) || systemFontBytes.empty()))
    {
        error = "cannot read " + sources.systemFontPath;
        return false;
    }

    LanguagePackHeader header;
    // The length is that of the header's field, so the language table's GUID must have at least as
    // many bytes.
    std::memcpy(header.m_guid.m_bytes, language->GUID.GUID, sizeof(header.m_guid.m_bytes));
    header.m_gameVersion.m_major = 1;
    header.m_languageName = MemCopyText(sources.language.c_str());
    header.m_nativeLanguageName = CopyWide(reinterpret_cast<const char16_t*>(language->NativeName));
    header.m_author = CopyWide(kAuthor);

    LanguagePackFont font;
    LanguagePackFont systemFont;
    // The console font is filled only when a path was given; otherwise `systemFont` stays unused.
    if (!FillFont(font, kFontId, sources.fontPath, fontBytes) ||
        (withSystemFont && !FillFont(systemFont, kSystemFontId, sources.systemFontPath, systemFontBytes)))
    {
        error = "out of memory";
        return false;
    }

    std::vector<u8> pack;
    LanguagePackWriter::AppendHeader(pack, header);
    if (!LanguagePackWriter::AppendStringTable(pack, ParseStrings(stringsText)))
    {
        error = sources.stringsPath + ": a key or text is too long";
        return false;
    }
    // Must equal the number of AppendFont calls that follow.
    LanguagePackWriter::AppendFontCount(pack, withSystemFont ? 2 : 1);
    LanguagePackWriter::AppendFont(pack, font, {});
    if (withSystemFont)
        LanguagePackWriter::AppendFont(pack, systemFont, {});

    std::error_code code;
    // The result is not looked at: a bare file name has no parent folder to create, and a folder
    // that is still missing makes the write below fail.
    fs::create_directories(fs::path(sources.outputPath).parent_path(), code);
    const std::string temporary = sources.outputPath + ".tmp";
    {
        // The inner scope closes the stream before the rename, so buffered bytes are in the file
        // and Windows does not refuse to move an open one. A failed open also shows in the test
        // after the write.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(pack.size()));
        if (!out)
        {
            error = "cannot write " + temporary;
            return false;
        }
    }
    // Replaces an existing pack. The temporary file lies in the same folder, so the rename stays
    // within one file system. Success clears `code`, whatever the folder creation left there.
    fs::rename(temporary, sources.outputPath, code);
    if (code)
    {
        error = "cannot write " + sources.outputPath + ": " + code.message();
        return false;
    }
    return true;
}
} // namespace langpack
